#pragma once

#include "protocol/ArmyId.h"

#include <cstdint>

// The small vocabularies of the pushes that mirror a lord's state.

namespace velmora {

/// Names one value of a hero or a soldier line.
enum SoldierValueType : uint8_t {
    G_SOLIDER_LEVEL = 0,
    G_SOLIDER_EXP = 1,
    G_SOLIDER_USED = 2,   ///< 1 while the unit is in the battle line
    G_SOLIDER_EQUIP1 = 3, ///< the server id of the item in the first of a hero's eight slots
    G_SOLIDER_EQUIP8 = 10,
};

enum CooldownId : int16_t {
    G_CD_FORGE_LOW = 0,
    G_CD_FORGE_MIDDLE = 1,
    G_CD_FORGE_HIGH = 2,
    G_CD_RECRUIT_LOW = 3,
    G_CD_RECRUIT_MIDDLE = 4,
    G_CD_RECRUIT_HIGH = 5,
    G_CD_MORDERS = 6,
    G_CD_DISCOUNT_SHOP = 7,
};

enum TaskState : uint8_t {
    G_TASK_STATE_NOREADY = 0,
    G_TASK_STATE_ACCEPTED = 1,
    G_TASK_STATE_FINISHED = 2, ///< the reward can be claimed
    G_TASK_STATE_REMOVED = 3,
    G_TASK_STATE_END = 4,
    G_TASK_STATE_UNKNOWN = 5,
};

enum class ActivityWindowId : uint8_t {
    WealthDouble = 1,
    MysteryFreeRefresh = 2,
    HolidayOnlineGift = 3,
    CumulativeRecharge = 4,
    HolidayTopUp = 5,
    Festival = 6,
    FestivalExchange = 7,
    LuckyWheels = 9,
};

inline constexpr int EquipSlotCount = 8;
inline constexpr int RuneSlotCount = 6;
inline constexpr int ForgeSlotCount = 4;

/// Army ids up to this one are heroes; the higher ones are soldier lines.
inline constexpr int32_t LastHeroId = 10000;

constexpr bool isHeroId(int32_t armyId) {
    return armyId <= LastHeroId;
}

} // namespace velmora
