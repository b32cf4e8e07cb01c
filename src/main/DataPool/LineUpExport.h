#pragma once

#include "main/DataPool/SheetParser.h"

namespace velmora {

/// Appends a line-up sheet, whose rows are keyed by the levels 20, 30 and so on, as tab-separated text: on each line
/// the level, then every hero and the first soldier after it as "(id,level)". Throws `engine::Error` at a gap.
void SaveTable1(std::string& file, const DataMap& rows, const SheetParser::Notice& console);

} // namespace velmora
