#pragma once

#include "main/Config/modules/DataTree.h"

#include <functional>
#include <map>
#include <string_view>

namespace velmora {

/// A tab-separated sheet, and the file name that messages call it by.
struct DataSheet {
    std::string name;
    std::string text;

    /// Whether a line feed at the very end closes the last line, as text editors write it, rather than opening an
    /// empty one that would count as a row.
    bool closedLastLine = false;
};

/// From a sheet's column name to the field's.
using RenameMap = std::map<std::string, std::string>;

/// Reads the four sheet layouts into maps of `tree`. A sheet whose structure is broken throws `engine::Error` with the
/// file, the line and the reason; lesser faults go to `notice`.
class SheetParser {
public:
    using Notice = std::function<void(const std::string& line)>;

    SheetParser(DataTree& tree, Notice notice) : _tree(tree), _notice(std::move(notice)) {}

    /// Remarks, types, names; rows by the number in their first cell.
    DataMap& ExcelParse(const DataSheet& sheet, const RenameMap& renames = {});

    /// Remarks, names, types; rows by the number in their first cell, or as a list.
    DataMap& ExcelParseNew(const DataSheet& sheet, const RenameMap& renames = {}, bool keyed = true);

    /// Remarks, types, names and a line that is not read; rows by their first cell, or as a list. A row with too few
    /// or too many cells is reported and kept.
    DataMap& ExcelParseVer2(const DataSheet& sheet, const RenameMap& renames = {}, bool keyed = true);

    /// The header of `ExcelParseVer2`. A positive first cell opens a group; an empty or lower one joins the last.
    DataMap& ExcelParseVer3(const DataSheet& sheet);

private:
    struct Layout;
    using StoreRow = std::function<void(const std::string& firstCell, DataMap& row)>;

    void readRows(const DataSheet& sheet, const Layout& layout, const RenameMap& renames, const StoreRow& store);

    DataTree& _tree;
    Notice _notice;
};

} // namespace velmora
