#pragma once

#include "protocol/Message.h"

// What the lord does with his heroes and soldiers.

namespace velmora::msg {

/// Puts a unit into the battle line of campaign stages, or takes it out. The new state comes as a push.
struct HeroUse {
    static constexpr auto id = PacketDefine_HeroUse_Send;

    /// Of soldier lines. The number of heroes grows with the lord's level.
    static constexpr int MostInLine = 5;

    struct Request {
        int32_t armyId = 0;
        bool inLine = false;

        void fields(auto& io) { io(armyId, as<uint8_t>(inLine)); }
    };
    using Reply = ResultOnly;
};

/// Makes a hero the figure of a team. That of the first team is also the lord's head.
struct Appearnace {
    static constexpr auto id = PacketDefine_Appearnace_Send;

    struct Request {
        int32_t team = 0; ///< from 0
        int32_t heroId = 0;

        void fields(auto& io) { io(team, heroId); }
    };
    using Reply = ResultOnly;
};

} // namespace velmora::msg
