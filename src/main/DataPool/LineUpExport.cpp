/*
 * Turns a line-up table into text, one line per level, and reports each level to the console.
 * SaveTable1 walks the levels and exportedUnits cuts each line-up down to the units to export.
 */
#include "main/DataPool/LineUpExport.h"

#include "engine/base/Guard.h"
#include "main/Config/modules/ModuleWriter.h"
#include "main/Config/rows/TextCells.h"

namespace velmora {
namespace {

constexpr int FirstLevel = 20;
constexpr int LevelStep = 10;

/// The leading digit of these sheets' six-digit ids is 1 for a soldier and higher for a hero.
constexpr int KindDivisor = 100000;

// A missing column, or a value that is neither number nor text, reads as empty.
std::string textCell(const DataMap& row, const char* column) {
    const DataValue* cell = row.find(column);
    if (const auto* number = std::get_if<double>(cell)) return basicSerialize(*number);
    if (const auto* text = std::get_if<std::string>(cell)) return *text;
    return "";
}

std::string exportedUnits(const std::string& lineUp) {
    std::string units;
    bool afterHero = false;
    for (const auto& tuple : SplitSet(lineUp)) {
        // 100000 to 199999 give kind 1, and a first field that is no number gives 0 and is
        // skipped.
        const int kind = toInt(tuple[0]).value_or(0) / KindDivisor;
        if (tuple.size() < 4 || kind < 1 || (kind == 1 && !afterHero)) continue;
        // A skipped tuple leaves the flag alone. Of 200001, 100001, 100002 the last is dropped,
        // because 100001 has cleared it.
        afterHero = kind > 1;
        units += fmt::format("({},{})", tuple[0], tuple[3]);
    }
    return units;
}

} // namespace

void SaveTable1(std::string& file, const DataMap& rows, const SheetParser::Notice& console) {
    // The row count sets the last level: with rows 20, 30 and 50 the third turn looks for 40 and
    // throws, after two lines were appended.
    for (size_t line = 0; line < rows.size(); ++line) {
        const int level = FirstLevel + LevelStep * int(line);
        const DataMap* row = rows.findMap(double(level));
        if (!row) throw engine::Error("the line-up sheet has no row {}", level);
        console(fmt::format("{}{:-<28}{}", level, "", textCell(*row, "id")));
        file += fmt::format("{}    \t{}\t\r\n", level, exportedUnits(textCell(*row, "pvp")));
    }
}

} // namespace velmora
