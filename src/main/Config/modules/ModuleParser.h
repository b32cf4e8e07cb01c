#pragma once

#include "main/Config/modules/DataTree.h"

#include <string_view>

namespace velmora {

/// What every path in a module starts with, before the registry field.
inline constexpr std::string_view RegistryPrefix = "TableDataManager.";

/// Applies the assignments of a data module to the tree's registry. A module is only ever read as data: any line but a
/// comment, an assignment or the closing result line throws `engine::Error` with `name` and the line's number.
/// Returns the table that the result line names, or null for a module without one.
DataMap* parseModule(std::string_view name, std::string_view text, DataTree& tree);

} // namespace velmora
