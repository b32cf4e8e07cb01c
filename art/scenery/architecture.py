"""Halls, walls, camps and ships, put together from roofs, storeys and terraces."""
from art.kit.ornament import letters
from art.kit.palette import GILT, GOLD, GOLD_LEAF, INK, PALE_GOLD, shaded
from art.kit.svg import (alpha, at, circle, clipped, darker, ellipse, glow, lighter, linear, mirrored, path, pattern, polygon, rect, stroke,
                         text)

SLATE, GLAZE, TEAL, THATCH = "#4a6478", "#e2a632", "#3a8474", "#8a6a4a"
PILLAR, TIMBER, MARBLE, BRICK = "#b23424", "#7a5030", "#e4dcc8", "#a09884"
LINE = "#35221a"


def roof(width, height, colour, ridge=.5):
    """Hangs from its eave at 0,0. `ridge` is the share of the width that its top has; 0 makes a spire."""
    half, top, lift = width / 2, width / 2 * ridge, min(9, height * .42)
    hip = f"M{top},{-height}Q{top + (half - top) * .35},{-height * .22} {half},{-lift}"
    eave = f"M{half},{-lift}Q{half * .86},1 {half * .55},1H{-half * .55}Q{-half * .86},1 {-half},{-lift}"
    shape = f"{hip}{eave[eave.index('Q'):]}Q{-top - (half - top) * .35},{-height * .22} {-top},{-height}Z"
    count = int(half / 4.4)
    tiles = "".join(f"M{top * i / count:.1f},{-height}Q{(top + (half - top) * .3) * i / count:.1f},{-height * .3:.1f} {half * i / count:.1f},2" for i in range(-count, count + 1))
    body = at(0, 3, stroke(eave, LINE, 5) + stroke(eave, "#8c3420", 3), (.94, 1)) + path(shape, linear(darker(colour, .22), colour, lighter(colour, .28)))
    body += clipped(path(shape, "#000"), stroke(tiles, darker(colour, .42), 1) + at(1.3, 0, stroke(tiles, lighter(colour, .4), .6)))
    body += stroke(shape, LINE, 1) + stroke(eave, LINE, 3.4) + stroke(eave, lighter(colour, .45), 1.8, stroke_dasharray=".6 2.8")
    trim = darker(colour, .15)
    ridges = f"{hip}q2,-1 2.6,-4M0,{-height}H{top}" + ("q3,-1 3,-6q-1,-2 -3,-1" if ridge else "")
    body += mirrored(stroke(ridges, LINE, 4)) + mirrored(stroke(ridges, lighter(trim, .25), 2.2))
    return body if ridge else body + path(f"M0,{-height - 14}l2.4,7a4,4 0 1 1 -4.8,0Z", GOLD_LEAF, LINE, .9)


def storey(width, height, bays, door=True, wall="#f2e4c4", pillar=PILLAR, lit="#f8d488"):
    half, bay = width / 2, width / bays
    lattice = pattern(3.2, 3.2, rect(0, 0, 3.2, 3.2, lit) + stroke("M0,1.6H3.2M1.6,0V3.2", "#7a3418", .7))
    body = rect(-half, -height, width, height, wall, LINE, 1)
    for index in range(bays):
        left = -half + index * bay
        if door and index == bays // 2:
            body += rect(left + 2, -height * .74, bay - 4, height * .74, linear("#2a140c", "#7a3c18"), LINE, .8)
        else:
            body += rect(left + 4, -height * .68, bay - 8, height * .42, lattice, "#5a2814", 1)
    body += "".join(rect(-half + i * bay - 1.9, -height, 3.8, height, shaded(pillar, .22, (1, 0)), LINE, .7) for i in range(bays + 1))
    body += rect(-half - 2, -height, width + 4, 8, "#2c6c70", LINE, .7) + stroke(f"M{-half},{-height + 6}H{half}", GOLD, 1.2, stroke_dasharray="3 4")
    return body + rect(-half - 2, -height, width + 4, height * .5, linear("#1a0c0870", "#1a0c0800"))


def railing(width, colour=PILLAR, height=7):
    count = max(2, round(width / 11))
    bars = f"M{-width / 2},{-height + 1.6}h{width}M{-width / 2},-1.6h{width}" + "".join(f"M{-width / 2 + i * width / count:.1f},0v{-height}" for i in range(count + 1))
    return stroke(bars, LINE, 2.7) + stroke(bars, colour, 1.5)


def masonry(colour):
    joints = stroke("M0,.3H18M0,6.3H18M4,0V6M13,6V12", alpha(darker(colour, .6), .4), .6)
    return pattern(18, 12, rect(4, 0, 14, 6, alpha("#fff", .07)) + joints)


