"""What stands on the world map: the city pictures, the name plate, the prison, the battle-state effects, the fog of
each zone and the mist over a fog that may be fought."""
import math
import random

from art.effects.effect import effect, layer, placed
from art.effects.families import banner, drift, fire, glow, sparkle
from art.furniture import EMBLEMS
from art.kit.layout import Timeline, layout, node, sprite
from art.kit.ornament import cloud, letters, medallion
from art.kit.palette import GILT, GOLD, INK, shaded
from art.kit.svg import Drawing, alpha, at, blurred, centred, circle, darker, masked, ellipse, linear, path, polygon, radial, rect, stroke
from art.pipeline.tables import world_map
from art.scenery.architecture import GLAZE, SLATE, THATCH, bastion, hall, palisade, pennant, standard, tent, wall, watchtower
from art.scenery.land import BLUE_GREEN, massif

MAP_FOLDER = "meishu/ui/guozhanditu"
EFFECTS = "csb/texiao/ui"
SILK = "#e6d2a0"
SHADOW = "#2a1a0c"


def _ground(width, depth=9):
    return ellipse(0, 0, width, depth, radial(alpha(SHADOW, .45), alpha(SHADOW, 0)))


def town():
    return (_ground(40) + at(0, 4, wall(-34, 35, 12), .9) + at(-14, -6, hall(SLATE, (26, 12, 2)), .72) + at(15, -4, hall(SLATE, (22, 11, 2)), .6)
            + pennant(-28, -8, 18, "#b5352a"))


def walled_city():
    return (_ground(50) + at(0, 8, wall(-46, 47, 16), .95) + at(0, 8, bastion(28, 26, gate=True), .95) + at(-24, -12, hall(SLATE, (26, 12, 2)), .7)
            + at(24, -12, hall(SLATE, (26, 12, 2)), .7) + at(0, -20, hall(SLATE, (30, 12, 3)), .7) + pennant(-42, -6, 20, "#b5352a") + pennant(42, -6, 20, "#b5352a"))


def capital():
    return (_ground(60, 11) + at(0, 16, wall(-58, 59, 18), .98) + at(0, 16, bastion(34, 30, gate=True))
            + at(-34, -4, hall(SLATE, (26, 12, 2)), .74) + at(34, -4, hall(SLATE, (26, 12, 2)), .74)
            + at(0, -14, hall(GLAZE, (44, 16, 3), (30, 12, 3)), .82) + pennant(-52, -2, 24, "#b5352a") + pennant(52, -2, 24, "#b5352a"))


def camp():
    return (_ground(50) + at(0, 18, palisade(-48, 48, 20)) + at(-22, 8, tent("#c8b08a", "#8c2a1e", 40)) + at(20, 12, tent("#d8c4a0", "#8c2a1e", 44))
            + standard(2, 0, 42, "#a92c20", "营", .7))


def mountain_pass():
    return (_ground(46) + at(-30, 22, massif(0, 0, 46, 40, BLUE_GREEN, SILK, 3, wooded=False)) + at(30, 22, massif(0, 0, 46, 38, BLUE_GREEN, SILK, 4, wooded=False))
            + at(0, 20, bastion(30, 30, gate=True)) + at(0, -10, hall(SLATE, (26, 10, 2)), .7) + pennant(18, -8, 16, "#b5352a"))


def river_port():
    water = path("M-46,14Q-20,8 0,13T46,12V26H-46Z", linear("#a4ccc4", "#6e9ea8"), "#4a6e70", 1)
    jetty = rect(14, 8, 30, 4, "#7a5030", INK, .8) + stroke("M18,12v10M28,12v10M38,12v10", INK, 1.2)
    return (_ground(44) + water + jetty + at(-6, 8, wall(-36, 24, 12), .9) + at(-18, -4, hall(SLATE, (24, 11, 2)), .68)
            + at(8, -2, hall(SLATE, (22, 10, 2)), .62) + pennant(-32, -4, 18, "#b5352a"))


def stronghold():
    return (_ground(44) + at(0, 20, massif(0, 0, 70, 30, BLUE_GREEN.hazed(SILK, .3), SILK, 5, wooded=True)) + at(0, 8, palisade(-34, 34, 18, "#6a4a2a"))
            + at(-10, 4, watchtower(), .42) + at(14, 6, tent("#e0c060", "#8a6a10", 30)) + pennant(30, -4, 22, "#b5352a"))


