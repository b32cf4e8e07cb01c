"""What the tutorial lays over the screens: its fingers and arrows, the unlock of a feature, the table of which troop
beats which, the main city's opening, the stranger's picture and the scenic backdrop of its first battles."""
import math

from art.effects.effect import effect, layer, placed
from art.effects.families import AMBER, banner, burst, glow, ring, sparkle
from art.kit.layout import element, node, sprite
from art.kit.ornament import letters, medallion
from art.kit.palette import GILT, INK, JADE, LACQUER
from art.kit.edition import traditional
from art.kit.svg import Drawing, at, centred, circle, ellipse, linear, path, radial, rect, stroke
from art.pipeline import tables

EFFECTS = "csb/texiao/ui"
TWIN_EFFECTS = "csb/texiao/ui_tw"


def hand():
    return (path("M-5,3A5,5 0 0 1 5,3V19Q10,14 14,20Q19,16 22,23Q29,20 29,29V41Q29,53 20,55H4Q-2,53 -15,35Q-18,27 -10,28L-5,34Z",
                 linear("#fff4dc", "#f0c898"), INK, 1.8) + rect(1, 53, 22, 8, LACQUER, INK, 1.5, radius=2))


def bake_fingers(out):
    # The second finger, over a control that is dragged: it sweeps a little, with a jade ring.
    sweeping = layer(centred(130, 130, at(0, 0, hand(), rotate=-40)), 60,
                     pos=[(0, (16, -8), "sineInOut"), (.5, (-2, 10), "sineInOut"), (1, (16, -8))])
    effect(out, f"{EFFECTS}/T_u_xs_xinshoudianji_0.csb", placed(ring(JADE, 46, 36), y=8, delay=20) + sweeping)
    # The arrow beside a bubble, inside a node that the game mirrors and turns. Unturned it points down and to the
    # left, from a bubble that stands above and to the right of what it explains.
    arrow = centred(60, 60, at(0, 0, path("M-26,-9H6V-20L28,0L6,20V9H-26Z", linear("#ffd27a", "#d4823a"), INK, 1.8),
                               rotate=135))
    effect(out, f"{EFFECTS}/T_u_xs_xinshoudianji_1.csb",
           layer(arrow, 40, pos=[(0, (4, 4), "sineInOut"), (.5, (-4, -4), "sineInOut"), (1, (4, 4))]), within="inner")


def unlock(words):
    return (glow(AMBER, 150, 60) + placed(burst(AMBER, 170, 30, 14), delay=6)
            + placed(banner(words, 44, length=60), y=-10, delay=4))


def bake_unlock(out):
    effect(out, f"{EFFECTS}/T_u_xs_xinshougongnengkaiqi.csb", unlock("新功能开启"))
    effect(out, f"{TWIN_EFFECTS}/tw_T_u_xs_xinshougongnengkaiqi.csb", unlock("新功能開啟"))
    effect(out, f"{EFFECTS}/T_u_xs_xinshougongnengkaiqi2.csb",
           ring(AMBER, 56, 20) + placed(ring("#fff2b0", 40, 18), delay=4) + sparkle(AMBER, (40, 40), 30, 8))


# The three troops round the table, clockwise from the top; each beats the next one.
COUNTER_PLACES = ((0, -92), (86, 58), (-86, 58))
MEDALLION = 38


def counter_arrows():
    """For each troop, the arrow from it to the troop that it beats: (tail, tip), clear of both medallions."""
    arrows = []
    for index in range(3):
        (x1, y1), (x2, y2) = COUNTER_PLACES[index], COUNTER_PLACES[(index + 1) % 3]
        length = math.hypot(x2 - x1, y2 - y1)
        dx, dy = (x2 - x1) / length, (y2 - y1) / length
        gap = MEDALLION + 6
        arrows.append(((x1 + dx * gap, y1 + dy * gap), (x2 - dx * gap, y2 - dy * gap)))
    return arrows


def arrow(tail, tip, colour, head=18, width=6):
    (x1, y1), (x2, y2) = tail, tip
    length = math.hypot(x2 - x1, y2 - y1)
    dx, dy = (x2 - x1) / length, (y2 - y1) / length
    bx, by = x2 - dx * head, y2 - dy * head
    nx, ny = -dy * head * .6, dx * head * .6
    return (stroke(f"M{x1:.1f},{y1:.1f}L{bx:.1f},{by:.1f}", colour, width, stroke_linecap="round")
            + path(f"M{x2:.1f},{y2:.1f}L{bx + nx:.1f},{by + ny:.1f}L{bx - nx:.1f},{by - ny:.1f}Z", colour, INK, 1.2))