def stonework(shape, colour):
    return path(shape, linear(lighter(colour, .16), darker(colour, .2))) + path(shape, masonry(colour), darker(colour, .68), 1)


def stairs(width, height, colour=MARBLE):
    half, steps = width / 2, max(2, round(height / 3))
    flight = polygon([(-half, -height), (half, -height), (half + 4, 3), (-half - 4, 3)])
    treads = "".join(f"M{-half - 4 * i / steps:.1f},{-height + (height + 3) * i / steps:.1f}H{half + 4 * i / steps:.1f}" for i in range(1, steps))
    cheek = f"M{half},{-height - 1}L{half + 4},2"
    return path(flight, colour, LINE, .8) + stroke(treads, darker(colour, .4), .9) + mirrored(stroke(cheek, LINE, 4.4) + stroke(cheek, lighter(colour), 2.8))


def terrace(width, height, colour=MARBLE, steps=26, rail=None):
    half = width / 2
    body = stonework(polygon([(-half - 2, 0), (-half, -height), (half, -height), (half + 2, 0)]), darker(colour, .1))
    body += rect(-half - 1.5, -height - 1, width + 3, 3, lighter(colour), LINE, .8)
    if rail:
        body += mirrored(at((half + steps / 2) / 2, -height - 1, railing(half - steps / 2, rail)))
    return body + (stairs(steps, height, colour) if steps else "")


def hall(colour, *floors, ridge=.55, **finish):
    """Floors from the ground up, each (width, height, bays), each under its own roof."""
    body, y = [], 0
    for index, (width, height, bays) in enumerate(floors):
        above = floors[index + 1][0] if index + 1 < len(floors) else None
        span = width * 1.16 + 22
        rise = 11 + width * .04 if above else 15 + width * .14
        balcony = railing(width + 10) if index and height > 18 else ""
        body.append(at(0, y, storey(width, height, bays, door=not index, **finish) + balcony + at(0, -height, roof(span, rise, colour, above / span if above else ridge))))
        y -= height + rise - 2
    return "".join(body)


def lantern(x, y, size=1):
    return at(x, y, glow(0, 8, 13, 13, "#ffb050", .55) + stroke("M0,0V18", GOLD, 1) + ellipse(0, 8, 4.8, 5.4, linear("#ff8a50", "#d02818"), LINE, .7)
              + stroke("M-2,2.8H2M-2,13.2H2", GOLD, 1.5), size)


def signboard(x, y, words, size=9):
    width = len(words) * size + 8
    return rect(x - width / 2, y - size * .7, width, size * 1.4, "#22304c", GOLD, 1.1) + text(x, y, words, size, PALE_GOLD)


def standard(x, y, height, colour, word="", size=1, flip=False):
    """A war banner with flame-toothed edges."""
    teeth = "M30,1l7,2l-6,5l8,3l-7,5l8,3l-8,4l6,5l-9,1l2,7l-8,-5l-3,7l-5,-6l-5,6l-3,-6L1,30Z"
    cloth = path(teeth, "#e8b848", LINE, .7) + path("M1,0Q16,-3 31,1Q33,15 30,29Q16,32 1,31Z", shaded(colour, .18, (1, 1)), LINE, .8)
    top = at(0, 0, cloth, flip=flip) + (letters(-16 if flip else 16, 15, word, 18, "white") if word else "") + path("M0,-13L2.6,-4L0,-1L-2.6,-4Z", GOLD_LEAF, LINE, .7)
    return at(x, y, stroke(f"M0,0V{-height}", LINE, 3 * size) + stroke(f"M0,0V{-height}", TIMBER, 1.6 * size) + at(0, -height, top, size))


def pennant(x, y, height, colour):
    return at(x, y, stroke(f"M0,0V{-height - 2}", LINE, 1.3) + path(f"M0,{-height}q9,0 13,4t8,3q-6,4 -11,3t-10,3Z", colour, LINE, .6))


def wall(left, right, height, colour=BRICK):
    merlons = "".join(f"M{x},{-height}v-7h10v7Z" for x in range(left, right - 9, 16))
    return (path(merlons, lighter(colour, .12), darker(colour, .68), .9) + stonework(f"M{left},0V{-height}H{right}V0Z", colour)
            + rect(left, -height + 5, right - left, 2, darker(colour, .35)))


def bastion(width, height, colour=BRICK, gate=False):
    half = width // 2
    body = at(0, -height + 8, wall(-half, half + 1, 8, colour)) + stonework(polygon([(-half - 7, 3), (-half, -height + 7), (half, -height + 7), (half + 7, 3)]), lighter(colour, .08))
    if gate:
        reach = height * .3
        arch = f"M{-reach},3V{-reach * 1.2}a{reach},{reach} 0 0 1 {2 * reach},0V3Z"
        studs = pattern(5, 5, circle(2.5, 2.5, .9, GOLD))
        body += path(arch, None, lighter(colour, .35), 7) + path(arch, linear("#3a100c", "#9c2a21"), LINE, 1.2) + path(arch, studs) + stroke(f"M0,3V{-reach * 2.2}", LINE, 1.2)
    return body