def prison():
    bars = stroke("".join(f"M{x},-6v22" for x in range(-18, 20, 6)), INK, 2.2)
    cell = rect(-22, -8, 44, 26, linear("#5a4a3a", "#2a2018"), INK, 1.2) + bars
    return (_ground(46) + at(0, 18, wall(-44, 45, 14, "#8a8478"), .95) + at(0, 4, cell) + at(0, -10, hall(SLATE, (34, 10, 3)), .7)
            + standard(-36, 6, 40, "#33303c", "囚", .6))


# A city's picture stays when the city changes hands, so it flies no side's colours: the flag on its name plate does.
PICTURES = {1: town, 2: walled_city, 3: capital, 4: camp, 5: mountain_pass, 6: river_port, 7: stronghold}


def plate():
    """The plate behind a city's name, with room at its left end for the side's flag."""
    band = "M4,2H92Q97,12 92,22H4Q-1,12 4,2Z"
    return Drawing(96, 24, path(band, alpha("#2a1810", .72), None) + stroke(band, GOLD, 1.2) + stroke("M10,5H86", alpha("#ffe8b0", .25), 1))


def bake_pictures(out):
    world_map()
    import worldmap as wm

    sheet = out.sheet(EMBLEMS)
    # Each stands on the square that the map's geometry gives it, with clear room above its roofs: the frame keeps where
    # its ink lies, so that what makes way for a palace weighs the palace and not the room.
    for gid, draw in PICTURES.items():
        width, height = wm.PICTURES[gid][:2]
        sheet.add(f"UI_gzdt_cheng{gid}.png", centred(width, height, at(0, height * .18, draw(), min(width / 100, height / 80))),
                  trim=True)
    sheet.add("UI_gzdt_chengshiming.png", plate())
    out.picture(f"{MAP_FOLDER}/UI_gzdt_cheng8.png", centred(100, 80, at(0, 14, prison(), 1)))


def bake_battle_state(out):
    # In front: flames and sparks over the city. Behind it: the glow of the fires.
    effect(out, f"{EFFECTS}/T_gz_zhandouzhuangtai.csb",
           fire(radius=26, count=5, size=.45, length=60, loop=True) + placed(sparkle("#ffd27a", (30, 18), 60, 6, 20), 0, 14))
    effect(out, f"{EFFECTS}/T_gz_zhandouzhuangtai_0.csb", glow("#ff5a1e", radius=62, length=60, loop=True))
    # Behind the boss's panel: dark flames with a violet heart.
    effect(out, f"{EFFECTS}/T_u_heisehuoyan.csb",
           glow("#5a2a7a", radius=40, length=60, loop=True) + fire("#3a2440", radius=28, count=6, size=.4, length=60, loop=True, seed=9))


def bake_mist(out):
    puff = Drawing(120, 50, at(55, 27, cloud(alpha("#c9d2e4", .95), alpha("#4a5870", .9), 1.6), 1.1))
    swirl = glow("#7a8cb0", radius=50, length=120, loop=True)
    effect(out, f"{EFFECTS}/T_u_miwu.csb", swirl + drift(puff, (40, 16), (16, 8), length=120, count=12, size=1.5, seed=4))


# Fog: each zone is the part of the world nearer to its seed than to any other, painted as a bank of cloud a little
# larger than the zone so that neighbouring banks close ranks. The bank is whole over the land it hides, so that no
# lord, plate or name shows faint through it, and fades only at its rim into the land beside it.

