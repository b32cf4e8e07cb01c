"""The game's colours and the paints made of them."""
from art.kit.svg import darker, lighter, linear

INK = "#241a16"
PAPER = "#f1e4c6"
CREAM = "#fcf2d1"
LACQUER = "#9c2a21"
VERMILION = "#c8452f"
GOLD = "#dcb45f"
PALE_GOLD = "#ffe9a8"
BRONZE = "#8a5f26"
JADE = "#3f8068"
AZURE = "#35609c"
WOOD = "#4a2b1b"
STONE = "#b3aa98"
STEEL = "#c9d2d8"

# By the number of a quality frame; the table's quality 11 takes frame 7.
QUALITY = {1: "#a9b3a2", 2: "#6acf60", 3: "#15c9d4", 4: "#bf7bff", 5: "#ffd87b", 6: "#ff8543", 7: "#ff3232"}
# The name on its banner, and its colour. The neutral cities of the world map fly "man"'s.
COUNTRIES = {"shu": ("蜀", "#b5352a"), "wei": ("魏", "#2f62a8"), "wu": ("吴", "#2f8250"),
             "huang": ("黄", "#c99a1e"), "man": ("中", "#6e6458"), "qin": ("秦", "#33303c")}

GILT = linear((0, "#fff4c4"), (.3, "#ecc66c"), (.55, "#b98434"), (.75, "#dfb45a"), (1, "#8a5a1e"))
GOLD_LEAF = linear((.15, "#fffbe0"), (.5, "#ffe08a"), (.9, "#e0a03a"))
DARK_WOOD = linear("#4b2a1b", "#2a1710")
RED_LACQUER = linear((0, "#d4523a"), (.45, "#a92c20"), (1, "#701713"))


def shaded(colour, depth=.3, to=(0, 1)):
    """`colour` lit from above."""
    return linear(lighter(colour, depth), colour, darker(colour, depth), to=to)
