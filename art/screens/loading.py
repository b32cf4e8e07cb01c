"""What is shown while the player waits: the lessons on troops, the curtain of clouds and the prologue."""
import random

from art.effects import shapes
from art.effects.effect import effect, layer
from art.effects.families import drift
from art.kit.layout import Timeline, element, layout, node, sprite
from art.kit.ornament import spiral
from art.kit.svg import centred, circle, linear, path, rect, stroke
from art.pipeline import tables

# The name and the figure of each kind of troop. Each beats the next.
TROOPS = tuple(zip(tables.troop_names(), (10151, 10076, 10001)))
ENEMY_COLOURS = 20000  # added to the number of a figure
LESSONS = ("长枪破盾，势不可挡", "坚盾当前，箭矢难伤", "万箭齐发，枪阵难近")
PROLOGUE = ("东汉末年，朝纲崩坏，黄巾蜂起。", "诸侯割据四方，烽火连绵千里。", "魏据中原，蜀守西川，吴领江东。", "乱世之中，谁能一统山河？",
            "主公，属于你的传奇，由此开始。")


def squad(troop, x, facing, scale):
    """Whoever faces left is of the enemy."""
    name, figure = troop
    figure += ENEMY_COLOURS * (facing < 0)
    body = element("Include", file=f"csb/quanshenxiang_xb/{figure}.csb", play="animation0", scale=(facing * scale, scale))
    return node(sprite("#shadow.png", size=(130 * scale, 30 * scale)), body, element("Text", style="light-heading", text=name, pos=(0, -28)), pos=(x, -72))


def beats(x, name):
    return node(sprite("#lesson_arrow.png"), element("Text", style="title", text="克", pos=(-6, 1)), name=name, pos=(x, 0))


def bake_lessons(out):
    arrow = path("M-42,-17H10V-32L46,0L10,32V17H-42L-32,0Z", linear("#e0583a", "#8c1c14"), "#ffe08a", 2)
    out.sheet("meishu/ui/UI_Update").add("lesson_arrow.png", centred(100, 70, arrow))

    pages = [(words, [squad(TROOPS[i], -160, 1, .85), squad(TROOPS[(i + 1) % 3], 160, -1, .85)], (0,)) for i, words in enumerate(LESSONS)]
    pages.append(("兵种相克，循环往复", [squad(TROOPS[i % 3], 190 * i - 285, 1, .62) for i in range(4)], (-190, 0, 190)))
    timeline, nodes = Timeline(), []
    for number, (words, squads, arrows) in enumerate(pages, 1):
        marks = [beats(x, f"arrow{number}_{i}") for i, x in enumerate(arrows)]
        nodes.append(node(*squads, *marks, element("Text", style="title", text=words, pos=(0, 134)), name=f"page{number}", visible=False))
        timeline.clip(f"kezhi{number}", 60)
        for page in range(1, len(pages) + 1):
            timeline.keys(f"page{page}", "visible", (0, page == number))
        for i, x in enumerate(arrows):
            timeline.keys(f"arrow{number}_{i}", "pos", (0, (x - 5, 0), "sineInOut"), (30, (x + 5, 0), "sineInOut"), (60, (x - 5, 0)))
    ground = sprite("#band.png", size=(960, 310), pos=(0, 22))
    for file in ("ui/T_dd_kezhi", "ui_tw/tw_T_dd_kezhi"):
        out.file(f"csb/texiao/{file}.csb", layout(ground, *nodes, timeline))


def cloud_wall():
    """Half of the curtain: solid on the left, billowing on the right."""
    chance, body = random.Random(3), rect(-340, -380, 520, 760, "#efe2c6")
    for x in (210, 90, -30, -150, -270):
        for y in range(-380, 440, 95):
            radius, cx, cy = chance.uniform(72, 98), x + chance.uniform(-22, 22), y + chance.uniform(-18, 18)
            body += circle(cx, cy, radius, linear("#fffaf0", (.6, "#f3e7cc"), "#dcc8a0", to=(.6, 1)), "#c8a868", 2)
            body += stroke(spiral(cx + radius * .25, cy - radius * .15, radius * .45, chance.uniform(0, 360)), "#d4b878", 2.4)
    return centred(680, 760, body)


def bake_curtain(out):
    wall = out.sheet("meishu/texiao/ui/T_gc_yun1", 1).add("cloud_wall.png", cloud_wall())
    for name, start, end, easing in (("T_zc_zhuanchang", 830, 160, "quadOut"), ("T_zc_zhuanchang_0", 160, 830, "quadIn")):
        timeline = Timeline().clip("animation0", 26)
        for half, side in (("left", -1), ("right", 1)):
            timeline.keys(half, "pos", (0, (side * start, 0), easing), (26, (side * end, 0)))
        out.file(f"csb/texiao/ui/{name}.csb", layout(sprite(wall, name="left"), sprite(wall, name="right", flip="x"), timeline))


def bake_prologue(out):
    length, pause = 420, 66

    def shown(start, *children, **properties):
        return layer(None, length - start, start, stays=True, children=children, opacity=[(0, 0), (36 / (length - start), 255)], **properties)

    # The tw edition's credits stand on its own picture of the login screen; their words pass its text map.
    for path, ground in (("ui/T_xs_piantouzimu", "loading/login"), ("ui_tw/tw_T_xs_piantouzimu", "tw/login")):
        layers = shown(0, sprite(f"meishu/{ground}.jpg", tint="#584850"), scale=[(0, 1.15), (1, 1)])
        for i, words in enumerate(PROLOGUE):
            last = i == len(PROLOGUE) - 1
            line = element("Text", style="title" if last else "light", font_size=30 if last else 26, text=words, pos=(12, 130 - 58 * i - 16 * last))
            layers += shown(16 + pause * i, line)
        effect(out, f"csb/texiao/{path}.csb", layers + drift(shapes.orb("#ff8a3c"), (460, 240), (30, 120), length, 24, .16))
