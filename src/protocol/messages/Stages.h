#pragma once

#include "protocol/FightInfo.h"
#include "protocol/messages/Rewards.h"

// The campaign. A stage travels as its id, which is its index plus `StageIdBase`.

namespace velmora::msg {

/// Asks to enter a stage.
struct Stage {
    static constexpr auto id = PacketDefine_Stage_Send;

    struct Request {
        int32_t stageId = 0;
        int32_t formation = 0;                 ///< of a boss stage, from 0
        std::vector<FightSide> defenders = {}; ///< a boss stage's one enemy side

        void fields(auto& io) { io(stageId, formation, counted<int32_t>(defenders)); }
    };
    struct Reply {
        int32_t result = PacketState::Success;
        int32_t seed = 0;

        void fields(auto& io) { io(result, seed); }
    };
};

/// Reports how the stage that was entered last has ended.
struct StageEnd {
    static constexpr auto id = PacketDefine_StageEnd_Send;

    struct Request {
        bool won = false;
        bool quit = false; ///< not sent: it only keeps the reply from showing a result

        void fields(auto& io) { io(as<uint8_t>(won)); }
    };
    struct Reply {
        int32_t result = PacketState::Success;
        std::vector<ItemEntry> rewards = {};

        void fields(auto& io) {
            io(result);
            if (result == PacketState::Success) io(counted<int32_t>(rewards));
        }
    };
};

/// Sweeps a cleared stage: its rewards without its battle.
struct StageBatch {
    static constexpr auto id = PacketDefine_StageBatch_Send;

    static constexpr int MaxSweeps = 30;
    static constexpr int OrdersPerSweep = 6;

    struct Request {
        int32_t stageId = 0;
        int sweeps = 0;

        void fields(auto& io) { io(stageId, as<uint8_t>(sweeps)); }
    };
    struct Reply {
        int32_t result = PacketState::Success;
        std::vector<ItemEntry> rewards = {};

        void fields(auto& io) { io(result, counted<int32_t>(rewards)); }
    };
};

/// Claims the box of a cleared stage.
struct StageBox {
    static constexpr auto id = PacketDefine_StageBox_Send;

    struct Request {
        int32_t stageId = 0;

        void fields(auto& io) { io(stageId); }
    };
    using Reply = ResultOnly;
};

} // namespace velmora::msg
