#pragma once

#include "protocol/Message.h"
#include "protocol/StateCodes.h"

// The lord's heroes, soldier lines and formations.

namespace velmora::msg {

/// Units that the lord no longer owns.
struct SoldierNotify {
    static constexpr auto id = PacketDefine_SoldierNotify;
    std::vector<int32_t> armyIds;
    void fields(auto& io) { io(counted<int32_t>(armyIds)); }
};

/// Values of one unit. The first ones for a unit make it the lord's.
struct SoldierValueNotify {
    static constexpr auto id = PacketDefine_SoldierValueNotify;
    struct Entry {
        SoldierValueType type{};
        int32_t value = 0;
        void fields(auto& io) { io(type, value); }
    };
    int32_t armyId = 0;
    std::vector<Entry> entries;
    void fields(auto& io) { io(armyId, counted<int32_t>(entries)); }
};

/// A hero, the soldiers he leads, and the start tile of their block, counted from 1.
struct FormationSlot {
    int32_t heroId = 0;
    int32_t soldierId = 0;
    int32_t row = 0;
    int32_t column = 0;
    bool operator==(const FormationSlot&) const = default;
    void fields(auto& io) { io(heroId, soldierId, row, column); }
};

struct FormationBlock {
    uint8_t teamIndex = 0;
    std::vector<FormationSlot> slots;
    void fields(auto& io) { io(within(teamIndex, 0, TeamCount - 1), counted<int32_t>(slots)); }
};

struct FormationNotify {
    static constexpr auto id = PacketDefine_FormationNotify;
    std::vector<FormationBlock> blocks;
    void fields(auto& io) { io(counted<int32_t>(blocks)); }
};

struct TrainNotify {
    static constexpr auto id = PacketDefine_TrainNotify;
    struct Entry {
        int32_t armyId = 0;
        int32_t millisecondsLeft = 0; ///< 0 ends the drill
        uint8_t kind = 0;
        void fields(auto& io) { io(armyId, millisecondsLeft, kind); }
    };
    std::vector<Entry> entries;
    void fields(auto& io) { io(counted<int32_t>(entries)); }
};

} // namespace velmora::msg