FOG_DENSITY = .5
# How far round a rear camp the bank opens.
CAMP_CLEARING = 150
# What stands round a city's spot, from it: the lords' figures with the plate and badges over them. Its name, on the
# plate with its side's flag, stands under its picture, and the bubble of an event there over its picture's corner.
# Each bank is whole over the lords and names in the cities of its zone, so that its rim cuts no name, lord or plate
# there: a name half seen tells what the fog hides, and a plate in the open over a lord under the cloud names one no
# one sees. The names and bubbles of the land beside it stand whole out of it, even where the lords of one of its own
# cities come up to them: what is seen is read whole, and a lord of its own that the rim shows is named on the map.
LORDS_ROUND_CITY = (-70, -24, 70, 104)
NAME_ROUND = (52, 15)
# The ring of an event's bubble round its middle, which stands this far over the spot the map gives it.
BUBBLE_ROUND, BUBBLE_RISE = 38, 3
# Of a lord in a city, what must be whole under the cloud or whole out of it: his figure and the plate over it.
RIDER_ROUND, PLATE_ROUND = (-24, -16, 24, 44), (-65, 53, 65, 77)
# How far past what stands in a city a bank's edge lies, and how softly it fades there; where a name or a lord of its
# own and a name or bubble of the land beside stand nearer than twice that, the edge passes halfway between them, as
# sharp as it must be to leave each whole.
GROUND_MARGIN, GROUND_SOFTNESS = 28, 9
EDGE_SPREAD = 3.5
# Nearer than this no edge passes between two things. A bubble so near a name or a lord under the cloud is moved off
# them as the map places it; a name of the land beside so near a lord under the cloud stays whole out, and the rim
# shows him: the map names him there.
NO_EDGE = 16


def _cell_polygon(wm, seeds, zone):
    polygon_points = [(0, 0), (wm.WIDTH, 0), (wm.WIDTH, wm.HEIGHT), (0, wm.HEIGHT)]
    sx, sy = seeds[zone]
    for other, (ox, oy) in seeds.items():
        if other == zone:
            continue
        # Keep the side of the bisector nearer to the zone's seed.
        nx, ny, mid = ox - sx, oy - sy, ((ox * ox + oy * oy) - (sx * sx + sy * sy)) / 2
        inside = lambda p: p[0] * nx + p[1] * ny <= mid
        clipped = []
        for a, b in zip(polygon_points, polygon_points[1:] + polygon_points[:1]):
            if inside(a):
                clipped.append(a)
            if inside(a) != inside(b):
                t = (mid - a[0] * nx - a[1] * ny) / ((b[0] - a[0]) * nx + (b[1] - a[1]) * ny)
                clipped.append((a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])))
        polygon_points = clipped
    return polygon_points


# A view that centres a flag stops at the world's edges, where the team cards stand over the map's left side and the
# event list over its right: a flag keeps so far from those edges that it never stands under them.
FLAG_CLEAR_LEFT, FLAG_CLEAR_RIGHT = 360, 300


def _button_place(wm, world, points, zone):
    """The spot of the zone farthest from its cities, among those well inside it and clear of the world's sides."""
    xs, ys = [x for x, _ in points], [y for _, y in points]
    cities = [(c.x, c.y) for c in world.cities]
    inner = [(c.x, c.y) for c in world.cities if c.zone == zone]
    cx, cy = sum(x for x, _ in inner) / len(inner), sum(y for _, y in inner) / len(inner)
    best, best_score = (cx, cy), -1
    for gx in range(max(int(min(xs)) + 60, FLAG_CLEAR_LEFT), min(int(max(xs)) - 60, wm.WIDTH - FLAG_CLEAR_RIGHT), 30):
        for gy in range(int(min(ys)) + 60, int(min(max(ys), 2400)) - 60, 30):
            if not _inside(points, (gx, gy), 70):
                continue
            gap = min(math.hypot(gx - x, gy - y) for x, y in cities)
            score = min(gap, 160) - math.hypot(gx - cx, gy - cy) * .12
            if score > best_score:
                best, best_score = (gx, gy), score
    return best


def _inside(points, p, margin):
    for a, b in zip(points, points[1:] + points[:1]):
        ex, ey = b[0] - a[0], b[1] - a[1]
        length = math.hypot(ex, ey) or 1
        # The polygon runs counter-clockwise in world orientation, so its inside lies to the left of each edge.
        if (ex * (p[1] - a[1]) - ey * (p[0] - a[0])) / length < margin:
            return False
    return True


