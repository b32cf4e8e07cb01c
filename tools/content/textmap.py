#!/usr/bin/env python3
"""Builds the "tw" edition's text map: every simplified text that the game shows, in traditional script.

The texts are gathered from the layouts, the code (client and development server) and the display columns of the
sheets, converted with OpenCC's Taiwan configuration, and then the hand sheet Data/tw/words.txt puts back the market's
own words. The result is one sheet per source, which the table converter turns into the text-map modules. A text
that would break its screen (an empty value, a lost placeholder, a value that translates again) stops the build.
"""

import argparse
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

sys.dont_write_bytecode = True  # the build runs this inside the source tree

ROOT = Path(__file__).resolve().parents[2]
# The market's own words, which win over the conversion's.
HAND_SHEET = ROOT / "Data" / "tw" / "words.txt"
CONFIGURATION = "s2twp.json"
CHARACTER_TABLE = Path("/usr/share/opencc/STCharacters.ocd2")

# The sheets of the map, in the order that the edition loads them; "my" is the main module.
GUIDE_LABELS = [f"guide{chapter}_{part}" for chapter in range(23) for part in (1, 2)]
SHEET_LABELS = sorted(
    ["army1", "army2", "army3", "army4", "broadcast", "broadcast1", "broadcast2", "buff1", "buff2", "change",
     "ctlevent", "daily1", "daily2", "dialog1", "dialog2", "equip", *GUIDE_LABELS, "herotype", "item1", "item2",
     "level1", "level2", "loadingtips", "money1", "money2", "palace1", "palace2", "prestigehero", "prisonrules",
     "randomname1", "randomname2", "randomname3", "rulesofWAN", "sevenday", "sevendaytarget1", "sevendaytarget2",
     "side", "skill1", "skill2", "skill3", "skillpos", "subevent1", "subevent2", "subevent3", "subevent4", "talk1",
     "task1", "task2", "technology1", "technology2", "technology3", "tip1", "tip2", "vip1", "vip10", "vip2", "vip3",
     "vip4", "vip5", "vip6", "vip7", "vip8", "vip9", "wartime1", "wartime2", "wartime3", "worldfog", "worldmap1",
     "worldmap2", "worldmap3", "worldmap4", "secretary1", "secretary2"])
MAIN = "my"

# The display columns of the sheets and the map's sheet of each. A text column that is not listed joins the main
# sheet, so that a new table's texts are translated before anyone files them.
COLUMNS = {
    ("army", "name"): "army1", ("army", "desc"): "army2", ("army", "js"): "army3", ("army", "skillname"): "army4",
    ("broadcast", "des"): "broadcast", ("broadcast", "trigger"): "broadcast2", ("buff", "name"): "buff1",
    ("change", "name"): "change", ("daily", "desc"): "daily1", ("daily", "goal"): "daily2",
    ("dialog", "name"): "dialog1", ("dialog", "des"): "dialog2", ("equip", "name"): "equip",
    ("item", "name"): "item1", ("item", "desc"): "item2", ("level", "name"): "level1", ("level", "desc"): "level2",
    ("loadingtips", "Des"): "loadingtips", ("money", "name"): "money1", ("money", "desc"): "money2",
    ("palace", "name1"): "palace1", ("palace", "name2"): "palace2", ("prisonrules", "desc"): "prisonrules",
    ("randomName", "prefix"): "randomname1", ("randomName", "firstname"): "randomname2",
    ("randomName", "lastname"): "randomname3", ("rulesofwan", "desc"): "rulesofWAN", ("sevenday", "tips"): "sevenday",
    ("sevendaytarget", "name"): "sevendaytarget1", ("sevendaytarget", "desc"): "sevendaytarget2",
    ("skill", "name"): "skill1", ("skill", "zoneShowString"): "skill2", ("skill", "desc"): "skill3",
    ("skillpos", "desc"): "skillpos", ("subevent", "name"): "subevent2", ("subevent", "iddia"): "subevent3",
    ("talk", "name"): "talk1", ("task", "name"): "task1", ("task", "desc"): "task2", ("task", "desc2"): "task2",
    ("technology", "techname"): "technology1", ("technology", "desc"): "technology2",
    ("technology", "desc1"): "technology2", ("tip", "string"): "tip1", ("worldfog", "name"): "worldfog",
    ("worldmap", "belong"): "worldmap1", ("worldmap", "name"): "worldmap2", ("worldmap", "type"): "worldmap3",
    ("worldmap", "dixing"): "worldmap4",
    **{("vip", f"desc{level}"): f"vip{level}" for level in range(1, 11)},
    **{("wartime", f"desc{part}"): f"wartime{part}" for part in range(1, 4)},
    **{(f"guide{chapter}", "name"): f"guide{chapter}_1" for chapter in range(23)},
    **{(f"guide{chapter}", "des"): f"guide{chapter}_2" for chapter in range(23)},
}
# Columns that hold no shown text: the chat filter's words and the designers' notes.
HIDDEN = {("sensitivewordconfig", "words"), *((f"guide{chapter}", "typedes") for chapter in range(23))}
# The technology screen hands its level values to `_T` as numbers.
NUMBERS = {("technology", "val"): "technology3"}

