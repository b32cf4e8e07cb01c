#pragma once

#include "main/Config/modules/DataTree.h"

#include <functional>

namespace velmora {

class TableDataManager;

/// How a table's sheet is read.
enum class SheetForm {
    Keyed,      ///< rows by their first cell
    List,       ///< rows by their position
    Grouped,    ///< lists of rows by the first cell of each list's first row
    NamesFirst, ///< keyed, with the shorter header that has the names above the types
    Derived,    ///< there is no sheet
};

/// What the loader and the converter know of one table.
struct TableInfo {
    std::string field;
    std::string module;
    std::string sheet;
    SheetForm form;

    /// Replaces the registry's table by the typed rows of `data`. Throws `engine::Error` with `source` and a line
    /// number for a row that does not fit its struct, and then changes nothing.
    std::function<void(TableDataManager& tables, const DataMap& data, std::string_view source)> fill;
};

/// The tables of TableList.h and the tutorial's chapters.
const std::vector<TableInfo>& tableCatalog();

/// The text map, which all its parts fill together.
const TableInfo& textMapInfo();

} // namespace velmora