def city_ground(wm, city):
    """What stands in a city, as boxes of the world (left, bottom, right, top, y up), by kind: its lords with their plate,
    its name, and the ring of an event's bubble where the map first sets it."""
    template = wm.template_of(city.gid)
    hit_x, hit_y = template["hit"][:2]
    name_x, name_y = city.x - hit_x + template["name"][0], city.y - hit_y + template["name"][1]
    spot_x, spot_y = city.x - hit_x + template["event"][0], city.y - hit_y + template["event"][1] + BUBBLE_RISE
    left, bottom, right, top = LORDS_ROUND_CITY
    across, up = NAME_ROUND
    return {"lords": (city.x + left, city.y + bottom, city.x + right, city.y + top),
            "name": (name_x - across, name_y - up, name_x + across, name_y + up),
            "bubble": (spot_x - BUBBLE_ROUND, spot_y - BUBBLE_ROUND, spot_x + BUBBLE_ROUND, spot_y + BUBBLE_ROUND),
            "marks": lord_marks(city)}


def lord_marks(city):
    """Where a lord in a city stands, and his plate, as boxes of the world."""
    return [(city.x + box[0], city.y + box[1], city.x + box[2], city.y + box[3]) for box in (RIDER_ROUND, PLATE_ROUND)]


def _meet(one, other, margin):
    return (one[0] - margin < other[2] and other[0] - margin < one[2] and one[1] - margin < other[3]
            and other[1] - margin < one[3])


def _gap(one, other):
    across, up = max(one[0] - other[2], other[0] - one[2], 0), max(one[1] - other[3], other[1] - one[3], 0)
    return math.hypot(across, up)


def _kept_whole(grounds, beside):
    """What a zone's bank keeps whole under, and what of the land beside it it leaves whole out, each with the room
    between it and the nearest of the other kind (`math.inf` where none comes near).

    Under: the names of its own cities, and their lords but where a name beside comes up to them. Out: the names and
    bubbles of the cities beside it, but a bubble on what it keeps under; and their lords, but where they come so near
    what stands in one of its own that no edge passes between them."""
    names = [ground["name"] for ground in grounds]
    lords = [box for ground in grounds for box in ground.get("marks", ())]
    words = [box for ground in beside for kind, box in ground.items() if kind == "name"]
    under = [box for box in lords if all(_gap(box, word) >= NO_EDGE for word in words)] + names
    own = [box for ground in grounds for box in (ground["lords"], ground["name"])]
    out = []
    for ground in beside:
        for kind, box in ground.items():
            if kind == "marks" or (kind == "lords" and any(_meet(box, other, 2 * GROUND_MARGIN) for other in own)):
                continue
            if kind == "bubble" and any(_gap(box, other) < NO_EDGE for other in under):
                continue
            out.append((kind, box))
    room = lambda box, others: min((_gap(box, other) for other in others), default=math.inf)
    seen = [box for kind, box in out if kind != "lords"]
    return ([(box, room(box, seen)) for box in under], [(kind, box, room(box, under) if kind != "lords" else math.inf) for kind, box in out])


