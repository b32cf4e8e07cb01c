"""A head from a roster row. 0,0 is between the eyes; the face is 56 wide."""
import random

from art.kit.palette import CREAM, GILT, INK, VERMILION, shaded
from art.kit.svg import at, circle, darker, ellipse, glow, mirrored, path, stroke

SKIN = {"fair": "#fbdcc0", "tan": "#e8b585", "dark": "#a8744e", "red": "#cc5a40", "ashen": "#8f8aa6"}
HAIR = {"black": "#2c2430", "white": "#eeeae2", "grey": "#a5a3a6", "red": "#b8301f", "purple": "#5c3366", "yellow": "#c9973a"}
BEARDS = {"goatee": "M-6,25Q0,28 6,25Q6,38 0,47Q-6,38-6,25Z",
          "full": "M-28,4Q-20,26 0,25Q20,26 28,4Q30,36 0,45Q-30,36-28,4Z",
          "long": "M-27,8Q-18,26 0,25Q18,26 27,8Q24,50 2,80Q-24,50-27,8Z",
          "bristling": "M-28,0Q-20,26 0,25Q20,26 28,0L39,10 31,16 38,27 26,28 28,41 15,37 10,49 0,41-10,49-15,37-28,41-26,28-38,27-31,16-39,10Z"}


def solid(outline, colour):
    """An inked shape lit from above."""
    return path(outline, shaded(colour, .25) if colour.startswith("#") else colour, INK, 1.6)


def _headgear(kind, robe, metal, hair):
    jewel = circle(0, -23, 5.5, GILT, INK) + circle(0, -23, 3, VERMILION)
    band = "M-31,-12Q0,-22 31,-12L30,-22Q0,-33-30,-22Z"
    helmet = (mirrored(solid("M24,-16L33,-16Q35,8 42,22L28,24Q23,4 24,-16Z", metal)) + solid("M-32,-14Q-33,-48 0,-49Q33,-48 32,-14Q0,-24-32,-14Z", metal)
              + stroke("M-21,-31Q-17,-41-7,-43", "#ffffff99", 3) + solid(band, GILT) + solid("M-4,-47L0,-60 4,-47Z", GILT) + jewel)
    knot = circle(0, -43, 11, shaded(hair), INK, 1.5)
    pin = stroke("M-20,-41H20", INK, 4.5) + stroke("M-20,-41H20", "#ecc66c", 2.5)
    flower = "".join(at(0, 0, circle(0, -4, 3.5, "#ffb3c6", INK, .6), rotate=turn) for turn in range(0, 360, 72)) + circle(0, 0, 2.2, GILT)
    horns = mirrored(solid("M20,-34Q42,-38 40,-66Q58,-34 28,-21Z", CREAM))
    wrap = solid("M-32,-12Q-36,-44-12,-45Q0,-62 12,-45Q36,-44 32,-12Q0,-24-32,-12Z", robe) + stroke("M-27,-23Q0,-30 20,-40M-22,-35Q0,-30 28,-23", darker(robe), 1.5)
    return {"helmet": helmet, "plumed-helmet": solid("M0,-52Q0,-82-26,-70Q-42,-60-44,-40Q-22,-64 0,-48Z", VERMILION) + helmet,
            "winged-helmet": helmet + mirrored(solid("M27,-14Q28,-36 48,-48L44,-34 50,-33 42,-23 46,-20Z", GILT)), "horned-helmet": horns + helmet,
            "lion-helmet": "".join(at(0, -16, solid("M-10,-26L0,-48 10,-26Z", CREAM), rotate=turn) for turn in range(-100, 101, 20)) + helmet,
            "horns": horns, "hood": wrap + jewel, "turban": wrap, "bald": "", "topknot": knot + pin,
            "headband": knot + solid(band, robe) + solid("M-30,-18L-47,-8-40,-3-42,8Z", robe) + jewel,
            "crown": solid("M-16,-30L-13,-48H13L16,-30Z", GILT) + solid("M-33,-47L-28,-55H28L33,-47Z", "#33303c")
            + "".join(circle(x, y, 2, GILT, INK, .5) for x in range(-28, 29, 8) for y in (-44, -39, -34)),
            "pheasant-crown": mirrored(solid("M5,-44Q14,-100 62,-70Q20,-90 11,-42Z", VERMILION)) + solid("M-17,-29L-20,-50-8,-43 0,-56 8,-43 20,-50 17,-29Z", GILT),
            "scholar-hat": solid("M-27,-20L-24,-54Q0,-68 24,-54L27,-20Q0,-28-27,-20Z", metal) + mirrored(stroke("M6,-26V-58M17,-24L15,-56", darker(metal), 1.5)) + jewel,
            "official-hat": pin + solid("M-17,-28L-14,-54 16,-63 17,-28Z", "#33303c") + solid(band, "#33303c") + jewel,
            "taoist-crown": pin + solid("M-11,-32L-15,-52-5,-46 0,-60 5,-46 15,-52 11,-32Z", GILT),
            "straw-hat": solid("M-52,-14L0,-54 52,-14Q0,-26-52,-14Z", "#d2ae62"),
            "feathers": "".join(at(0, -14, solid("M0,-10Q-12,-34 0,-52Q12,-34 0,-10Z", CREAM if turn % 44 else robe), rotate=turn) for turn in range(-44, 45, 22)) + solid(band, VERMILION) + jewel,
            "hair-buns": mirrored(circle(24, -35, 13, shaded(hair), INK, 1.5) + at(25, -25, flower)), "hairpin": knot + pin + at(21, -28, flower, 1.3),
            "ponytail": solid("M0,-36Q-30,-66-46,-24Q-50,0-40,20Q-34,-20-14,-32Z", hair) + at(-13, -35, flower)}[kind]


