#pragma once

#include "protocol/FightInfo.h"
#include "protocol/Message.h"

// The rank arena and the reports of its fights.

namespace velmora::msg {

struct ArenaEntry {
    int32_t id = 0;
    int32_t rank = 0;
    uint8_t country = 0; ///< no screen shows it
    uint8_t vip = 0;
    int16_t level = 0;
    int32_t headId = 0;
    std::string name;

    void fields(auto& io) { io(id, rank, country, vip, level, headId, name); }
};

struct ArenaList {
    static constexpr auto id = PacketDefine_ArenaList_Send;
    /// The arena opens to a lord who has cleared this many stages.
    static constexpr int OpeningStage = 10;

    using Request = Empty;
    struct Reply {
        int32_t result = 0;
        int32_t rank = 0;
        uint8_t rewardState = 0;
        std::vector<ArenaEntry> top = {};
        std::vector<ArenaEntry> opponents = {};

        void fields(auto& io) { io(result, rank, rewardState, counted<int32_t>(top), counted<int32_t>(opponents)); }
    };
};

/// Refused when that lord no longer holds that rank.
struct ArenaChallenge {
    static constexpr auto id = PacketDefine_ArenaChallenge_Send;

    /// Stands in for an attempt once the day's are used up.
    static constexpr int32_t ChallengeOrder = 30020;

    struct Request {
        int32_t opponentId = 0;
        int32_t rank = 0;

        void fields(auto& io) { io(opponentId, rank); }
    };
    struct Reply {
        int32_t result = 0;
        int32_t rewardId = 0;
        FightInfo record = {};

        void fields(auto& io) {
            io(result);
            if (result == PacketState::Success) io(rewardId, record);
        }
    };
};

struct ArenaAward {
    static constexpr auto id = PacketDefine_ArenaAward_Send;

    using Request = Empty;
    using Reply = ResultOnly;
};

/// Unlike an `ArenaEntry`, it has the head before the level.
struct RankingRow {
    int32_t id = 0;
    int32_t rank = 0;
    uint8_t country = 0;
    uint8_t vip = 0;
    int32_t headId = 0;
    int16_t level = 0;
    std::string name;
    int32_t power = 0;

    void fields(auto& io) { io(id, rank, country, vip, headId, level, name, power); }
};

struct ArenaRankingList {
    static constexpr auto id = PacketDefine_AppeaRankingList_Send;

    using Request = Empty;
    struct Reply {
        int32_t result = 0;
        std::vector<RankingRow> rows = {};

        void fields(auto& io) { io(result, counted<int32_t>(rows)); }
    };
};

struct ReportEntry {
    int32_t id = 0;
    uint8_t won = 0;
    std::string name; ///< of the other lord
    int32_t drop = 0; ///< the places lost
    int32_t time = 0;

    void fields(auto& io) { io(id, won, name, drop, time); }
};

/// Replaces the lord's reports.
struct ArenaLostNotify {
    static constexpr auto id = PacketDefine_ArenaLostNotify;

    std::vector<ReportEntry> reports;

    void fields(auto& io) { io(counted<int32_t>(reports)); }
};

struct PlayReport {
    static constexpr auto id = PacketDefine_PlayReport_Send;

    struct Request {
        int32_t reportId = 0;

        void fields(auto& io) { io(reportId); }
    };
    struct Reply {
        int32_t result = 0;
        FightInfo record = {};

        void fields(auto& io) {
            io(result);
            if (result == PacketState::Success) io(record);
        }
    };
};

} // namespace velmora::msg
