#pragma once

#include "protocol/Message.h"

// The strongest lords of the server, and what they field.

namespace velmora::msg {

/// The ranks asked for, from 1 and inclusive.
struct RankRange {
    int16_t first = 1;
    int16_t last = 0;

    void fields(auto& io) { io(first, last); }
};

struct RankedLord {
    int32_t uid = 0;
    uint8_t country = 0;
    uint8_t vip = 0;
    int32_t headId = 0;
    std::string name;
};

/// The composite ranking: the lord's heroes of quality 6 or more, of 5 and of 4.
struct SoldierRankingList {
    static constexpr auto id = PacketDefine_SoldierRankingList_Send;

    struct Row : RankedLord {
        std::vector<int16_t> values;

        void fields(auto& io) { io(uid, country, vip, headId, name, counted<int32_t>(values)); }
    };
    using Request = RankRange;
    struct Reply {
        int32_t result = 0;
        int32_t ownRank = 0; ///< 0 when unranked
        std::vector<Row> rows = {};

        void fields(auto& io) { io(result, ownRank, counted<int32_t>(rows)); }
    };
};

/// The ranking by power.
struct ScoreRankingList {
    static constexpr auto id = PacketDefine_ScoreRankingList_Send;

    struct Row : RankedLord {
        int32_t power = 0;

        void fields(auto& io) { io(uid, country, vip, headId, name, power); }
    };
    using Request = RankRange;
    struct Reply {
        int32_t result = 0;
        int32_t ownRank = 0; ///< 0 when unranked
        std::vector<Row> rows = {};

        void fields(auto& io) { io(result, ownRank, counted<int32_t>(rows)); }
    };
};

/// The heroes and soldier lines of a ranked lord.
struct PlayerSoldierInfo {
    static constexpr auto id = PacketDefine_PlayerSoldierInfo_Send;

    struct Unit {
        int32_t armyId = 0;
        int16_t level = 0;

        bool operator==(const Unit&) const = default;
        void fields(auto& io) { io(armyId, level); }
    };
    struct Request {
        int32_t uid = 0;

        void fields(auto& io) { io(uid); }
    };
    struct Reply {
        int32_t result = 0;
        std::vector<Unit> units = {};

        void fields(auto& io) { io(result, counted<int32_t>(units)); }
    };
};

} // namespace velmora::msg