def fog_picture(points, zone, homes=(), grounds=(), beside=()):
    """The bank of cloud over a zone (world points, y up), and where its lower-left corner lies. `grounds` are what
    stands in the zone's cities (`city_ground`), `beside` what stands in the other zones' cities."""
    grow, margin = 46, 100
    xs, ys = [x for x, _ in points], [y for _, y in points]
    left, bottom, right, top = min(xs) - margin, min(ys) - margin, max(xs) + margin, max(ys) + margin
    covered = [ground[kind] for ground in grounds for kind in ("lords", "name")]
    lords = [ground["lords"] for ground in grounds]
    # The picture holds all that it is whole over.
    for box in covered:
        left, bottom = min(left, box[0] - 2 * GROUND_MARGIN), min(bottom, box[1] - 2 * GROUND_MARGIN)
        right, top = max(right, box[2] + 2 * GROUND_MARGIN), max(top, box[3] + 2 * GROUND_MARGIN)
    cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
    canvas = lambda x, y: (x - left, top - y)
    outline = polygon([canvas(x + (x - cx) * .05, y + (y - cy) * .05) for x, y in points])
    chance = random.Random(zone)
    body = blurred(path(outline, "#ebe6da", "#ebe6da", grow * .4), grow * .2)
    body += path(outline, radial(alpha("#ffffff", .25), alpha("#d8d2c4", 0), radius=.7))
    for _ in range(int((right - left) * (top - bottom) / 24000)):
        x, y = chance.uniform(left, right), chance.uniform(bottom, top)
        if _inside(points, (x, y), 20):
            body += at(*canvas(x, y), cloud(alpha("#fbf8f0", .75), alpha("#b0a898", .5), 1.4), chance.uniform(1.4, 2.6), flip=chance.random() < .5)

    def boxed(box, colour, reach=GROUND_MARGIN, round_=False):
        # Round over the lords of a city of its own, whose room is wide of what must be whole under: a square corner
        # where a bank bulges past its zone's edge over them reads as a step cut in the cloud, not as cloud.
        x, y = canvas(box[0] - reach, box[3] + reach)
        width, height = box[2] - box[0] + 2 * reach, box[3] - box[1] + 2 * reach
        corner = min(width, height) / 2 if round_ else reach
        return blurred(rect(x, y, width, height, colour, radius=corner), min(GROUND_SOFTNESS, reach / EDGE_SPREAD))

    # Whole over what stands in its own cities, to the last letter of a name and the end of a plate, at its rim too;
    # and open round what stands in the cities beside it that it leaves whole out, over its own cities' ground too
    # where those stand up to it. Between what it keeps under and what it leaves out, the edge passes halfway.
    frame = (left, bottom, right, top)
    under, out = _kept_whole(grounds, beside)
    reach = lambda room: min(GROUND_MARGIN, room / 2)
    body += "".join(boxed(box, "#ebe6da", round_=box in lords) for box in covered)
    opened = [(box, room) for _, box, room in out if _meet(box, frame, 0)]
    if opened:
        holes = "".join(boxed(box, "#000000", reach(room)) for box, room in opened)
        body = masked(rect(0, 0, right - left, top - bottom, "#ffffff") + holes, body)
    body += "".join(boxed(box, "#ebe6da", reach(room)) for box, room in under if room < 2 * GROUND_MARGIN)
    # The rear camps are never under fog: the bank opens round them.
    camps = [canvas(x, y) for x, y in homes if left < x < right and bottom < y < top]
    if camps:
        clearings = "".join(circle(x, y, CAMP_CLEARING, radial((.8, "#000000"), (1, "#ffffff"))) for x, y in camps)
        body = masked(rect(0, 0, right - left, top - bottom, "#ffffff") + clearings, body)
    return Drawing(right - left, top - bottom, body), (left, bottom)


# The glow over a zone's bank while a refusal leads to it, tinted on the map: the bank's own shape, fading in from its
# rim and round the corners of its openings and bulges far more softly than the cloud's edge, so that it reads as the
# cloud lit from within, not as a flat block with square corners cut to the bank's outline.
MARK_FADE = 40


def fog_mark(drawing):
    """The glow's picture over a zone's bank, `drawing`, on the same canvas: the bank, as much as a blurred copy of it
    is opaque."""
    return Drawing(drawing.width, drawing.height, masked(blurred(drawing.body, MARK_FADE), drawing.body))


def bake_fog(out):
    world = world_map()
    import worldmap as wm

    for zone in sorted(world.zone_seeds):
        points = _cell_polygon(wm, world.zone_seeds, zone)
        camps = [(world.by_id[home].x, world.by_id[home].y) for home in wm.HOMES.values()]
        grounds = [city_ground(wm, city) for city in world.cities if city.zone == zone]
        beside = [city_ground(wm, city) for city in world.cities if city.zone != zone]
        drawing, (left, bottom) = fog_picture(points, zone, camps, grounds, beside)
        picture = f"{MAP_FOLDER}/fog/UI_gzdt_fog{zone}.png"
        out.picture(picture, drawing, FOG_DENSITY)
        out.picture(f"{MAP_FOLDER}/fog/UI_gzdt_fog{zone}_mark.png", fog_mark(drawing), FOG_DENSITY)
        button_x, button_y = _button_place(wm, world, points, zone)
        timeline = Timeline().clip("animation0", 40)
        timeline.keys("fog", "opacity", (0, 255), (40, 0, "sineIn")).keys("fog", "scale", (0, 1), (40, 1.06))
        fog = sprite(picture, name="fog", pos=(round(left + drawing.width / 2), round(bottom + drawing.height / 2)))
        out.file(f"csb/ui/Fog{zone}.csb", layout(fog, node(name=str(zone), pos=(round(button_x), round(button_y))), timeline, size=(wm.WIDTH, wm.HEIGHT)))


# The controls of the map screen.

CONTROLS = f"{MAP_FOLDER}/UI_Guozhanditu"