# Screens split some cells into the pieces they show ("第一章,黄巾之乱", "骑兵|弓兵"), so the pieces are texts too.
PIECES = re.compile(r"[,|]")
CJK = re.compile(r"[\u3400-\u9fff\uf900-\ufaff]")
# What a translated template must keep, in order: placeholders, at-sign names, broadcast marks and line breaks.
MARKS = re.compile(r"%[-+ #0]*\d*(?:\.\d+)?[sdifgxXc%]|@%s@|@\d+|#\d*[A-Za-z_]\w*>|\n")
LINE_BREAK_STAND_IN = "\ue000"
HAND_WORD_STAND_IN = 0xE100


class MapError(Exception):
    """A text that the map cannot hold, named for whoever wrote it."""


def is_shown(text):
    return bool(CJK.search(text))


# Gathering


def read_sheet(path):
    """The rows of a sheet as dicts, with the first column as "id". Line breaks are written "\\n" in a cell."""
    lines = path.read_text(encoding="utf-8").splitlines()
    if len(lines) < 4:
        return [], []
    columns = lines[2].split("\t")
    rows = [dict(zip(columns, line.split("\t"))) for line in lines[4:]]
    return columns, rows


C_ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'", "0": "\0"}


def _unescape(body):
    return re.sub(r"\\(.)", lambda match: C_ESCAPES.get(match.group(1), match.group(1)), body)


def code_texts(text):
    """The string literals of a C++ source that hold a shown character, comments skipped, adjacent literals joined."""
    literals, at, joined = [], 0, False
    while at < len(text):
        if text.startswith("//", at):
            at = text.find("\n", at)
            at = len(text) if at < 0 else at
        elif text.startswith("/*", at):
            end = text.find("*/", at + 2)
            at = len(text) if end < 0 else end + 2
        elif text.startswith('R"', at) and (at == 0 or not (text[at - 1].isalnum() or text[at - 1] == "_")):
            opening = text.find("(", at)
            delimiter = ")" + text[at + 2:opening] + '"'
            end = text.find(delimiter, opening)
            at, joined = (len(text) if end < 0 else end + len(delimiter)), False
        elif text[at] in "'\"":
            quote = text[at]
            match = re.compile(quote + r"((?:[^" + quote + r"\\\n]|\\.)*)" + quote).match(text, at)
            if not match:
                at, joined = at + 1, False
                continue
            if quote == '"':
                literal = _unescape(match.group(1))
                if joined:
                    literals[-1] += literal
                else:
                    literals.append(literal)
                joined = True
            else:
                joined = False
            at = match.end()
        else:
            if not text[at].isspace():
                joined = False
            at += 1
    return [literal for literal in literals if is_shown(literal)]


def settings_texts(text):
    """The values of a settings file that the server hands to players: its notices and server names, and each line
    of a list of lines separated by " / ", which the server hands out one by one."""
    found = []
    for line in text.splitlines():
        key, equals, value = line.partition("=")
        if equals and not line.lstrip().startswith("#") and is_shown(value):
            found.append(value.strip())
            found += [piece.strip() for piece in value.split(" / ") if piece.strip() != value.strip() and is_shown(piece)]
    return found


def layout_texts(path):
    texts = []
    for element in ElementTree.parse(path).iter():
        for name, value in element.attrib.items():
            if name not in ("name", "file", "style") and is_shown(value):
                texts.append(value.replace("\\n", "\n"))
    return texts


def _number(cell):
    try:
        number = float(cell)
    except ValueError:
        return None
    return int(number) if number.is_integer() else number


