"""The one layout that announces a new level ("1"), a victory ("2"), both ("1_2") and a defeat ("3")."""
from art.effects import shapes
from art.effects.effect import effect, layer, placed
from art.effects.families import AMBER, banner, burst, rays, scatter
from art.furniture.emblems import sword
from art.kit.layout import element, node, sprite
from art.kit.ornament import cloud, letters, medallion
from art.kit.palette import GOLD_LEAF, LACQUER
from art.kit.svg import at, centred, mirrored

LENGTH = 45


def label(words, x, y, style, **attributes):
    return element("Text", text=words, pos=(x, y), style=style, **attributes)


def button(name, words, x, y, style):
    return element("Button", name=name, text=words, pos=(x, y), style=style)


def appearing(name, *children, **properties):
    """The screens show and hide the nodes inside, so the timeline only touches this one around them."""
    return layer(None, LENGTH - 18, 18, stays=True, name=name, children=children, opacity=[(0, 0), (.6, 255)], **properties)


def spoils():
    stage = node(sprite("#band.png", pos=(170, 88), size=(760, 196)),
                 sprite("#UI_gg_tongqian_01.png", pos=(40, 150)), label("0", 64, 150, "light-value left", name="_sliver", font_size=22),
                 label("经验", 232, 150, "light", font_size=20), label("0", 262, 150, "light-good left", name="_exp", font_size=22),
                 element("Image", style="rule", pos=(170, 122), size=(460, 2)),
                 button("_homeButton", "回 城", 70, -60, "secondary"), button("_nextLevelButton", "下一关", 270, -60, "primary"),
                 name="Node_4", pos=(-170, -110))
    honour = node(element("Image", name="Image_1", style="band", size=(560, 84)),
                  label("获得荣誉", -44, 0, "light right", name="Text_3_0", font_size=22),
                  element("Image", name="Image_6_0", image="#UI_gg_rongyu_02.png"), label("+0", 44, 0, "light-value left", name="_rongyu", font_size=26),
                  label("", 0, -78, "light", name="_rankChange", font_size=22, visible="false"),
                  button("_homeButton1", "确 定", 0, -170, "primary"), name="Node_5")
    return appearing("spoils", stage, honour)


def level_badge(**pose):
    wings = mirrored(at(66, 20, cloud(GOLD_LEAF, "#4a2a10"), 1.25))
    face = centred(250, 150, wings + medallion(58, LACQUER) + letters(0, 56, "等级提升", 22))
    number = label("1", 125, 78, "title", name="_level", font_size=48)
    return layer(face, LENGTH - 12, 12, stays=True, name="levelBadge", children=(node(name="FileNode_1", pos=(125, 75), z=-1), number), **pose)


def headline(words, **colours):
    return placed(banner(words, 60, length=LENGTH, stays=True, **colours), y=156)


def bake(out):
    swords = layer(centred(220, 200, mirrored(at(0, 0, sword(), 3.3, 48))), LENGTH, stays=True, scale=[(0, 0, "backOut"), (.4, 1)])
    fanfare = placed(scatter(shapes.twinkle(AMBER), 230, 32, 16), y=156, delay=10)
    victory = placed(rays(AMBER, 220, LENGTH, stays=True) + swords, y=160) + headline("胜 利") + fanfare + spoils()
    unlocked = appearing("unlocked", label("以下科技有新等级可研究", 0, -90, "light-heading", name="_researchCaption", visible="false"),
                         label("", 0, -110, "light-good", name="_str1", anchor="top", align="center", line_gap=4),
                         label("点击屏幕继续", 0, -220, "light-caption"))
    retreat = appearing("retreat", label("胜败乃兵家常事，整军再战！", 0, 76, "light", font_size=20),
                        button("Button_3", "返 回", -100, -170, "secondary"), button("_againButton", "再 战", 100, -170, "primary"))
    effect(out, "csb/texiao/ui/T_zjm_shengji-shengli-shibai.csb", {
        "1": headline("主公升级") + level_badge(pos=[(0, (0, 24))], scale=[(0, 0, "backOut"), (.5, 1)]) + placed(burst(AMBER, 120), y=24, delay=12) + unlocked,
        "2": victory,
        "1_2": victory + level_badge(pos=[(0, (340, 140))], scale=[(0, 0, "backOut"), (.5, .8)]),
        "3": headline("失 败", tone="silver", colour="#46506a") + spoils() + retreat,
    }, density=2)
