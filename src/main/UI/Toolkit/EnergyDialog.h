#pragma once

namespace velmora {

/// Offers energy for gold, as often as the lord's VIP level allows in a day.
void createEnergyInfo();

} // namespace velmora
