"""The chat window's tabs and voice bubble, the friends' selection frame and the mailbox's marks."""
from art.effects.effect import effect, placed
from art.effects.families import AMBER, ring, sparkle
from art.furniture.controls import tab
from art.kit.ornament import notched
from art.kit.palette import GILT, INK, PALE_GOLD, RED_LACQUER
from art.kit.svg import Drawing, at, centred, circle, linear, path, rect, stroke

EFFECTS = "csb/texiao/ui"
WAVES = "M-4,-6Q0,0 -4,6M1,-10Q7,0 1,10M6,-14Q14,0 6,14"


def envelope(opened):
    paper = linear("#fff6dc", "#e4cc98")
    body = rect(-17, -10, 34, 24, paper, INK, 1.4, radius=2)
    if opened:
        body = path("M-17,-2L0,-16L17,-2", paper, INK, 1.4) + body + stroke("M-17,-9L0,4L17,-9", "#a07a40", 1.2)
    else:
        body += path("M-17,-10L0,4L17,-10Z", linear("#f4e2b4", "#d8bc84"), INK, 1.2) + circle(0, 2, 4.2, RED_LACQUER, INK, .8)
    return centred(44, 44, body)


def bake_pictures(out):
    sheet = out.sheet("meishu/ui/UI_Liaotian")
    shape = notched(2, 2.5, 96, 39, 6)
    sheet.add("UI_lt_pindao_2.png", tab(shape, RED_LACQUER, GILT, "#ffd98a70"), slice=(22, 18))
    sheet.add("UI_lt_pindao_1.png", tab(shape, linear("#5a3a26", "#3a2418"), "#a07a40", "#a07a4060"),
              slice=(22, 18))
    sheet.add("UI_lt_yuyin.png", Drawing(60, 34, rect(1, 1, 58, 32, linear("#fbf3da", "#e2cc9a"), INK, 1.4, radius=14)), slice=(18, 0))
    sheet.add("UI_lt_shengyin.png", centred(30, 30, stroke(WAVES, INK, 2.2)))
    for name, width, height in (("UI_hy_xuanzhong.png", 252, 81), ("UI_hy_xuanzhongtw.png", 410, 81)):
        frame = rect(2, 2, width - 4, height - 4, None, PALE_GOLD, 3, radius=9) + rect(5, 5, width - 10, height - 10, None, "#e0a03a", 1.4, radius=7)
        sheet.add(name, Drawing(width, height, frame), slice=(14, 14))
    sheet.add("UI_yj_weidu.png", envelope(False))
    sheet.add("UI_yj_yidu.png", envelope(True))
    clip = "M-6,8V-6A4,4 0 0 1 2,-6V6A2,2 0 0 1 -2,6V-4"
    sheet.add("UI_yj_fujian.png", centred(28, 28, circle(0, 0, 12, "#ffe08a", INK, 1.2) + stroke(clip, INK, 1.8)))


def bake_effects(out):
    # The first stands for a recording, which nothing starts; the second plays on a voice message's bubble.
    effect(out, f"{EFFECTS}/T_zjm_liaotiananniu_1.csb", ring(AMBER, 70, 40, 3) + sparkle(AMBER, (60, 60), 40, 6))
    effect(out, f"{EFFECTS}/T_zjm_liaotiananniu_2.csb", placed(ring(PALE_GOLD, 16, 30, 2, flat=True), 0, 0))