def counter_table(names, beats):
    """Three troops in a round, each beating the next one clockwise, as the arrows show."""
    body = circle(0, 0, 150, radial("#3a2414e0", (.8, "#2a180ed0"), "#1a0e08c0"), GILT, 3)
    for tail, tip in counter_arrows():
        body += arrow(tail, tip, "#ffd56a")
    for (x, y), name in zip(COUNTER_PLACES, names):
        body += at(x, y, medallion(MEDALLION, LACQUER) + letters(0, 2, name, 20 if len(name) < 3 else 16))
    for tail, tip in counter_arrows():
        mx, my = (tail[0] + tip[0]) / 2, (tail[1] + tip[1]) / 2
        body += at(mx, my, circle(0, 0, 15, "#a92c20", "#ffe08a", 1.5) + letters(0, 1, beats, 16))
    return centred(320, 320, body)


def bake_counter_table(out):
    names = tables.troop_names()
    for path_, words, beats in ((f"{EFFECTS}/T_zc_bingzhongkezhi.csb", names, "克"),
                                (f"{TWIN_EFFECTS}/tw_T_zc_bingzhongkezhi.csb", tuple(traditional(name) for name in names), "剋")):
        table = counter_table(words, beats)
        effect(out, path_, {"animation0": layer(table, 20, stays=True, name="table", scale=[(0, .2, "backOut"), (1, 1)],
                                                opacity=[(0, 0), (.5, 255)]),
                            "animation1": layer(table, 8, stays=True, name="table", scale=[(0, 1, "quadIn"), (1, .45)])})


def bake_opening(out):
    """The main city comes into view as if the eyes of its lord opened."""
    lid = Drawing(70, 25, rect(0, 0, 70, 25, "#000000"))
    effect(out, f"{EFFECTS}/T_zjm_zhengyantx.csb",
           layer(lid, 40, stays=True, name="upper", scale=20, pos=[(0, (0, 250), "quadIn"), (.3, (0, 270)), (1, (0, 640))])
           + layer(lid, 40, stays=True, name="lower", scale=20, pos=[(0, (0, -250), "quadIn"), (.3, (0, -270)), (1, (0, -640))]))


def bake_pictures(out):
    stranger = centred(200, 300, ellipse(0, 140, 80, 12, "#00000050")
                       + path("M-70,140Q-76,30 -40,-20Q-60,-70 -30,-110Q0,-140 30,-110Q60,-70 40,-20Q76,30 70,140Z",
                              linear("#3a3450", "#14101c"), INK, 2)
                       + ellipse(0, -66, 22, 8, "#f0e0a0c0"))
    out.picture("res/shenmiren.png", stranger)
    sky = Drawing(96, 228, rect(0, 0, 96, 228, linear("#7fb8e8", (.7, "#cfe4f0"), "#f4ecd8")))
    out.picture("meishu/changjing/UI_zjm_zy_tian.png", sky, 1)
    ground = Drawing(960, 228, rect(0, 0, 960, 228, linear("#9a8a4a", (.3, "#7a6a30"), "#4a3a18")))
    out.picture("meishu/changjing/UI_cj_dimian.png", ground, 1)
    mountain = centred(520, 240, path("M-260,120L-120,-60L-40,10L60,-110L260,120Z", linear("#6a8aa0", "#3a5060"))
                       + path("M60,-110L20,-60L60,-70L90,-50Z", "#e8f0f4c0"))
    out.picture("meishu/changjing/UI_cj_shan.png", mountain, 1)
    grass = Drawing(960, 100, rect(0, 40, 960, 60, linear("#5a7a2a", "#2a3a10"))
                    + "".join(path(f"M{x},44q6,-26 12,0", "#6a8a30") for x in range(0, 960, 18)))
    out.picture("meishu/changjing/UI_cj_qianjing.png", grass, 1)


def bubble(tail_right):
    """A parchment bubble whose tail points to the side of the control it speaks of."""
    tail = "M244,40L268,26L246,62Z" if tail_right else "M16,40L-8,26L14,62Z"
    body = (path(tail, "#f6ead0", "#8a5a2a", 2) + rect(4, 4, 252, 96, linear("#fbf3e0", "#efdcb4"), "#8a5a2a", 2.4, radius=14)
            + rect(10, 10, 240, 84, None, "#c8a060", 1, radius=10))
    return Drawing(272, 104, at(4 if not tail_right else 0, 0, body))


def bake_bubbles(out):
    sheet = out.sheet("meishu/ui/UI_Guide")
    sheet.add("guide_bubble_left.png", bubble(False))
    sheet.add("guide_bubble_right.png", bubble(True))
