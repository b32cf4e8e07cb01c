"""An icon for every item, piece of equipment, rune, technology and skill of the tables."""
from art.effects import shapes
from art.furniture import emblems
from art.icons import objects
from art.kit.ornament import cloud, medallion
from art.kit.palette import AZURE, GILT, INK, JADE, LACQUER, QUALITY, STEEL, shaded
from art.kit.svg import around, at, centred, clipped, darker, glow, lighter, linear, mix, path, radial, rect, stroke
from art.pipeline import tables
from art.scenery.architecture import drum

SIDE = 68
EQUIPMENT_GRADES = (2, 3, 4, 4, 4, 5, 5, 6, 7)
# The character that tells an order or a charm from others of its shape.
WORDS = {"30001": "贤", "30002": "贤", "30003": "贤", "30007": "飞", "30008": "练", "30009": "阶", "30020": "战", "30021": "征"}


def drawn(kind, colour, word="令"):
    """The object that a source's `drawn` column names, in a colour where it takes one."""
    paint, metal = shaded(darker(colour, .15)), linear("#fff", mix(STEEL, colour, .6), darker(colour, .35), to=(1, 1))
    plain = {"ingot": emblems.ingot, "coins": emblems.coins, "medal": emblems.honour, "swords": emblems.power, "shield": emblems.shield,
             "bow": emblems.bow, "banner": lambda: emblems.flag("shu").body, "book": objects.book, "pouch": objects.pouch,
             "mooncake": objects.moon_cake, "pumpkin": objects.pumpkin, "drum": lambda: at(0, 26, drum(0, 0), 1.15),
             "soul-flame": lambda: objects.spirit(colour), "gift": lambda: objects.gift(darker(colour, .2)),
             "scroll": lambda: objects.sheet_of(word), "casket": lambda: objects.chest(paint, 11)}
    worded = {"token": objects.tablet, "arrow-token": objects.command_arrow, "talisman": objects.talisman}
    of_metal = {"sword": objects.straight_sword, "spear": objects.lance, "cuirass": objects.armour, "metal-bar": objects.metal_bars,
                **{name: getattr(objects, name) for name in "sabre axe glaive halberd mace flail bracer helmet".split()}}
    if kind in plain:
        return plain[kind]()
    if kind in worded:
        return worded[kind](paint, word)
    if kind in of_metal:
        return of_metal[kind](metal)
    return {"ring": objects.finger_ring, "tiger-tally": objects.tiger_tally}.get(kind, getattr(objects, kind, None))(paint)


def tile(body, quality=0):
    """The higher grades shine. The quality frame behind the icon supplies its ground."""
    shine = glow(0, 0, 33, 33, "#fff4c8", .2 * (quality - 2)) if quality > 3 else ""
    stars = "".join(at(x, y, shapes.twinkle("#ffe9a8").body, .36) for x, y in ((-21, -21), (22, 19), (23, -14))[:max(0, quality - 4)])
    return centred(SIDE, SIDE, shine + at(0, 0, body, 1.08) + stars)