def tent(colour, trim, width=70):
    half = width / 2
    canopy = f"M0,-50Q{half * .4},-32 {half + 4},-24H{-half - 4}Q{-half * .4},-32 0,-50Z"
    body = glow(4, 0, half * 1.5, 9, "#140c10", .4) + path(f"M{-half},0L{3 - half},-25H{half - 3}L{half},0Q0,5 {-half},0Z", shaded(colour, .25, (1, 0)), LINE, 1)
    body += path("M-11,2Q-3,-8 0,-22Q3,-8 11,2Z", "#3a2014", LINE, .8) + path(canopy, shaded(colour, .3, (1, 0)), LINE, 1)
    return body + stroke(f"M0,-50L{-half * .4},-24M0,-50L{half * .4},-24", darker(colour), .7) + rect(-half - 4, -25, width + 8, 5, trim, LINE, .8) + pennant(0, -49, 12, trim)


def palisade(left, right, height=26, colour=TIMBER):
    stakes = "".join(f"M{x},0v{-height + x * 7 % 5}l3,-6l3,6V0Z" for x in range(left, right, 7))
    return path(stakes, linear(lighter(colour, .25), darker(colour, .2)), LINE, .8) + rect(left, -height * .55, right - left, 2.6, darker(colour, .2), LINE, .6)


def watchtower(colour=TIMBER, cover=THATCH):
    frame = "M-16,0L-11,-78M16,0L11,-78M-15,-6L13,-30L-12,-54M15,-6L-13,-30L12,-54"
    return stroke(frame, LINE, 4) + stroke(frame, colour, 2.4) + at(0, -54, palisade(-17, 17, 9, colour)) + at(0, -78, roof(48, 16, cover, 0))


def drum(x, y, size=1):
    legs = "M-11,0L7,-20M11,0L-7,-20"
    return at(x, y, stroke(legs, LINE, 4) + stroke(legs, TIMBER, 2.4) + circle(0, -23, 12.5, PILLAR, LINE, 1) + circle(0, -23, 9, "#f0dcae", GOLD, 1.2)
              + circle(0, -23, 3, PILLAR), size)


def blaze(x, y, size=1):
    tongue = "M0,0C-13,0 -14,-11 -9,-20C-8,-16 -6,-15 -5,-14C-8,-25 -2,-30 2,-40C2,-30 9,-28 8,-19C10,-20 11,-22 11,-24C16,-13 13,0 0,0Z"
    return at(x, y, glow(0, -12, 46, 40, "#ff8a30", .5) + path(tongue, linear("#e8381c", "#ff8a2a")) + at(0, 0, path(tongue, "#ffc840"), .68, flip=True)
              + at(0, 0, path(tongue, "#fff6c8"), .36), size)


def brazier(x, y, size=1):
    return at(x, y, blaze(0, -17, .5) + stroke("M-6,0L-3,-12M6,0L3,-12", LINE, 2) + path("M-9,-18H9Q8,-10 0,-10T-9,-18Z", GILT, INK, .9), size)


def warship(sail="#c8452f", timber=TIMBER):
    def rig(x, height, width):
        cloth = f"M{-width * .3},{-height}L{width * .55},{-height - 7}Q{width * .85},{-height * .6} {width * .7},-24H{-width * .35}Q{-width * .22},{-height * .6} {-width * .3},{-height}Z"
        battens = "".join(f"M{-width},{y}l{2 * width},-5" for y in range(-30, -height, -9))
        return at(x, 0, stroke(f"M0,-8V{-height - 12}", LINE, 2) + path(cloth, shaded(sail, .22, (1, 0)), LINE, .9) + clipped(path(cloth, "#000"), stroke(battens, darker(sail, .5), .9)))

    hull = path("M-66,-26Q-50,-12 -30,-12H36Q54,-13 68,-23Q60,0 44,2H-46Q-60,-4 -66,-26Z", shaded(timber, .25), LINE, 1) + stroke("M-58,-13Q-46,-6 -30,-6H36Q50,-7 60,-13", GOLD, 1)
    oars = stroke("".join(f"M{x},-3l-6,9" for x in range(-30, 40, 10)), LINE, 1)
    return glow(0, 5, 84, 8, "#10242c", .45) + rig(36, 64, 30) + rig(0, 88, 42) + at(-36, -12, hall(SLATE, (40, 20, 3)), .62) + hull + oars + pennant(0, -98, 8, GOLD)