def number_text(number):
    """A level value as the technology screen shows it: a whole number as its digits, a fraction as a percentage."""
    if isinstance(number, int):
        return str(number)
    percent = round(number * 100, 6)
    return f"{int(percent) if float(percent).is_integer() else percent}%"


def gather(sheet_folders, code_folders, layout_folders):
    """The texts of every source: {label: [text, ...]}, and the numeric keys: {label: {number: text}}."""
    texts = {label: [] for label in [MAIN, *SHEET_LABELS]}
    numbers = {}
    for folder in code_folders:
        for path in sorted(folder.rglob("*")):
            if path.suffix in (".cpp", ".h"):
                texts[MAIN] += code_texts(path.read_text(encoding="utf-8"))
    for layout_folder in layout_folders:
        for path in sorted(layout_folder.rglob("*.csb")):
            texts[MAIN] += layout_texts(path)
    for folder in code_folders:
        for path in sorted(folder.glob("*.ini")):
            texts[MAIN] += settings_texts(path.read_text(encoding="utf-8"))
    for folder in sheet_folders:
        for path in sorted(folder.glob("*.txt")):
            columns, rows = read_sheet(path)
            for column in columns:
                place = (path.stem, column)
                if place in HIDDEN:
                    continue
                if place in NUMBERS:
                    for row in rows:
                        number = _number(row.get(column, ""))
                        if number is not None:
                            numbers.setdefault(NUMBERS[place], {})[number] = number_text(number)
                    continue
                label = COLUMNS.get(place, MAIN)
                for row in rows:
                    cell = row.get(column, "")
                    if is_shown(cell):
                        texts[label].append(cell.replace("\\n", "\n"))
                        texts[label] += [piece for piece in PIECES.split(cell) if piece != cell and is_shown(piece)]
    return {label: list(dict.fromkeys(found)) for label, found in texts.items()}, numbers


# Converting


def read_hand_sheet(path):
    """{simplified word: the market's word}. The sheet is in the map's own form: "id" and "text"."""
    if not path.exists():
        return {}
    _, rows = read_sheet(path)
    words = {}
    for line, row in enumerate(rows, 5):
        word, written = row.get("id", ""), row.get("text", "")
        if not word or not written:
            raise MapError(f"{path.name}:{line}: a hand word needs both its simplified and its traditional form")
        words[word] = written
    return words


def opencc(texts):
    """Each text through OpenCC, in one run of the command."""
    if not texts:
        return []
    given = "\n".join(text.replace("\n", LINE_BREAK_STAND_IN) for text in texts) + "\n"
    try:
        done = subprocess.run(["opencc", "-c", CONFIGURATION], input=given.encode("utf-8"), capture_output=True,
                              check=True)
    except FileNotFoundError:
        raise MapError("the opencc command is missing: install the package opencc (tools/packages.txt)")
    except subprocess.CalledProcessError as failure:
        raise MapError(f"opencc failed: {failure.stderr.decode('utf-8', 'replace').strip()}")
    converted = done.stdout.decode("utf-8").split("\n")[: len(texts)]
    if len(converted) != len(texts):
        raise MapError("opencc gave back fewer lines than it was given")
    return [line.replace(LINE_BREAK_STAND_IN, "\n") for line in converted]


def convert(texts, hand_words):
    """{text: traditional}. A hand word stands aside while OpenCC converts the rest of the text around it."""
    ordered = sorted(hand_words, key=len, reverse=True)
    pattern = re.compile("|".join(map(re.escape, ordered))) if ordered else None
    stand_ins = {chr(HAND_WORD_STAND_IN + index): hand_words[word] for index, word in enumerate(ordered)}
    codes = {word: chr(HAND_WORD_STAND_IN + index) for index, word in enumerate(ordered)}
    guarded = [pattern.sub(lambda match: codes[match.group(0)], text) if pattern else text for text in texts]
    converted = opencc(guarded)
    result = {}
    for text, value in zip(texts, converted):
        for code, written in stand_ins.items():
            value = value.replace(code, written)
        result[text] = value
    return result


# Checking


def _shown(text):
    return text.replace("\n", "\\n")