def bake_items(out):
    sheet = out.sheet("meishu/ui/UI_Daoju")
    for row in tables.rows("items"):
        quality = int(row["quality"])
        sheet.add(f"{row['id']}.png", tile(drawn(row["drawn"], QUALITY.get(quality, STEEL), WORDS.get(row["id"], "令")), quality))
    for row in tables.rows("equipment"):
        kinds = row["drawn"].split(",")
        for step, quality in enumerate(EQUIPMENT_GRADES):
            # Pieces of one quality differ in their shade.
            colour = mix(QUALITY[quality], (INK, "#ffffff", LACQUER)[step % 3], .25)
            sheet.add(f"{int(row['first']) + step}.png", tile(drawn(kinds[step % len(kinds)], colour), quality))
    for index in range(12):
        sheet.add(f"{35001 + 10 * index}.png", tile(objects.rune((LACQUER, AZURE, JADE)[index // 4], "命攻御甲"[index % 4])))


def bake_technologies(out):
    sheet = out.sheet("meishu/ui/UI_Keji")
    for row in tables.rows("technologies"):
        ground = (LACQUER, AZURE, JADE, "#6a3f8c")[int(row["tab"]) - 1]
        sheet.add(f"tech_{row['valtype']}.png", centred(SIDE, SIDE, medallion(32, ground, at(0, 0, drawn(row["drawn"], "#c9a060", "阶"), .8))))


def skill_sign(kind, colour):
    bright = lighter(colour, .55)
    blade = shaded(bright)

    def shape(picture, *placing, **more):
        return at(0, 0, picture(colour).body, *placing, **more)

    def waves(*ys):
        return "".join(stroke(f"M-34,{y}q9,-14 17,-3t17,-3t17,-3t17,-3", paint, line) for y in ys for paint, line in ((colour, 7), ("#fff", 2)))

    return {
        "slash": lambda: shape(shapes.crescent, .42, 40) + objects.sabre(blade),
        "spear-thrust": lambda: at(12, -12, shapes.flash(colour).body, .4) + objects.lance(blade),
        "whirlwind-blades": lambda: around(3, at(8, 0, shapes.crescent(colour).body, .34)),
        "dragon-wave": lambda: at(0, 8, cloud(bright, INK), 1.1) + objects.glaive(blade),
        "horse-charge": lambda: objects.horse(None),
        "ground-crack": lambda: stroke("M0,12L-12,20L-30,18M0,12L10,24L30,22M0,12L-3,32M0,12L24,6", bright, 3) + at(0, -6, objects.mace(blade), .85, 130),
        "shock-rings": lambda: "".join(shape(shapes.hoop, scale) for scale in (.42, .28)) + shape(shapes.flash, .3),
        "arrow-rain": lambda: "".join(at(x, y, shapes.arrow(colour).body, .6, 55) for x, y in ((-18, 2), (-2, -4), (14, -10))),
        "great-arrow": lambda: emblems.bow() + shape(shapes.arrow, .8, -45),
        "fire-burst": lambda: shape(shapes.flame, .75),
        "fire-wall": lambda: "".join(at(x, y, shapes.flame(colour).body, .55) for x, y in ((-18, 8), (18, 8), (0, 2))),
        "lightning": lambda: path("M8,-30L-16,4H-2L-9,30L17,-7H2Z", linear("#fff", bright), INK, 1.4),
        "tornado": lambda: "".join(stroke(f"M{-half},{y}q{half},11 {2 * half},-3", bright, 4) for half, y in ((26, -20), (21, -9), (15, 2), (10, 12), (5, 22))),
        "ice-spikes": lambda: "".join(at(0, 26, path("M0,-54L9,-22L0,0L-9,-22ZM0,-54V0", linear("#fff", colour), INK, 1.1), size, turn) for size, turn in ((.75, -32), (.75, 32), (1, 0))),
        "wave": lambda: waves(-8, 8, 24),
        "poison-cloud": lambda: shape(shapes.puff, .9) + at(0, 2, cloud(bright, INK), .9),
        "petals": lambda: around(5, at(0, -15, shapes.petal(colour).body, 1.5)),
        "war-drum-glow": lambda: drawn("drum", colour),
        "shield-dome": lambda: shape(shapes.hoop, .42) + at(0, 0, emblems.shield(), .85),
        "golden-light": lambda: shape(shapes.sunburst, .3) + shape(shapes.twinkle, 1.4),
    }[kind]()


def bake_skills(out):
    for row in tables.rows("skills"):
        colour = row["colour"]
        ground = rect(-33, -33, 66, 66, radial(darker(colour, .25), darker(colour, .8), radius=.7), radius=8)
        body = clipped(ground, ground + skill_sign(row["drawn"], colour)) + rect(-32.5, -32.5, 65, 65, None, GILT, 2.4, radius=8)
        out.picture(f"meishu/jineng/{row['effect']}.png", centred(SIDE, SIDE, body))
