#pragma once

#include "engine/widgets/RichText.h"
#include "main/ServerData/BroadcastRecord.h"

namespace velmora {

/// Draws a broadcast template as one line, with its markers filled from the record. A marker runs from "#" to ">":
/// "#11name>" is the lord's name in colour 11, and "#id>" what the record's first number stands for.
engine::Owned<engine::RichText> SplitBroad(std::string_view pattern, const BroadcastRecord& record, float fontSize);

} // namespace velmora