def head(row):
    """The picture number seeds the jaw, eyes and brows, so that like rows still differ."""
    chance = random.Random(row["picture"])
    skin, hair, woman = SKIN[row["face"]], HAIR[row["hair"]], row["sex"] == "f"
    fierce = row["role"] in ("brute", "demon")
    jaw = 29 if fierce or row["traits"] == "stout" else 20 if woman else chance.uniform(21, 27)
    lid, frown = 9 if woman else chance.uniform(4, 8), 0 if woman else 7 if fierce else chance.uniform(1, 6)
    iris = "#e8301a" if row["role"] == "demon" else chance.choice(("#4a2b1b", "#6b3f1c", "#2c3448"))
    eye = (path(f"M6,3Q12,{-lid} 21,0Q15,9 6,3Z", "#fff") + ellipse(13, 2, 3.6, 2 + lid / 3.6, iris) + circle(13, 2, 1.7, INK) + circle(11.8, .6, 1.1, "#fff")
           + stroke(f"M5.5,3Q12,{-lid} 22,0", INK, 2) + stroke(f"M6,{frown - 10:.1f}Q14,-11 22,-10", HAIR["white"] if row["traits"] == "white-brows" else hair, 1.4 if woman else 3.4))
    body = solid("M-30,-20Q-44,30-34,52H34Q44,30 30,-20Z", hair) if woman else ""
    body += mirrored(ellipse(28, 4, 5, 12 if row["traits"] == "long-ears" else 7, skin, INK, 1.4))
    body += solid(f"M-28,-10Q-28,-36 0,-36Q28,-36 28,-10Q30,14 {jaw - 5:.1f},24Q0,38 {5 - jaw:.1f},24Q-30,14-28,-10Z", skin)
    body += mirrored(eye + glow(18, 13, 9, 6, "#f0605a", .55 if woman else .2)) + stroke("M1,7L3,13H0", darker(skin, .35), 1.3)
    body += path("M-4,20Q0,18 4,20Q0,26-4,20Z", "#d8404a") if woman else stroke(f"M-6,21Q0,{chance.uniform(19, 25):.1f} 6,21", "#7a2a22", 1.8)
    if row["age"] == "old":
        body += mirrored(stroke("M10,9Q15,11 20,8M23,3L26,5", darker(skin, .35), 1))
    if row["beard"] in BEARDS:
        body += solid(BEARDS[row["beard"]], hair)
    if row["beard"] == "stubble":
        body += path("M-26,10Q0,24 26,10Q20,31 0,31Q-20,31-26,10Z", hair, opacity=.35)
    elif row["beard"] != "none":
        body += mirrored(path("M0,15Q11,13 17,25Q8,19 0,18Z", hair, INK, .7))
    if row["headgear"] != "bald":
        body += solid("M-29,4Q-38,-39 0,-39Q38,-39 29,4Q24,-18 4,-25L0,-17-5,-25Q-24,-18-29,4Z", hair)
    body += {"eyepatch": stroke("M-27,-14L28,8", INK, 2) + ellipse(13, 2, 9, 7, INK), "scar": stroke("M-19,-7L-11,16M-19,11L-10,8", "#9c3a30", 1.6)}.get(row["traits"], "")
    return body + _headgear(row["headgear"], row["robe"], row["armour"], hair)