def team_card(lit):
    """A team's card: a lacquer plate with a well for the lead hero's head."""
    width, height = 168, 76
    fill = linear("#5a2a1a", "#2e1610") if lit else linear("#5c5650", "#34302c")
    edge = GILT if lit else "#8a8278"
    body = rect(2, 2, width - 4, height - 4, fill, edge, 2, radius=10) + rect(8, 8, width - 16, height - 16, None, alpha("#ffe8b0", .18), 1, radius=7)
    body += ellipse(36, 38, 31, 31, linear("#1a0c08", "#3a2014"), edge, 2)
    return Drawing(width, height, body)


def empty_card(number):
    card = team_card(False)
    return Drawing(card.width, card.height, card.body + letters(36, 40, "一二三"[number], 24, "gold"))


def state_button(war, pressed):
    colour = "#a92c20" if war else "#2f6e50"
    return centred(72, 72, medallion(32, darker(colour, .18) if pressed else colour))


def state_word(war):
    return centred(48, 48, letters(0, 0, "战" if war else "和", 30, "gold"))


def prison_mark():
    bars = stroke("".join(f"M{x},-18v36" for x in range(-15, 18, 7)), "#1a1410", 3)
    return centred(56, 56, ellipse(0, 0, 26, 26, alpha("#1a1410", .55), "#8a8478", 2) + bars + stroke("M-20,-10H20M-20,10H20", "#5a5048", 2.5))


def team_select():
    """The active team's mark round its head: a lit ring with a glow, which the cards' own gilt edge does not match."""
    ring = "M0,-34A34,34 0 1 1 -.1,-34Z"
    halo = ellipse(0, 0, 42, 42, radial((.62, alpha("#ffcf40", 0)), (.8, alpha("#ffcf40", .75)), (1, alpha("#ffcf40", 0))))
    return centred(88, 88, halo + stroke(ring, "#c8321e", 6) + stroke(ring, "#ffe680", 3) + stroke(ring, alpha("#fffbe8", .9), 1))


def convene_token():
    """A call to arms: a lacquer tablet lettered down its face, with a dark foot for the time it has left."""
    width, height = 60, 100
    body = rect(5, 3, width - 10, height - 6, linear("#b8322a", "#6a1610"), GILT, 2, radius=8)
    body += rect(10, 8, width - 20, height - 34, None, alpha("#ffe8b0", .35), 1, radius=4)
    body += rect(8, height - 24, width - 16, 19, alpha("#1a0c08", .75), None, radius=5)
    body += "".join(letters(width / 2, 24 + 21 * row, word, 18, "gold") for row, word in enumerate("召集令"))
    return Drawing(width, height, body)


def bake_controls(out):
    sheet = out.sheet(CONTROLS)
    sheet.add("UI_gzdt_duiwu.png", team_card(True))
    for number in range(3):
        sheet.add(f"UI_gzdt_duiwukuang{number}.png", empty_card(number))
    for phase, war in ((1, False), (2, True)):
        sheet.add(f"UI_gzdt_zhuangtai{phase}_1.png", state_button(war, False))
        sheet.add(f"UI_gzdt_zhuangtai{phase}_2.png", state_button(war, True))
        sheet.add(f"UI_gzdt_zhuangtai{phase}.png", state_word(war))
    sheet.add("UI_gzdt_jianyu.png", prison_mark())
    sheet.add("teamSelect.png", team_select())
    sheet.add("UI_gzdt_zhaojiling_ling.png", convene_token())


def bake_period_banners(out):
    effect(out, f"{EFFECTS}/T_gz_kaiqitx.csb", banner("国战开启", colour="#a92c20"))
    effect(out, f"{EFFECTS}/T_gz_jieshutx.csb", banner("国战休战", colour="#2f6e50"))
    # Behind the state button in war time: a red glow and low flames licking round its rim.
    effect(out, f"{EFFECTS}/T_gz_zhanzhengshiqitx.csb",
           glow("#ff4a1e", radius=44, length=60, loop=True) + fire(radius=30, count=7, size=.32, length=60, loop=True, seed=5))
    effect(out, f"{EFFECTS}/T_u_jiesuantexiao2.csb", glow("#ffd27a", radius=22, length=60, loop=True) + sparkle("#ffe8a0", (16, 16), 60, 5, 10))
