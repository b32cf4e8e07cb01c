"""A head, turned a little to the right. 0,0 is between the eyes; the face is 56 wide."""
from art.figures.headgear import HEADGEAR
from art.figures.looks import HAIR
from art.figures.pen import solid
from art.kit.palette import CREAM, INK, VERMILION
from art.kit.svg import at, circle, clipped, darker, ellipse, glow, lighter, linear, mirrored, path, stroke

TURN = 2
LIP = "#7a2a22"
BEARDS = {"goatee": "M-6,26Q0,29 6,26Q6,38 0,47Q-6,38-6,26Z",
          "wisps": "M-5,27Q0,29 5,27Q7,44 0,62Q-7,44-5,27ZM-13,22Q-17,34-13,46Q-12,34-10,22ZM13,22Q17,34 13,46Q12,34 10,22Z",
          "pointed": "M-28,4Q-22,27 0,27Q22,27 28,4Q27,30 10,38L0,54-10,38Q-27,30-28,4Z",
          "full": "M-28,4Q-20,28 0,26Q20,28 28,4Q30,36 0,45Q-30,36-28,4Z",
          "long": "M-27,8Q-18,28 0,26Q18,28 27,8Q26,36 14,52Q10,68 2,80Q-10,68-14,52Q-26,36-27,8Z",
          "bristling": "M-28,0Q-20,28 0,27Q20,28 28,0L39,10 31,16 38,27 26,28 28,41 15,37 10,49 0,41-10,49-15,37-28,41-26,28-38,27-31,16-39,10Z"}
# The upper lid, the lower lid, the radius of the iris, and the brow.
EYES = {"keen": ("M5,3Q11,-6 21,-1", "Q16,9 5,3", 3.9, "M4,-5L6,-9 23,-13 20,-9Z"),
        "phoenix": ("M5,4Q12,-2 23,-3", "Q16,7 5,4", 3.2, "M4,-3Q9,-11 25,-14Q16,-6 4,-3Z"),
        "gentle": ("M5,2Q12,-6 20,2", "Q13,8 5,2", 3.9, "M5,-8Q13,-14 23,-7Q13,-10 5,-8Z"),
        "glaring": ("M5,2Q14,-9 21,0", "C20,10 7,10 5,2", 2.8, "M2,-2L5,-9 18,-15 17,-12 26,-14 21,-7Z"),
        "lashed": ("M5,4Q11,-8 21,0L24,-2 21,0", "Q18,12 5,4", 5, "M6,-10Q13,-14 21,-10Q13,-13 6,-10Z")}
MOUTHS = {"firm": stroke("M-5,22Q0,20.5 5,22", LIP, 1.8), "smile": stroke("M-6,20.5Q0,25 6,20.5", LIP, 1.8),
          "smirk": stroke("M-5,22Q2,24 7,19.5", LIP, 1.8), "grin": path("M-8,20Q0,22 8,19Q6,27 0,27Q-6,27-8,20Z", "#fff", LIP, 1.3),
          "roar": path("M-8,20Q0,17 8,20Q9,31 0,31Q-9,31-8,20Z", "#8a1f1f", INK, 1.2) + path("M-6,20Q0,18 6,20V23H-6Z", "#fff"),
          "lips": path("M-4,20Q0,19 4,20Q0,26-4,20Z", "#d8404a")}
MARKS = {"eyepatch": stroke("M-29,-14L26,8", INK, 2) + ellipse(13, 2, 9.5, 7.5, INK),
         "scar": stroke("M-19,-7L-11,16M-18,11L-10,8", "#9c3a30", 1.6),
         "war-paint": mirrored(stroke("M13,11L23,9M14,15L22,14", CREAM, 1.8)),
         "fangs": mirrored(solid("M5,27L10,15 11,27Z", CREAM)),
         "huadian": path("M0,-14Q3,-10 0,-7Q-3,-10 0,-14Z", VERMILION)}


def _eyes(look):
    upper, lower, radius, brow = EYES[look.eyes]
    white = path(upper + lower + "Z", "#fff")

    def eye(flip):
        gaze = 11.6 if flip else 13.4
        ball = circle(gaze, 2, radius, look.iris) + circle(gaze, 2, radius / 2, INK) + circle(gaze + (1.3 if flip else -1.3), .7, 1.1, "#fff")
        return at(0, 0, white + clipped(white, ball) + stroke(upper, INK, 2), flip=flip)

    colour = HAIR["white"] if "white-brows" in look.traits else look.hair
    return eye(False) + eye(True) + mirrored(path(brow, colour, darker(colour, .5), .7))


def _beard(look):
    if look.beard == "stubble":
        return path(f"M-27,10Q-12,18 0,16Q12,18 27,10Q{look.jaw - 3},31 0,31Q{3 - look.jaw},31-27,10Z", look.hair, opacity=.25)
    if look.beard not in BEARDS:
        return ""
    shape = solid(BEARDS[look.beard], look.hair)
    return shape + clipped(shape, mirrored(stroke("M4,33Q6,48 2,66M14,30Q15,40 9,52", lighter(darker(look.hair, .3), .18), 1)))


def _features(look):
    crease = darker(look.skin, .35)
    body = mirrored(glow(17, 13, 9, 6, "#f0605a", .5 if look.woman else .16)) + _eyes(look)
    body += stroke("M1,11L2,13" if look.woman else "M1,6L3.5,13H0", crease, 1.3)
    if look.old:
        body += mirrored(stroke("M9,9Q15,12 20,8M22,3L25,5", crease, 1))
    return body


def _moustache(look):
    if look.beard in ("none", "stubble"):
        return ""
    shape = ("M0,15Q11,13 17,26Q8,19 0,18Z", "M1,15Q10,17 19,13Q13,23 1,18Z", "M1,16Q13,13 13,30Q9,19 1,18Z")[look.cut]
    return mirrored(path(shape, look.hair, INK, .7))


def _hair(look):
    if look.headgear == "bald":
        return ""
    fringe = "Q26,-10 6,-24Q-8,-8-29,6" if look.woman else "Q25,-18 6,-24L1,-20-4,-24Q-24,-18-29,4"
    body = solid(f"M-29,4Q-38,-39 0,-39Q38,-39 29,4{fringe}Z", look.hair) + stroke("M-22,-26Q-16,-33-6,-34", lighter(look.hair, .3), 2)
    if look.woman:
        body += mirrored(solid("M29,-12Q35,14 25,38Q27,12 24,-10Z", look.hair))
    if "locks" in look.traits:
        body += path("M4,-26Q-16,-24-19,-2Q-11,-18 4,-21Z", look.hair)
    return body


def head(look):
    chin = look.jaw - 5
    ear = ellipse(28, 9, 6, 14, look.skin, INK, 1.4) if "long-ears" in look.traits else ellipse(28, 4, 5, 7, look.skin, INK, 1.4)
    face = path(f"M-28,-10Q-28,-36 0,-36Q28,-36 28,-10Q30,14 {chin},24Q1,38 {-chin},24Q-30,14-28,-10Z",
                linear(lighter(look.skin, .15), look.skin, darker(look.skin, .08)), INK, 1.6)
    marks = "".join(MARKS.get(trait, "") for trait in look.traits)
    return (mirrored(ear) + face + at(TURN, 0, _features(look)) + _beard(look) + at(TURN, 0, MOUTHS[look.mouth] + _moustache(look) + marks)
            + _hair(look) + HEADGEAR[look.headgear](look))
