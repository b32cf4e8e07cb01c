#pragma once

#include "main/ServerData/BroadcastRecord.h"

namespace velmora {

/// The character ids of the three countries' lords, by country.
inline constexpr int32_t FirstCountryLord = 30, LastCountryLord = 32;

/// A system message whose first value names a country's lord plays that lord's fall over the middle of the screen.
/// Any other message plays nothing.
void playMaterDieMsg(const BroadcastRecord& record);

} // namespace velmora
