#pragma once

#include <array>

// The arguments of the screens that the hubs, the HUD bar and the toolkit lead to.

#include "engine/base/Geometry.h"

#include <optional>

namespace velmora {

struct UIWarriorArgs {
    int selected = 1;                        ///< position in the hero list, from 1
    std::optional<engine::Vec2> offset = {}; ///< the list's scroll, when handed back by the equipment screen
};

struct UIEquipArgs {
    int tab = 1;
    int selected = 1;                        ///< the hero's position in the hero list, from 1
    std::optional<engine::Vec2> offset = {}; ///< the hero list's scroll, handed over from the hero screen
};

struct UITalkArgs {
    int tab = 12; ///< the combined channel
};

struct UIActivityArgs {
    int tab = 0; ///< 0 is the hub's default page
};

/// What the world map's merit query answered.
struct UIFeatsArgs {
    int selfRank = 0; ///< today's place, 0 when unranked
    int lastRank = 0;
    std::array<int, 5> boxStates{}; ///< not 0 once the box is claimed
};

struct UIStoreArgs {
    int tab = 1; ///< 1 items, 2 VIP gifts, 3 other goods
};

struct UIVipArgs {
    bool giftClaimable = false;
    int tab = 1;
};

} // namespace velmora
