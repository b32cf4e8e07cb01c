#pragma once

#include "protocol/Message.h"

namespace velmora::msg {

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
