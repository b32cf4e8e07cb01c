#pragma once

#include "main/GameEvent/EventBus.h"
#include "main/ServerData/MapRecords.h"

#include <cstdint>
#include <optional>
#include <string>

// What the world map's pushes and replies raise once they have changed the models.

namespace velmora {

/// Soldier counts have changed: of one team when `teamid` is given, else of every team that has counts.
struct MapSoldierUpdate {
    int type = 0; ///< 2 when the server sent counts; 0 for a change that names no team
    std::optional<int> teamid;

    bool operator==(const MapSoldierUpdate&) const = default;
};
inline constexpr Event<MapSoldierUpdate> GameEvent_GuoZhan_UpdateMap{"GameEvent_GuoZhan_UpdateMap"};

/// An army or convoy is on the map, standing in `city`.
struct MapPlayerAdded {
    int32_t guid = 0;
    int32_t headId = 0; ///< a convoy's kind
    int32_t city = 0;
    std::string name;
    int vip = 0;
    int side = 0;
    int type = 0;
    int32_t gz = 0;
    int rune = 0;

    bool operator==(const MapPlayerAdded&) const = default;
};
inline constexpr Event<MapPlayerAdded> GameEvent_UIMap_Add_Player{"GameEvent_UIMap_Add_Player"};

/// An army or convoy sets out from `from` to `to`.
struct MapMarch {
    int32_t from = 0;
    int32_t to = 0;
    int32_t guid = 0;
    int type = 0;
    bool isSelf = false; ///< the lord's first team
    std::string name;
    int vip = 0;
    int side = 0;

    bool operator==(const MapMarch&) const = default;
};
inline constexpr Event<MapMarch> GameEvent_UIMap_Move{"GameEvent_UIMap_Move"};

/// The places of all carts have been told afresh.
inline constexpr Event<> GameEvent_CartsPlaced{"GameEvent_CartsPlaced"};

struct MapPlayerRemoved {
    int32_t guid = 0;
    int type = 0;

    bool operator==(const MapPlayerRemoved&) const = default;
};
inline constexpr Event<MapPlayerRemoved> GameEvent_RemovePlayer{"RemovePlayer"};

/// One of the lord's teams stands in a city.
struct MapArrival {
    int32_t city = 0;
    int team = 0; ///< index, 0 to 2

    bool operator==(const MapArrival&) const = default;
};
inline constexpr Event<MapArrival> GameEvent_UIMap_Move_City{"GameEvent_UIMap_Move_City"};

/// A new call to arms, under its id.
struct ConveneCall {
    int32_t guid = 0;

    bool operator==(const ConveneCall&) const = default;
};
inline constexpr Event<ConveneCall> GameEvent_ConveneID{"GameEvent_ConveneID"};

/// The holders and states of cities have changed.
inline constexpr Event<> GameEvent_UIMap_City_Presend{"GameEvent_UIMap_City_Presend"};
/// The queues of the followed city have changed.
inline constexpr Event<> GameEvent_GuoZhan_BattlePlayerList{"GameEvent_GuoZhan_BattlePlayerList"};
/// The map events have changed.
inline constexpr Event<> GameEvent_UIMap_City_Event{"GameEvent_UIMap_City_Event"};
inline constexpr Event<> GameEvent_UIMapAwardUpdate_Succeed{"GameEvent_UIMapAwardUpdate_Succeed"};
/// A borrow or a convene has changed the active team's city battle: time to ask for its brief again.
inline constexpr Event<> GameEvent_UpdateBothInfo{"GameEvent_UpdateBothInfo"};

/// A fight against the boss has ended, with this result (also the war model's `_bossResult`).
inline constexpr Event<BossFightResult> GameEvent_BossFightEnded{"GameEvent_BossFightEnded"};

} // namespace velmora
