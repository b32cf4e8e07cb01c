"""The two bases of a live stage, and what a fight shows around its figures."""
from art.effects import shapes
from art.effects.effect import effect, placed
from art.effects.families import burst, fire, lightning, pillar, ring, sparkle, spin
from art.kit.layout import Timeline, layout, node, sprite
from art.kit.ornament import lettering
from art.kit.svg import Drawing, at, centred, darker, glow, lighter, linear, path, rect, text
from art.scenery.architecture import bastion, blaze, brazier, hall, palisade, standard, tent, watchtower

EFFECTS = "csb/texiao/ui"
RED, BLUE, GLOOM = "#c8372a", "#2f62b0", "#9a48f0"
LAST_WORDS = ("啊！", "主公！", "不甘心", "好厉害", "我先走了", "救命！", "哎哟", "报仇啊", "撑不住了")
HIT_FRAMES, FALL_FRAMES = 16, 40


def stockade(rows):
    return "".join(at(34 - y * .05, y, palisade(-14, 14, 30)) for y in rows)


def camp(colour):
    """Faces right and spans the field: a gatehouse between two watchtowers, joined by a stockade."""
    gatehouse = bastion(132, 66, gate=True) + at(0, -70, hall(darker(colour, .15), (92, 30, 3), (62, 22, 3)))
    return centred(260, 560, "".join((
        glow(0, 20, 110, 220, "#201408", .3),
        at(-40, -118, tent("#efe0bc", colour)), at(30, -150, watchtower()), stockade(range(-138, -30, 12)),
        standard(-52, -40, 120, colour), glow(0, 42, 92, 20, "#201408", .5), at(0, 40, gatehouse), brazier(76, 50),
        stockade(range(76, 170, 12)), at(-42, 122, tent("#efe0bc", colour)), standard(-20, 176, 96, colour),
        at(24, 182, watchtower()))))


def base(out, name, colour):
    """The clips are a hit, a hit on the burning base, and its fall."""
    sheet = out.sheet("meishu/changjing/camps", 1.5)
    picture = sheet.add(f"{name}.png", camp(colour), trim=True)
    flame = sheet.add(f"{name}_flame.png", centred(80, 130, glow(0, -14, 38, 44, "#ff8a30", .5) + blaze(0, 14, 1.4)), trim=True)
    spots = ((-34, 24), (38, 50), (-40, -104), (28, 214), (22, -98))
    flames = [sprite(flame, name=f"flame{index}", pos=spot) for index, spot in enumerate(spots)]

    timeline = Timeline()
    for clip, length, burning, end_tint in (("animation1", HIT_FRAMES, False, "#ffffff"), ("animation2", HIT_FRAMES, True, "#d8c8c0"),
                                            ("animation3", FALL_FRAMES, True, "#584844")):
        sunk = .82 if clip == "animation3" else 1
        timeline.clip(clip, length)
        timeline.keys("camp", "pos", (0, (0, 0)), (2, (-4, 0)), (5, (3, 0)), (8, (-1, 0)), (length, (0, 0)))
        timeline.keys("camp", "scale", (0, (1, 1), "quadIn"), (length, (1, sunk)))
        timeline.keys("camp", "tint", (0, "#ffffff"), (2, "#ffb8a0"), (length, end_tint))
        timeline.keys("flames", "visible", (0, burning))
        for index in range(len(spots)):
            timeline.keys(f"flame{index}", "scale", (0, (1, 1)), (4 + 2 * index, (.9, 1.3)), (length, (1 / sunk, 1 / sunk)))
    drawn = node(sprite(picture, name="camp"), node(*flames, name="flames", visible=False), pos=(-40, 0))
    out.file(f"csb/changjing/{name}.csb", layout(node(drawn, name="Image_1"), timeline))


def bake_bases(out):
    base(out, "SelfHome", RED)
    base(out, "EnemyHome", BLUE)


def last_words(words):
    width = 14 * len(words) + 12
    return centred(width + 4, 34, rect(-width / 2, -13, width, 21, "#fff6dee0", "#4a2a10", 1, radius=8)
                   + path("M-4,7.4L0,13L4,7.4", "#fff6de", "#4a2a10", 1) + text(0, -2.5, words, 14, "#5a2412"))


def bake_marks(out):
    sheet = out.sheet("meishu/changjing/marks")
    for kind, width, height, rim in (("wujiang", 48, 5, "#e8c060"), ("shibing", 22, 3, None)):
        sheet.add(f"UI_zd_xuetiao_{kind}_di.png", Drawing(width + 4, height + 4, rect(.8, .8, width + 2.4, height + 2.4, "#1c100cd8", rim, 1, radius=2)))
        for side, colour in (("01", "#58d048"), ("02", "#f04830")):
            sheet.add(f"UI_zd_xuetiao_{kind}_{side}.png", Drawing(width, height, rect(0, 0, width, height, linear(lighter(colour), darker(colour, .15)))))
    for number, words in enumerate(LAST_WORDS, 1):
        sheet.add(f"UI_zd_wenzi_{number:03}.png", last_words(words))
    sheet.add("UI_zd_shanghai.png", lettering("总伤害", 22))
    sheet.add("UI_zd_miss.png", lettering("未命中", 26, "silver"))


def bake_auras(out):
    effect(out, f"{EFFECTS}/T_zc_XBchuansong.csb", pillar("#bfe6ff", 18, 30) + ring("#bfe6ff", 30, flat=True))
    for name, colour in (("4", "#ff5ab4"), ("D_1", GLOOM)):
        effect(out, f"{EFFECTS}/T_zc_WJguangquan{name}.csb", spin(shapes.seal(colour), 54, 240, flat=True) + sparkle(colour, (34, 8), 240, 16, 70))
    effect(out, "csb/wujiang/5779blacktx_1.csb", spin(shapes.seal(GLOOM), 130, 130, flat=True) + fire(GLOOM, 80, 130))
    effect(out, "csb/wujiang/5779blacktx_2.csb", lightning(GLOOM, 70, 90, 5) + placed(pillar(GLOOM, 70, 60), delay=76)
           + placed(burst(GLOOM, 170), y=60, delay=106))
