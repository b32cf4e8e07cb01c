#pragma once

#include "main/Config/rows/ItemAmount.h"

#include <optional>
#include <string>
#include <vector>

// What the world map's pushes leave in the player record and the session record.

namespace velmora {

struct CityState {
    int32_t id = 0;
    uint8_t side = 0;
    uint8_t state = 0; ///< 0 peace, 1 fighting
};

struct PeaceFightState {
    int32_t id = 0;
    uint8_t state = 0; ///< 0 none, 1 against the Yellow Turbans, 2 against the demon star
};

struct MapEvent {
    int32_t guid = 0;
    int32_t type = 0;
    int32_t typeId = 0; ///< the event table's row
    int32_t time = 0;   ///< seconds left at `curtime`
    int32_t cityId = 0;
    uint8_t side = 0;
    int32_t result = 0;
    int64_t curtime = 0;
};

/// A countryman's call to arms.
struct ConveneEntry {
    int32_t id = 0;
    int32_t cityId = 0;
    int64_t start = 0;
    std::string name;
};

/// The supply awards that the list keeps: an award that comes to a full list pushes out the oldest.
inline constexpr size_t MapAwardsKept = 6;

/// A notice of military funds.
struct MapAwardEntry {
    int32_t type = 0;
    int32_t count = 0;
    int32_t state = 0;
    int32_t time = 0;
};

struct BossState {
    int32_t id = 0;
    int32_t hp = 0;
    int32_t maxHp = 0;
};

struct BossPrediction {
    int32_t type = 0;
    int32_t id = 0;
    int32_t time = 0; ///< seconds left at `curTime`
    int64_t curTime = 0;
};

struct BossDamage {
    int32_t playerId = 0;
    uint8_t side = 0;
    std::string name;
    int32_t damage = 0;
};

struct BossFightResult {
    uint8_t kind = 0; ///< not 0 for the killing blow
    int32_t damage = 0;
    std::vector<ItemAmount> rewards;
    int32_t teleportsUsed = 0;
};

struct WarSettlement {
    int32_t kills = 0;
    int32_t attacks = 0;
    int32_t defences = 0;
    int32_t finalBlows = 0;
    int32_t merit = 0;
};

/// What the war result panel shows.
struct UIMapBattleResArgs {
    WarSettlement settlement;
};

/// The lord's own convoy on the road.
struct WagonInfo {
    int32_t id = 0;
    uint8_t type = 0;
    int32_t from = 0;
    int32_t to = 0;
    int32_t startTime = 0;
    int32_t totalTime = 0;
    int32_t city = 0;
    int32_t restTime = 0; ///< seconds left when the push arrived
    /// False for a cart known only from a move push, whose times are unknown.
    bool timed = true;
    std::optional<int> robtimes; ///< as the cart's last move said
};

/// How long the map shows the lord's cart arrived before it is gone.
inline constexpr float CartArrivedSeconds = 5;

/// A cart of a convoy list.
struct WagonEntry {
    int32_t id = 0;
    int type = 0;
    int32_t city = 0;
    int32_t ownerId = 0;
    int level = 0;
    std::string name;
    int32_t times = 0; ///< robbed so far, of two
    int32_t protectid = 0;
    std::string pname;
    bool can_rob = false;

    bool operator==(const WagonEntry&) const = default;
};

/// A line of the lord's convoy history.
struct WagonRecord {
    int type = 0;
    int action = 0;
    std::string executor;
    int32_t time = 0;
    std::vector<ItemAmount> awardItem;

    bool operator==(const WagonRecord&) const = default;
};

/// Who accepted the lord's last invitation to escort.
struct ConvoyEscort {
    int32_t gProtecterId = 0; ///< 0 once the invitation has run out
    std::string gProtecterName;
    int gProtecterType = 0;
};

} // namespace velmora
