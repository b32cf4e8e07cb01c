"""The effects that all screens share."""
from art.effects import shapes
from art.effects.effect import effect, fade, layer, placed
from art.effects.families import AMBER, banner, burst, rays, ring, scatter, sparkle, spin
from art.kit.ornament import medallion
from art.kit.palette import CREAM, INK, QUALITY
from art.kit.svg import alpha, at, centred, circle, path, polar

FOLDER = "csb/texiao/ui"
RESULT_WORDS = {"jinjie": "进阶成功", "qianghua": "强化成功", "goumai": "购买成功", "jinglian": "精炼成功", "chongsheng": "重生成功", "renwu": "任务完成"}


def bake_waiting_ring(out):
    fish = (circle(0, 0, 17, CREAM) + path("M0,-17A17,17 0 0 1 0,17A8.5,8.5 0 0 1 0,0A8.5,8.5 0 0 0 0,-17Z", INK)
            + circle(0, -8.5, 2.6, INK) + circle(0, 8.5, 2.6, CREAM))
    beads = "".join(circle(*polar(34, i * 26), 1.4 + i * .28, alpha("#ffd87b", .2 + i / 14), alpha(INK, i / 14), .8) for i in range(12))
    effect(out, f"{FOLDER}/T_u_dengdaiquan.csb", layer(centred(96, 96, circle(0, 0, 45, "#140c0890") + medallion(23, INK)), 90)
           + spin(centred(40, 40, at(0, 0, fish, 1.04)), 20, 90) + spin(centred(84, 84, beads), 42, 90, 720), density=2)


def bake_touch(out):
    effect(out, f"{FOLDER}/T_u_pingmudianji.csb", ring(AMBER, 30, 20) + scatter(shapes.twinkle(AMBER), 34, 24, 6, .55))


def bake_rewards(out):
    def shine(**entry):
        return rays(AMBER, 190, **entry)

    entering = shine(length=30, opacity=[(0, 0), (1, 255)]) + banner("恭喜获得", 42, length=30, stays=True) + placed(scatter(shapes.twinkle(AMBER), 190, 20, 14), delay=10)
    resting = shine(length=120) + banner("恭喜获得", 42, length=120, settled=True) + sparkle(AMBER, (190, 40), 120, 12)
    effect(out, f"{FOLDER}/T_u_huodedaojutx.csb", {"animation1": placed(entering, y=152), "animation2": placed(resting, y=152)}, density=2)
    effect(out, f"{FOLDER}/T_u_huodedaojutx_0.csb", {"animation1": burst(AMBER, 64, 36)})


def bake_result_words(out):
    for name, words in RESULT_WORDS.items():
        effect(out, f"{FOLDER}/T_u_ziti_{name}.csb", rays(AMBER, 150, 66, opacity=fade(.2, .6)) + banner(words)
               + placed(scatter(shapes.twinkle(AMBER), 170, 36, 14), scale=(1, .6), delay=9), density=2)


def bake_halos(out):
    effect(out, f"{FOLDER}/T_zjm_shengji_0.csb", rays(AMBER, 150) + sparkle(AMBER, (130, 70), 120, 14, 30))
    for number, quality in enumerate((5, 6, 7), 1):
        colour = AMBER if quality == 5 else QUALITY[quality]
        effect(out, f"{FOLDER}/T_zc_WJguangquan{number}.csb", spin(shapes.seal(colour), 40 + 3 * number, 240, flat=True) + sparkle(colour, (30, 8), 240, 4 + 3 * number, 60))
