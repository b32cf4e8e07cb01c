"""Writes the table of the letters that the game's fonts draw, for the client's text fields and the server's checks.

A letter is drawn when one of the fonts maps it to a glyph and it is a letter that shows: controls, format characters,
surrogates, private use, unassigned code points (the noncharacters among them), line and paragraph separators and the
letters that Unicode lists as never drawn (fillers and variation selectors) are left out, whatever a font maps them to.
The blanks are the drawn spaces.

    letters.py --out FILE.cpp FONT...
"""

import argparse
import struct
import unicodedata

LEFT_OUT_CATEGORIES = {"Cc", "Cf", "Cs", "Co", "Cn", "Zl", "Zp"}
# Default-ignorable code points outside the categories above.
NEVER_DRAWN = [(0x034F, 0x034F), (0x115F, 0x1160), (0x17B4, 0x17B5), (0x180B, 0x180F), (0x3164, 0x3164),
               (0xFE00, 0xFE0F), (0xFFA0, 0xFFA0), (0xE0100, 0xE01EF)]


def first_face(data):
    """The offset of the first face's table directory: SDL's fonts open the first face of a collection."""
    if data[:4] == b"ttcf":
        return struct.unpack(">I", data[12:16])[0]
    return 0


def mapped(path):
    """The code points that the font's Unicode character map sends to a glyph other than the missing one."""
    with open(path, "rb") as file:
        data = file.read()
    face = first_face(data)
    tables = {}
    for index in range(struct.unpack(">H", data[face + 4:face + 6])[0]):
        tag, _, offset, _ = struct.unpack(">4sIII", data[face + 12 + 16 * index:face + 28 + 16 * index])
        tables[tag] = offset
    cmap = tables[b"cmap"]
    subtables = {}
    for index in range(struct.unpack(">H", data[cmap + 2:cmap + 4])[0]):
        platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * index:cmap + 12 + 8 * index])
        subtables[(platform, encoding)] = cmap + offset
    for key in [(3, 10), (0, 4), (0, 6), (3, 1), (0, 3)]:
        if key in subtables:
            return read_subtable(data, subtables[key])
    raise SystemExit(f"{path} has no Unicode character map")


def read_subtable(data, start):
    kind = struct.unpack(">H", data[start:start + 2])[0]
    codes = set()
    if kind == 12:
        for group in range(struct.unpack(">I", data[start + 12:start + 16])[0]):
            first, last, glyph = struct.unpack(">III", data[start + 16 + 12 * group:start + 28 + 12 * group])
            codes.update(code for code in range(first, last + 1) if glyph + code - first != 0)
        return codes
    if kind != 4:
        raise SystemExit(f"character map format {kind} is not read")
    doubled = struct.unpack(">H", data[start + 6:start + 8])[0]
    count = doubled // 2
    ends = struct.unpack(f">{count}H", data[start + 14:start + 14 + doubled])
    starts = struct.unpack(f">{count}H", data[start + 16 + doubled:start + 16 + 2 * doubled])
    deltas = struct.unpack(f">{count}h", data[start + 16 + 2 * doubled:start + 16 + 3 * doubled])
    offsets_at = start + 16 + 3 * doubled
    offsets = struct.unpack(f">{count}H", data[offsets_at:offsets_at + doubled])
    for segment in range(count):
        for code in range(starts[segment], ends[segment] + 1):
            if code == 0xFFFF:
                continue
            if offsets[segment] == 0:
                glyph = (code + deltas[segment]) & 0xFFFF
            else:
                at = offsets_at + 2 * segment + offsets[segment] + 2 * (code - starts[segment])
                glyph = struct.unpack(">H", data[at:at + 2])[0]
                if glyph:
                    glyph = (glyph + deltas[segment]) & 0xFFFF
            if glyph:
                codes.add(code)
    return codes


def shows(code):
    if unicodedata.category(chr(code)) in LEFT_OUT_CATEGORIES:
        return False
    return not any(first <= code <= last for first, last in NEVER_DRAWN)


def runs(codes):
    found = []
    for code in sorted(codes):
        if found and found[-1][1] == code - 1:
            found[-1][1] = code
        else:
            found.append([code, code])
    return found


def table(name, codes):
    lines = [f"const LetterRun {name}[] = {{"]
    row = []
    for first, last in runs(codes):
        row.append(f"{{0x{first:X}, 0x{last:X}}},")
        if len(row) == 6:
            lines.append("    " + " ".join(row))
            row = []
    if row:
        lines.append("    " + " ".join(row))
    lines.append("};")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("fonts", nargs="+")
    arguments = parser.parse_args()
    drawn = {code for font in arguments.fonts for code in mapped(font) if shows(code)}
    blanks = {code for code in drawn if unicodedata.category(chr(code)) == "Zs"}
    files = ", ".join(f'"{font}"' for font in arguments.fonts)
    text = f"""// Written by tools/letters/letters.py from the fonts below, with Unicode {unicodedata.unidata_version}.
#include "protocol/Letters.h"

namespace velmora::protocol {{
namespace {{

{table("Drawn", drawn)}

{table("Blanks", blanks)}

}} // namespace

const std::array<std::string_view, {len(arguments.fonts)}> GameFontFiles{{{files}}};
const std::span<const LetterRun> DrawnLetters{{Drawn}};
const std::span<const LetterRun> BlankLetters{{Blanks}};

}} // namespace velmora::protocol
"""
    try:
        with open(arguments.out, encoding="utf-8") as file:
            if file.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(arguments.out, "w", encoding="utf-8") as file:
        file.write(text)


if __name__ == "__main__":
    main()
