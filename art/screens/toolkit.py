"""The titles and buttons of the pop-ups that all screens share."""
from art.furniture.controls import round_button
from art.kit.ornament import lettering, letters
from art.kit.palette import QUALITY
from art.kit.svg import darker

TITLES = {
    "UI_wj_guashuai": "选择挂帅队伍", "UI_boss_z_chongxin": "选择飞行队伍", "UI_gzdt_zhaojiling": "响应召集令",
    "team4": "选择队伍", "tw_team4": "選擇隊伍",
    "UI_gg_baoxiang1": "活跃宝箱", "UI_gg_baoxiang2": "功勋宝箱", "UI_gg_baoxiang3": "通关宝箱",
}
QUALITY_WORDS = {2: "绿", 3: "蓝", 4: "紫", 5: "金", 6: "橙"}


def bake(out):
    sheet = out.sheet("meishu/ui/UI_Toolkit")
    for name, words in TITLES.items():
        sheet.add(f"{name}.png", lettering(words, 25))
    sheet.add("UI_tj_huode.png", lettering("恭喜获得", 32))
    for quality, word in QUALITY_WORDS.items():
        colour = QUALITY[quality]
        sheet.add(f"UI_tj_pinzhi{quality}_1.png", round_button(54, darker(colour, .12), letters(0, 0, word, 25)))
        sheet.add(f"UI_tj_pinzhi{quality}_2.png", round_button(46, darker(colour, .55), letters(0, 0, word, 19, "silver")))
    sheet.add("UI_tj_shibing_1.png", round_button(48, "#5a3a22"))
    sheet.add("UI_tj_shibing_2.png", round_button(48, "#b5301f"))
