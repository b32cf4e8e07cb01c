"""The arena's ground, its stripes and its challenge."""
from art.effects.effect import effect, layer, placed
from art.effects.families import AMBER, burst, lightning, sparkle
from art.furniture.emblems import power
from art.kit.ornament import letters, lettering, medallion
from art.kit.palette import LACQUER
from art.kit.svg import Drawing, at, centred, darker, linear, rect
from art.scenery.battlefields import tourney_ground

EFFECTS = "csb/texiao/ui"


def bake_ground(out):
    far, near, _ = tourney_ground()
    dusk = rect(0, 0, 960, 720, linear((.3, "#140c0800"), (.55, "#140c0870"), (1, "#140c08c0")))
    out.picture("meishu/ui/BackGround/UI_ShaChang.jpg", Drawing(960, 720, at(-380, 30, far + near) + rect(0, 0, 960, 31, "#8fb4cc") + dusk), density=1.5)


def bake_pictures(out):
    sheet = out.sheet("meishu/ui/UI_Shachang")
    sheet.add("UI_sd_zhanbaotiao_2.png", Drawing(48, 24, rect(0, 0, 48, 24, "#8a5f2630", radius=5)), slice=8)
    for state, colour in ((1, LACQUER), (2, darker(LACQUER))):
        sheet.add(f"UI_sd_tiaozhananniu_{state}.png", centred(92, 92, at(0, -4, medallion(38, colour, at(0, -3, power(), .9))) + letters(0, 30, "挑战", 23)))
    sheet.add("arena_versus.png", lettering("VS", 46))


def bake_effects(out):
    effect(out, f"{EFFECTS}/T_u_VSshandian.csb", placed(lightning("#ffd87b", 14, 50, 2), 0, -50, .45))
    effect(out, f"{EFFECTS}/T_u_VSbaodian.csb", burst(AMBER, 90, 24))
    # The frame of a chosen icon, breathing, with its sparks.
    frame = layer("selection.png", 60, opacity=[(0, 170, "sineInOut"), (.5, 255, "sineInOut"), (1, 170)])
    effect(out, f"{EFFECTS}/T_u_tubiaoxuanzhong.csb", frame + sparkle(AMBER, (36, 36), 60, 6))
