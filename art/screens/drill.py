"""The drill ground, its slots' lights, the dialogs' titles and the effects of drill and level-up items."""
from art.effects import shapes
from art.effects.effect import effect, fade, layer, placed
from art.effects.families import AMBER, banner, burst, glow, pillar, rays, ring, scatter, sparkle, spin
from art.kit.layout import element
from art.kit.ornament import lettering
from art.kit.palette import INK, JADE
from art.kit.svg import Drawing, at, centred, ellipse, linear, rect, stroke
from art.scenery import plants
from art.scenery.architecture import brazier, drum, standard, wall
from art.scenery.battlefields import HORIZON, RED, along, clouds, one_of, ranges
from art.scenery.land import BLUE_GREEN, grain, ground, sky

BACKGROUNDS = "meishu/ui/BackGround"
EFFECTS = "csb/texiao/ui"
HEROES_GLOW, SOLDIERS_GLOW = "#ffc23c", "#6ad0ff"


# The screen shows one half mirrored beside the other, their left edges meeting: both draw the hills and the yard of
# this seed, so that the edges are alike and the ground runs on without a seam.
LAND_SEED = 21


def drill_ground(seed, banners):
    """Half of the ground: a wall with banners under the hills, and the packed earth of the yard."""
    horizon, mist = 150, "#f4e4c0"
    far = sky(960, HORIZON, "#9cc0c4", mist) + clouds("#fffaea", "#c8c0a4") + ranges(BLUE_GREEN, mist, LAND_SEED, 110)
    # The wall starts half a merlon beyond the left edge, so that its outline lies outside the picture and the
    # mirrored half's merlon completes the one cut there.
    edge = along(-16, 16, seed, one_of(plants.pine(2), plants.blossom_tree(3)), .5) + wall(-5, 960, 24, "#b4543c")
    edge += "".join(standard(x, 6, 58, RED, word, .7) for x, word in banners) + drum(480, 8) + brazier(180, 8) + brazier(780, 8)
    yard = ground(960, horizon, "#cdb98a", "#a88c5c", LAND_SEED) + stroke("".join(f"M0,{y}H960" for y in (330, 520)), "#7a603c40", 3)
    return Drawing(960, 720, at(0, horizon - HORIZON, far) + yard + at(0, horizon + 2, edge) + grain(960))


def bake_drill_ground(out):
    out.picture(f"{BACKGROUNDS}/UI_xl_bg1_1.jpg", drill_ground(21, ((330, "精"), (630, "兵"))), 1.5)
    out.picture(f"{BACKGROUNDS}/UI_xl_bg1_2.jpg", drill_ground(23, ((330, "武"), (630, "勇"))), 1.5)


def bake_titles(out):
    sheet = out.sheet("meishu/ui/UI_Xunlian")
    sheet.add("UI_xl_xiaobiaoti_wj.png", lettering("选择武将", 24))
    sheet.add("UI_xl_xiaobiaoti_sb.png", lettering("选择士兵", 24))
    sheet.add("UI_xl_dizuo.png", centred(116, 46, ellipse(0, 0, 56, 20, linear("#8a6a44", "#5a3e22"), INK, 1.5)
                                        + ellipse(0, -3, 46, 14, None, "#e8c070", 1.2)))
    sheet.add("UI_xl_dizuo_suo.png", centred(116, 46, ellipse(0, 0, 56, 20, linear("#5a5048", "#3a322c"), INK, 1.5)))


def bake_slot_lights(out):
    effect(out, f"{EFFECTS}/T_u_wujiangduanliantexiao.csb", sparkle(HEROES_GLOW, (40, 60), 60, 6) + placed(glow(HEROES_GLOW, 40, 60), scale=(1, .4)))
    effect(out, f"{EFFECTS}/T_u_shibingduanliantexiao.csb", sparkle(SOLDIERS_GLOW, (40, 60), 60, 6) + placed(glow(SOLDIERS_GLOW, 40, 60), scale=(1, .4)))
    effect(out, f"{EFFECTS}/T_u_gaojixunliandimianguangxiao.csb", placed(glow(AMBER, 60, 90, loop=True), scale=(1, .35)) + pillar(AMBER, 30, 90))
    effect(out, f"{EFFECTS}/T_u_xunliankaoji.csb", placed(spin(shapes.seal(AMBER), 150, 240, flat=True), y=-72) + sparkle(AMBER, (420, 140), 240, 12, 40))


def bake_drill_result(out):
    """The result dialog: its banner and light, the list of rises, and its close button."""
    nodes = (element("Sprite", name="_effectBg", image="#window.png", size="420,300", pos="0,-30", z="-1"),
             element("ListView", name="_listView", size="360,200", pos="-180,-160", direction="vertical", gap="6"),
             element("Button", name="_closeBtn", style="close", pos="196,106"))
    effect(out, f"{EFFECTS}/T_u_xljm_dengjitisheng.csb",
           rays(AMBER, 200, 40, opacity=fade(.2, .8)) + placed(banner("等级提升", 40, length=40, stays=True), y=-150), nodes, density=2)
    effect(out, f"{EFFECTS}/T_u_xljm_dengjitisheng2.csb", rays(AMBER, 200, 120) + sparkle(AMBER, (180, 120), 120, 10), density=2)


def bake_level_up_flashes(out):
    bar = Drawing(300, 24, rect(0, 2, 300, 20, linear("#fff6c800", "#fff6c8e0", "#fff6c800", to=(1, 0)), radius=8))
    effect(out, f"{EFFECTS}/T_u_tufeihoujingyantiaoshanguang.csb", layer(bar, 30, opacity=fade(.2, .5), scale=[(0, (.3, 1), "quadOut"), (1, (1.1, 1.2))]))
    effect(out, f"{EFFECTS}/T_u_shengjihoujingyantiaoguangxiao.csb", burst(JADE, 28, 24, 8) + ring("#b8ff9a", 26, 20))
