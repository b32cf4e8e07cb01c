#pragma once

#include "main/GameEvent/EventBus.h"

#include <cstdint>
#include <string>
#include <vector>

// What the country war's pushes and replies raise once they have changed the models.

namespace velmora {

/// One side of a duel, as its begin push names it.
struct DuelSide {
    int type = 0; ///< 0 a lord's army, 1 a shadow army
    int32_t id = 0;
    std::string name;
    int vip = 0;
    int side = 0;
    int state = 0;
    int level = 0;
    int32_t headId = 0;

    bool operator==(const DuelSide&) const = default;
};

struct DuelSides {
    DuelSide attack;
    DuelSide defend;

    bool operator==(const DuelSides&) const = default;
};

/// A duel of one of the lord's teams has begun.
inline constexpr Event<DuelSides> GameEvent_UIChallenge_Began{"GameEvent_UIChallenge_Began"};
/// 1 the duel was won, other values lost; 3 a watch was granted.
inline constexpr Event<int> GameEvent_UIChallenge_End{"GameEvent_UIChallenge_End"};
/// The duel banner hands a watched duel's sides to the city battle view.
inline constexpr Event<DuelSides> GameEvent_GuoZhan_DuelSides{"GameEvent_GuoZhan_DuelSides"};

/// The boss's damage list has changed; the list is in the session record.
inline constexpr Event<> GameEvent_Boss_Info{"GameEvent_Boss_Info"};
/// The world boss has fallen: the session record holds it at no health.
inline constexpr Event<> GameEvent_Boss_Fallen{"GameEvent_Boss_Fallen"};

struct BossRankRow {
    int32_t army = 0;
    int side = 0;
    std::string name;
    int32_t damage = 0;

    bool operator==(const BossRankRow&) const = default;
};

struct BossRankList {
    int32_t ownRank = 0; ///< 0 unranked
    std::vector<BossRankRow> rows;

    bool operator==(const BossRankList&) const = default;
};
inline constexpr Event<BossRankList> GameEvent_Boss_Rank{"GameEvent_Boss_Rank"};

/// Someone has accepted the lord's invitation to escort his cart.
inline constexpr Event<> GameEvent_UIRunDart_Protecter{"GameEvent_UIRunDart_Protecter"};
/// The robbing view has closed.
inline constexpr Event<> GameEvent_RobWagon{"RobWagon"};
/// The novice map has taken one of its first two cities: the tutorial may point on.
inline constexpr Event<> GameEvent_NoviceMapGuide{"GameEvent_NoviceMapGuide"};
/// The prison state of a team has changed: the team's number, from 1.
inline constexpr Event<int> GameEvent_JyStateUpdate{"jyStateUpdate"};

} // namespace velmora