def check(sheets, numbers):
    """Stops at the first text that would break its screen. `sheets` is {label: {text: value}}."""
    merged = {}
    for label in [MAIN, *SHEET_LABELS]:
        merged.update(sheets.get(label, {}))
    for label in [MAIN, *SHEET_LABELS]:
        for text, value in sheets.get(label, {}).items():
            where = f"{label}: \"{_shown(text)}\""
            if not text:
                raise MapError(f"{label}: an empty text")
            if _number(text) is not None:
                raise MapError(f"{where} reads as a number and would be keyed as one")
            if not value:
                raise MapError(f"{where} has an empty translation")
            if MARKS.findall(text) != MARKS.findall(value):
                raise MapError(f"{where} loses its placeholders, names, marks or line breaks in \"{_shown(value)}\"")
            again = merged.get(value, value)
            if again != value:
                raise MapError(f"{where} becomes \"{_shown(value)}\", which the map turns again into "
                               f"\"{_shown(again)}\"")
    for label, keys in numbers.items():
        for number, value in keys.items():
            if not value:
                raise MapError(f"{label}: the number {number} has an empty translation")


def simplified_only_characters():
    """The characters that the conversion always changes: those that exist only in simplified script."""
    try:
        done = subprocess.run(["opencc_dict", "-i", str(CHARACTER_TABLE), "-o", "/dev/stdout", "-f", "ocd2", "-t",
                               "text"], capture_output=True, check=True)
    except (FileNotFoundError, subprocess.CalledProcessError):
        raise MapError(f"cannot read OpenCC's character table {CHARACTER_TABLE}: install the package opencc")
    candidates = []
    for line in done.stdout.decode("utf-8").splitlines():
        character, _, written = line.partition("\t")
        if len(character) == 1 and character not in written.split(" "):
            candidates.append(character)
    # The Taiwan forms take some variants back ("群"), so only what the configuration itself changes counts.
    converted = opencc(candidates)
    return "".join(sorted(character for character, alone in zip(candidates, converted) if alone != character))


# Writing


def sheet_text(label, rows):
    lines = [f"{label}\t", "string\tstring", "id\ttext", "简体原文\t繁体译文"]
    lines += [f"{_shown(key)}\t{_shown(value)}" for key, value in rows]
    return "".join(line + "\n" for line in lines)


def build(sheet_folders, code_folders, layout_folders, hand_sheet):
    """{label: sheet text} and the list of simplified-only characters, or MapError."""
    texts, numbers = gather(sheet_folders, code_folders, layout_folders)
    hand_words = read_hand_sheet(hand_sheet)
    everything = list(dict.fromkeys(text for found in texts.values() for text in found))
    converted = convert(everything, hand_words)
    sheets = {label: {text: converted[text] for text in found} for label, found in texts.items()}
    check(sheets, numbers)
    out = {}
    for label, rows in sheets.items():
        entries = sorted(rows.items())
        entries += [(str(number), value) for number, value in sorted(numbers.get(label, {}).items())]
        out[label] = sheet_text(label, entries)
    return out


def write_if_changed(path, text):
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return False
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=Path, required=True, help="the folder that receives the map's sheets")
    parser.add_argument("--sheets", type=Path, nargs="+", required=True, help="the folders of the game's sheets")
    parser.add_argument("--layouts", type=Path, nargs="+", default=[ROOT / "res" / "csb"],
                        help="the folders of the layouts, written and baked")
    parser.add_argument("--characters", type=Path, help="the file that receives the simplified-only characters")
    parser.add_argument("--words", type=Path, help="the file that receives the hand words, for the journeys' driver")
    parser.add_argument("--stamp", type=Path, help="a file touched whenever a sheet changes")
    arguments = parser.parse_args()
    try:
        sheets = build(arguments.sheets, [ROOT / "src", ROOT / "server"], arguments.layouts, HAND_SHEET)
        characters = simplified_only_characters() if arguments.characters else ""
    except MapError as error:
        sys.exit(f"text map: {error}")
    arguments.out.mkdir(parents=True, exist_ok=True)
    changed = False
    for stale in arguments.out.glob("*.txt"):
        if stale.stem not in sheets:
            stale.unlink()
            changed = True
    for label, text in sheets.items():
        changed |= write_if_changed(arguments.out / f"{label}.txt", text)
    if arguments.characters:
        write_if_changed(arguments.characters, characters + "\n")
    if arguments.words:
        words = read_hand_sheet(HAND_SHEET)
        write_if_changed(arguments.words, "".join(f"{word}\t{written}\n" for word, written in words.items()))
    if arguments.stamp and (changed or not arguments.stamp.exists()):
        arguments.stamp.write_text("", encoding="utf-8")


if __name__ == "__main__":
    main()
