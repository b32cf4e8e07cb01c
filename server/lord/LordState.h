#pragma once

#include "protocol/PlayerValueType.h"
#include "protocol/messages/Army.h"
#include "server/core/Records.h"

namespace velmora::server {

/// One stack of items, or one piece of equipment.
struct Item {
    int32_t tableId = 0;
    int32_t count = 0;
    uint8_t used = 0;  ///< 1 while worn
    int32_t level = 0; ///< of equipment

    bool operator==(const Item&) const = default;
    void fields(auto& io) { io(tableId, count, used, level); }
};

/// A hero or a soldier line.
struct Unit {
    int32_t level = 1;
    int32_t exp = 0;
    uint8_t inBattleLine = 0;
    std::array<uint32_t, EquipSlotCount> equipment{}; ///< the server ids of the items worn; 0 for none

    bool operator==(const Unit&) const = default;
    void fields(auto& io) { io(level, exp, inBattleLine, equipment); }
};

struct Formation {
    std::vector<msg::FormationSlot> slots;

    bool operator==(const Formation&) const = default;
    void fields(auto& io) { io(msg::counted<int32_t>(slots)); }
};

/// What a lord owns, which his client mirrors. Reach it through `Lord`, so that changes are pushed.
struct LordState {
    static constexpr std::string_view key = "lord";
    /// Read by nearly every request: it stays loaded between them.
    static constexpr bool kept = true;

    std::map<PlayerValueType, int32_t> values; ///< a missing one is 0
    std::map<uint32_t, Item> items;            ///< by server id
    uint32_t lastItemId = 0;
    std::map<int32_t, Unit> units;               ///< by army id
    std::array<Formation, TeamCount> formations; ///< by team index
    std::map<int32_t, int32_t> technologyRows;   ///< the row of the level reached, by `valtype`
    std::array<int32_t, RuneSlotCount> runes{};  ///< the item ids in the war flag; 0 for none

    int32_t value(PlayerValueType type) const {
        const auto found = values.find(type);
        return found == values.end() ? 0 : found->second;
    }

    bool operator==(const LordState&) const = default;
    void fields(auto& io) {
        io(keyed(values), keyed(items), lastItemId, keyed(units), formations, keyed(technologyRows), runes);
    }
};

/// The units in drill, which a lord does not see as values.
struct Drills {
    static constexpr std::string_view key = "drills";

    struct Drill {
        uint8_t kind = 0;
        double endsAt = 0; ///< Unix seconds

        void fields(auto& io) { io(kind, endsAt); }
    };
    std::map<int32_t, Drill> ofUnit; ///< by army id
    /// Not saved: the units whose drill the client hears of when the transaction ends.
    std::set<int32_t> changed;

    void fields(auto& io) { io(keyed(ofUnit)); }
};

/// When the free turns of the tavern and the forge come back, by `CooldownId`.
struct Cooldowns {
    static constexpr std::string_view key = "cooldowns";

    std::map<int16_t, double> readyAt; ///< Unix seconds; a missing one is ready
    /// Not saved: the ones that the client hears of when the transaction ends.
    std::set<int16_t> changed;

    bool ready(int16_t id, int64_t now) const {
        const auto found = readyAt.find(id);
        return found == readyAt.end() || found->second <= double(now);
    }
    void restart(int16_t id, int64_t readyAgain) {
        readyAt[id] = double(readyAgain);
        changed.insert(id);
    }

    void fields(auto& io) { io(keyed(readyAt)); }
};

} // namespace velmora::server
