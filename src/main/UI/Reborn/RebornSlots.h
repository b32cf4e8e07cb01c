#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace velmora {

/// The rebirth screen's material slots 2 to 6, each holding a hero's army id or nothing.
using RebornSlots = std::map<int, int32_t>;

inline constexpr int FirstMaterialSlot = 2, LastMaterialSlot = 6;

/// What the material picker reads and writes of the open rebirth screen.
struct RebornPickerLink {
    RebornSlots* slots = nullptr;
    int32_t rebornId = 0;
    int openedFrom = FirstMaterialSlot;
};

/// Set while the rebirth screen is open.
RebornPickerLink& rebornPickerLink();

} // namespace velmora
