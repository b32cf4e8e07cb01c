#pragma once

#include "main/DataPool/SheetParser.h"

namespace velmora {

/// The fields that stand for the short column names of a sheet; empty for most sheets.
const RenameMap& renamesOf(std::string_view sheet);

} // namespace velmora
