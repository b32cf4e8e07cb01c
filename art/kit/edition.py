"""The words of the tw edition's twins, converted as the text map converts the game's texts: OpenCC's Taiwan phrases,
then the market's hand words."""
import importlib.util
from functools import cache
from pathlib import Path

PROJECT = Path(__file__).resolve().parents[2]
TEXT_MAP = PROJECT / "tools/content/textmap.py"
HAND_WORDS = PROJECT / "Data/tw/words.txt"
INPUTS = [TEXT_MAP, HAND_WORDS]


@cache
def _text_map():
    spec = importlib.util.spec_from_file_location("textmap", TEXT_MAP)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


@cache
def traditional(words):
    """The words as the tw edition writes them."""
    module = _text_map()
    return module.convert([words], module.read_hand_sheet(HAND_WORDS))[words]


@cache
def simplified_only():
    """The characters that exist only in simplified script."""
    return frozenset(_text_map().simplified_only_characters())
