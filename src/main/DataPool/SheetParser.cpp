/*
 * Splits a sheet's text into lines and cells and builds one DataMap per data row. The public
 * parsers differ only in the Layout they pass and in the callback that files each finished row;
 * readRows does the shared work of checking the header, renaming columns and filling rows. The
 * maps are made by the tree, so the returned references stay good only as long as it does.
 */
#include "main/DataPool/SheetParser.h"

#include "engine/base/Guard.h"
#include "main/Config/rows/TextCells.h"

#include <ranges>

namespace velmora {

/// Lines count from 1.
struct SheetParser::Layout {
    int typeLine;
    int nameLine;
    int countLine; ///< the line whose cells give the column count
    int firstDataLine;
    // When set, a row with the wrong cell count is still filled from the cells it has; otherwise
    // parsing stops there.
    bool keepsRaggedRows = false;
};

namespace {

struct Column {
    std::string name;
    bool numeric;
    /// A later column has the same name, and its cell decides the field even where it gives none.
    bool shadowed = false;
};

[[noreturn]] void stop(const DataSheet& sheet, int line, std::string_view reason) {
    throw engine::Error("{}:{}: {}", sheet.name, line, reason);
}

std::string wrongCellCount(size_t found, size_t wanted) {
    return fmt::format("{} cells where the sheet has {} columns", found, wanted);
}

// The key comes from the raw first cell, whatever type or name its column has.
double numberKey(const DataSheet& sheet, const std::string& firstCell, const DataMap& row) {
    const auto number = toNumber(firstCell);
    if (!number) stop(sheet, row.line(), "the first cell must be a number");
    return *number;
}

void fillRow(DataMap& row, const std::vector<Column>& columns, const std::vector<std::string>& cells,
             const SheetParser::Notice& notice) {
    row.reserve(std::min(columns.size(), cells.size()));
    for (size_t index = 0; index < columns.size(); ++index) {
        const auto& [name, numeric, shadowed] = columns[index];
        // Only a ragged row gets here. A missing text cell is reported, a missing number is left
        // out silently, and surplus cells are never looked at.
        if (index >= cells.size()) {
            if (!numeric) notice(name + " nil");
        } else if (shadowed) {
            continue;
        } else if (!numeric) {
            // An empty text cell still sets its field, whereas a numeric cell that does not parse
            // leaves the field absent, so readers must expect it to be missing.
            row.set(name, TrimString(cells[index], '"'));
        } else if (const auto number = toNumber(cells[index])) {
            row.set(name, *number);
        }
    }
}

} // namespace

void SheetParser::readRows(const DataSheet& sheet, const Layout& layout, const RenameMap& renames,
                           const StoreRow& store) {
    auto lines = Split(TrimString(sheet.text, '\r'), '\n');
    // This comes before the closing empty line is dropped, so a sheet with nothing but its header
    // lines passes if a line feed ends it, and gives an empty table.
    if (std::ssize(lines) < layout.firstDataLine) stop(sheet, int(lines.size()), "the sheet ends before its first row");
    if (sheet.closedLastLine && lines.back().empty()) lines.pop_back();

    const auto cellsOf = [&](int line) { return Split(lines[line - 1], '\t'); };
    // The width comes from the line the layout names, and both the types and the names must match
    // it.
    const size_t count = cellsOf(layout.countLine).size();
    const auto types = cellsOf(layout.typeLine);
    const auto names = cellsOf(layout.nameLine);
    if (types.size() != count) stop(sheet, layout.typeLine, wrongCellCount(types.size(), count));
    if (names.size() != count) stop(sheet, layout.nameLine, wrongCellCount(names.size(), count));

    std::vector<Column> columns;
    for (size_t index = 0; index < count; ++index) {
        const auto renamed = renames.find(names[index]);
        // Any type other than number or float makes a text column.
        columns.push_back({renamed == renames.end() ? names[index] : renamed->second,
                           types[index] == "number" || types[index] == "float"});
    }
    // Names are compared after renaming, so this needs the finished list. If army.txt has type and
    // later type2, which is renamed to type, the first is shadowed and type2 alone fills the
    // field.
    for (size_t index = 0; index < count; ++index)
        columns[index].shadowed =
            std::count_if(columns.begin() + std::ptrdiff_t(index) + 1, columns.end(),
                          [&](const Column& later) { return later.name == columns[index].name; }) > 0;

    for (int line = layout.firstDataLine; line <= std::ssize(lines); ++line) {
        const auto cells = cellsOf(line);
        if (cells.size() != count) {
            _notice(fmt::format("ExcelParse linedata error {} {}", line, sheet.name));
            if (!layout.keepsRaggedRows) stop(sheet, line, wrongCellCount(cells.size(), count));
        }
        // The line is kept in the map, so that later checks can still name it in their errors.
        DataMap& row = _tree.newMap(line);
        fillRow(row, columns, cells, _notice);
        store(cells[0], row);
    }
}

DataMap& SheetParser::ExcelParse(const DataSheet& sheet, const RenameMap& renames) {
    DataMap& table = _tree.newMap();
    readRows(sheet, {.typeLine = 2, .nameLine = 3, .countLine = 1, .firstDataLine = 4}, renames,
             [&](const std::string& firstCell, DataMap& row) { table.set(numberKey(sheet, firstCell, row), &row); });
    return table;
}

DataMap& SheetParser::ExcelParseNew(const DataSheet& sheet, const RenameMap& renames, bool keyed) {
    DataMap& table = _tree.newMap();
    readRows(sheet, {.typeLine = 3, .nameLine = 2, .countLine = 2, .firstDataLine = 4}, renames,
             [&](const std::string& firstCell, DataMap& row) {
                 if (keyed)
                     table.set(numberKey(sheet, firstCell, row), &row);
                 else
                     table.append(&row);
             });
    return table;
}

DataMap& SheetParser::ExcelParseVer2(const DataSheet& sheet, const RenameMap& renames, bool keyed) {
    DataMap& table = _tree.newMap();
    readRows(sheet, {.typeLine = 2, .nameLine = 3, .countLine = 3, .firstDataLine = 5, .keepsRaggedRows = true},
             renames, [&](const std::string& firstCell, DataMap& row) {
                 if (!keyed) return table.append(&row);
                 const auto number = toNumber(firstCell);
                 // A first cell that is no number becomes a text key instead of an error; the
                 // translation sheets rely on this, being keyed by text.
                 table.set(number ? DataKey(*number) : DataKey(firstCell), &row);
             });
    return table;
}

DataMap& SheetParser::ExcelParseVer3(const DataSheet& sheet) {
    DataMap& table = _tree.newMap();
    // Lives across the callback's calls: it is the group that rows join until the next positive
    // key.
    DataMap* group = nullptr;
    readRows(sheet, {.typeLine = 2, .nameLine = 3, .countLine = 3, .firstDataLine = 5}, {},
             [&](const std::string& firstCell, DataMap& row) {
                 // An empty cell counts as 0 and so joins the current group, but other text that
                 // is no number stops the parse.
                 const double key = firstCell.empty() ? 0 : numberKey(sheet, firstCell, row);
                 if (key > 0) {
                     group = &_tree.newMap(row.line());
                     table.set(key, group);
                 }
                 if (!group) stop(sheet, row.line(), "a member row before the first group");
                 // The opening row is also a member. First cells 5, empty, 0, 6 give group 5 three
                 // rows and group 6 one.
                 group->append(&row);
             });
    return table;
}

} // namespace velmora
