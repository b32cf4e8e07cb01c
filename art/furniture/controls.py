"""Buttons, tabs, check boxes, sliders and bars."""
from art.furniture import COMMON
from art.kit.ornament import chamfered, gem, letters, medallion, notched, spiral
from art.kit.palette import GILT, GOLD, GOLD_LEAF, INK, JADE, RED_LACQUER
from art.kit.svg import Drawing, alpha, at, centred, circle, darker, lighter, linear, mirrored, path, rect, stroke

LACQUERS = {"red": "#b5301f", "jade": "#2f8562", "gold": "#e5a62e", "blue": "#33659f", "wood": "#6e4526"}
BARS = {"green": "#55b840", "red": "#dc3a2a", "blue": "#3a8fe0", "gold": "#f0b030", "purple": "#a560e8"}
DULL = "#857c70"
PEWTER = linear("#d8d2c4", "#8c8474", "#a8a090", "#686054")
GLYPHS = {"close": "M-7,-7L7,7M7,-7L-7,7", "plus": "M-8,0H8M0,-8V8", "minus": "M-8,0H8", "left": "M3,-8L-5,0L3,8", "right": "M-3,-8L5,0L-3,8",
          "back": "M-3,-9L-9,-3.5L-3,2M-8,-3.5H3A6,6 0 0 1 3,8.5H-3", "help": "M-5,-4.5C-5,-11 5.5,-11 5.5,-4.5C5.5,-1 0,-1 0,3M0,9V9.2"}


def button(colour, pressed=False, metal=GILT, width=132, height=48):
    top, tall = 2 + pressed, height - 6
    colour = darker(colour, .25) if pressed else colour
    face = linear(darker(colour, .25), colour) if pressed else linear(lighter(colour, .2), (.5, colour), darker(colour, .36))
    body = path(chamfered(1.5, 4, width - 3, tall + 1.5, 8), "#1a0c0660") + path(chamfered(1.5, top, width - 3, tall, 8), metal, INK, 1.4)
    body += path(notched(5, top + 3.5, width - 10, tall - 7, 5), face, darker(colour, .7), 1)
    if not pressed:
        body += rect(11, top + 5, width - 22, tall * .36, linear("#ffffff48", "#ffffff08"), radius=3)
    middle = top + tall / 2
    curls = stroke(spiral(13, middle - 4.6, 4.2, 200, 1.1) + spiral(13, middle + 4.6, 4.2, -20, -1.1), alpha(lighter(colour, .65), .5), .9)
    return Drawing(width, height, body + mirrored(curls, width / 2))


def button_states(colour):
    return button(colour), button(colour, pressed=True)


def glyph(name):
    return stroke(GLYPHS[name], "#3a140a", 6.4) + stroke(GLYPHS[name], "#ffe9a8", 3.6)


def round_button(size, colour, body="", pressed=False):
    face = medallion(size / 2 - 2.5, darker(colour, .3) if pressed else colour, body)
    return centred(size, size, at(0, -.4, face, .94 if pressed else 1))


def bake_buttons(out):
    sheet, insets = out.sheet(COMMON), (22, 12)
    named = [(f"button_{name}.png", f"button_{name}_pressed.png", colour) for name, colour in LACQUERS.items()]
    named += [("UI_gg_anniu5_1.png", "UI_gg_anniu5_2.png", LACQUERS["jade"]), ("UI_gg_anniu3_01.png", "UI_gg_anniu3_02.png", LACQUERS["red"])]
    for *names, colour in named:
        for name, drawing in zip(names, button_states(colour)):
            sheet.add(name, drawing, slice=insets)
    for name in ("button_disabled.png", "UI_gg_anniu5_3.png"):
        sheet.add(name, button(DULL, metal=PEWTER), slice=insets)
    for pressed, ending in enumerate((".png", "_pressed.png")):
        for name in GLYPHS:
            colour = LACQUERS["red" if name in ("close", "back") else "jade"]
            sheet.add(f"button_{name}{ending}", round_button(46, colour, glyph(name), pressed))
        for name, colour in LACQUERS.items():
            sheet.add(f"round_{name}{ending}", round_button(68, colour, "", pressed))
        sheet.add(f"UI_zjm_chongzhi_{pressed + 1}.png", round_button(44, LACQUERS["jade"], at(0, 0, glyph("plus"), .9), pressed))


def tab(shape, fill, rim, thread):
    return Drawing(112, 44, path(shape, None, INK, 4) + path(shape, fill, rim, 2) + at(5.6, 4, path(shape, None, thread, .9), (.9, .84)))


def bake_tabs(out):
    sheet, idle = out.sheet(COMMON), linear("#f2e2b8", "#d4b880")
    upright = "M2,42V16Q2,10 8,9Q9,2.5 17,2.5H95Q103,2.5 104,9Q110,10 110,16V42Z"
    for names, shape in ((("UI_gg_yeqian_1.png", "UI_gg_yeqian_2.png"), upright), (("tab_side_on.png", "tab_side_off.png"), notched(2, 2.5, 108, 39, 6))):
        sheet.add(names[0], tab(shape, RED_LACQUER, GILT, "#ffd98a70"), slice=(22, 18))
        sheet.add(names[1], tab(shape, idle, "#a07a40", "#a07a4070"), slice=(22, 18))


def bar_fill(colour, width=200, height=12):
    face = linear(lighter(colour, .45), (.45, colour), darker(colour, .3))
    return Drawing(width, height, rect(0, 0, width, height, face, radius=height / 2) + rect(4, 1.4, width - 8, 2.6, "#ffffff58", radius=1.3))


def bake_gauges(out):
    sheet, well = out.sheet(COMMON), linear("#160c08", "#3c281c")
    sheet.add("bar_track.png", Drawing(206, 18, rect(.6, .6, 204.8, 16.8, GILT, INK, 1.1, radius=8.4) + rect(2.4, 2.4, 201.2, 13.2, well, radius=6.6)), slice=(10, 0))
    for name, colour in BARS.items():
        sheet.add(f"bar_{name}.png", bar_fill(colour), slice=(7, 0))
    sheet.add("slider_thumb.png", centred(44, 44, medallion(19, JADE, gem(0, 0, 5, GOLD))))
    sheet.add("check_box.png", centred(44, 44, rect(-20, -20, 40, 40, GILT, INK, 1.2, radius=7) + rect(-16.5, -16.5, 33, 33, well, INK, .8, radius=4.5)))
    tick = "M-11,-1L-3,9L14,-13"
    sheet.add("check_mark.png", centred(44, 44, stroke(tick, "#10300e", 8.5) + stroke(tick, linear("#d0ffa0", "#48b838"), 5.2)))
    sheet.add("radio_box.png", centred(44, 44, circle(0, 0, 20, GILT, INK, 1.2) + circle(0, 0, 16.5, well, INK, .8)))
    sheet.add("radio_mark.png", centred(44, 44, gem(0, 0, 10, "#4fc070")))
    for name, side, colour, word in (("off", -1, "#3c281c", "关"), ("on", 1, JADE, "开")):
        groove = rect(-43, -20, 86, 40, GILT, INK, 1.2, radius=20) + rect(-40, -17, 80, 34, linear(darker(colour), colour), INK, .8, radius=17)
        knob = at(side * 23, 0, circle(0, 0, 19, GILT, INK, 1.2) + circle(0, 0, 12.5, GOLD_LEAF, "#a06c26", 1))
        sheet.add(f"switch_{name}.png", centred(88, 44, groove + letters(-side * 15, 0, word, 18, "white") + knob))
