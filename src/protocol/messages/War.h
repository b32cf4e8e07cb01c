#pragma once

#include "protocol/FightInfo.h"
#include "protocol/messages/Map.h"
#include "protocol/messages/Rewards.h"

#include <algorithm>
#include <array>
#include <type_traits>

// The country war: duels, fog camps, the world boss and the event fights, convoys, the prison and the palace.
// Requests go on the game connection; the pushes of one team come on that team's map connection.

namespace velmora {

/// The kinds of convoy cart.
enum class WagonType : uint8_t { Provision = 0, Weapon = 1, Treasure = 2 };
inline constexpr int WagonTypeCount = 3;
/// The carts that a lord runs in a day and robs in a day, and the robberies that a cart suffers at most.
inline constexpr int ConvoyRunsPerDay = 3, ConvoyRobberiesPerDay = 3, CartRobberies = 2;
/// How long an invitation to escort waits for an answer.
inline constexpr int EscortWaitSeconds = 60;
/// A run pays its owner the copper of his level's convoy row and the first items of its kind's bundle; an escort
/// takes a share of that, and so does a robber, each amount rounded down.
inline constexpr size_t RunItemsPaid = 2;
inline constexpr double EscortShare = 0.4, RobberyShare = 0.2;
/// A robber's share: less the more his level passes the owner's.
constexpr double robberyShare(int ownerLevel, int robberLevel) {
    const double ratio = double(ownerLevel + 10) / std::max(1, robberLevel);
    return std::clamp(ratio, 0.2, 1.0) * RobberyShare;
}

/// What is going on in a city's event fight.
enum class PeaceFight : uint8_t { None = 0, Uprising = 1, DemonStar = 2 };

/// The palace's ranks count from 0; this one and beyond hold no post.
inline constexpr int32_t PalaceRankCount = 101;
/// The first rank of each post from post 1, and one past the last: a rank holds the post of the first bound above it.
inline constexpr std::array<int32_t, 11> PalacePostBounds{0, 1, 2, 3, 4, 5, 13, 21, 37, 69, PalaceRankCount};
/// The post, 1 to 10, of a palace rank; 0 for none (below 0, or from `PalaceRankCount` on).
constexpr int palacePost(int32_t rank) {
    if (rank < 0) return 0;
    for (size_t post = 1; post < PalacePostBounds.size(); ++post)
        if (rank < PalacePostBounds[post]) return int(post);
    return 0;
}

/// The result with which the server refuses an event fight, a palace challenge on a changed ladder and the like.
inline constexpr int32_t WarRefused = 256;

} // namespace velmora

namespace velmora::msg {

/// A fight record as the war's pushes and replies carry it.
struct WarFight {
    FightInfo record;
    bool operator==(const WarFight&) const = default;
    void fields(auto& io) { io(record); }
};

// Duels

/// Challenges the head of the other queue in the selected team's city.
struct MapPvp {
    static constexpr auto id = PacketDefine_MapPvp_Send;
    using Request = Empty;
    using Reply = ResultOnly;
};

/// Watches the selected team's duel.
struct MapPvpWatch {
    static constexpr auto id = PacketDefine_MapPvpWatchSend;
    using Request = Empty;
    using Reply = ResultOnly;
};

/// A duel begins: the defender, then the challenger, each as a queue entry.
struct MapPvpBeginNotify {
    static constexpr auto id = PacketDefine_MapPvpBeginNotify;
    UnitRow defender;
    UnitRow attacker;
    bool operator==(const MapPvpBeginNotify&) const = default;
    void fields(auto& io) { io(defender, attacker); }
};

struct MapPvpEndNotify {
    static constexpr auto id = PacketDefine_MapPvpEndNotify;
    static constexpr uint8_t Won = 1;
    uint8_t result = 0; ///< `Won`, or lost
    void fields(auto& io) { io(result); }
};

/// A fight of the followed city's battle, or of the boss, for the connection's team.
struct MapFightInfoNotify : WarFight {
    static constexpr auto id = PacketDefine_MapFightInfoNotify;
};

// Fog camps

/// The strength left to a fog zone's army.
struct FogShow {
    static constexpr auto id = PacketDefine_FogShow_Send;
    struct Request {
        uint8_t zone = 0;
        void fields(auto& io) { io(zone); }
    };
    struct Reply {
        int32_t result = 0;
        uint8_t percent = 0;
        void fields(auto& io) { io(result, percent); }
    };
};

/// Fights a fog zone's army with the selected team.
struct FogBegin {
    static constexpr auto id = PacketDefine_FogBegin_Send;
    struct Request {
        uint8_t zone = 0;
        void fields(auto& io) { io(zone); }
    };
    struct Reply {
        int32_t result = 0;
        uint8_t win = 0;
        uint8_t percent = 0; ///< left to the fog army after the fight
        void fields(auto& io) {
            io(result);
            if (result == PacketState::Success) io(win, percent);
        }
    };
};

struct FogFightInfoNotify : WarFight {
    static constexpr auto id = PacketDefine_FogFightInfoNotify;
};

// The world boss and the event fights

struct BossShow {
    static constexpr auto id = PacketDefine_BossShow_Send;
    using Request = Empty;
    struct Reply {
        int32_t result = 0;
        uint8_t buff = 0; ///< percent of attack
        uint8_t teleports = 0;
        int32_t rank = 0; ///< 0 unranked
        uint8_t rewardTaken = 0;
        void fields(auto& io) { io(result, buff, teleports, rank, rewardTaken); }
    };
};

struct BossAttackBuff {
    static constexpr auto id = PacketDefine_BossAttackBuff_Send;
    /// Each rally adds this many percent of attack, up to the whole; its price in gold goes by the percent had.
    static constexpr int Step = 20, Full = 100;
    static constexpr std::array<int32_t, Full / Step> Prices{50, 50, 100, 100, 100};
    /// Refused: the world boss has fallen. A refusal's reply still carries the buff the lord has.
    static constexpr int32_t BossFallen = 256;
    using Request = Empty;
    struct Reply {
        int32_t result = 0;
        uint8_t buff = 0;
        void fields(auto& io) { io(result, buff); }
    };
};

/// One line of the boss's damage ranking, under the lord's army.
struct BossDamageRow {
    int32_t army = 0;
    MapSide side = MapSide::Shu;
    std::string name;
    int32_t damage = 0;
    bool operator==(const BossDamageRow&) const = default;
    void fields(auto& io) { io(army, within(side, 0, MapSideCount - 1), name, damage); }
};

struct BossDmgRank {
    static constexpr auto id = PacketDefine_BossDmgRank_Send;
    using Request = Empty;
    struct Reply {
        int32_t result = 0;
        int32_t rank = 0;
        std::vector<BossDamageRow> rows;
        void fields(auto& io) { io(result, rank, counted<int32_t>(rows)); }
    };
};

/// Claims the rank reward of a dead boss's event.
struct BossRankAward {
    static constexpr auto id = PacketDefine_BossRankAward_Send;
    struct Request {
        int32_t guid = 0; ///< the event's; not sent
        void fields(auto&) {}
    };
    struct Reply {
        int32_t result = 0;
        std::vector<ItemEntry> items;
        void fields(auto& io) {
            io(result);
            if (result == PacketState::Success) io(counted<int32_t>(items));
        }
    };
};

/// Fights an event's army in a city: an uprising, or a demon star.
template <PacketDefine Id>
struct EventBegin {
    static constexpr auto id = Id;
    struct Request {
        int32_t city = 0;
        void fields(auto& io) { io(city); }
    };
    struct Reply {
        int32_t result = 0;
        uint8_t win = 0;
        void fields(auto& io) {
            io(result);
            if (result == PacketState::Success) io(win);
        }
    };
};
using YellowBegin = EventBegin<PacketDefine_YellowBegin_Send>;
using BossStarBegin = EventBegin<BossStarBegin_Send>;

struct PredictionNotify {
    static constexpr auto id = PacketDefine_PredictionNotify;
    uint8_t type = 0;
    int32_t bossId = 0;
    int32_t seconds = 0; ///< until the boss comes
    bool operator==(const PredictionNotify&) const = default;
    void fields(auto& io) { io(type, bossId, seconds); }
};

struct BossStateNotify {
    static constexpr auto id = PacketDefine_BossStateNotify;
    int32_t uid = 0;
    int32_t hp = 0;
    int32_t maxHp = 0;
    bool operator==(const BossStateNotify&) const = default;
    void fields(auto& io) { io(uid, hp, maxHp); }
};

struct BossDmgListNotify {
    static constexpr auto id = PacketDefine_BossDmgListNotify;
    std::vector<BossDamageRow> rows;
    void fields(auto& io) { io(counted<int32_t>(rows)); }
};

struct BossDmgUpdateNotify {
    static constexpr auto id = PacketDefine_BossDmgUpdateNotify;
    BossDamageRow row;
    void fields(auto& io) { io(row); }
};

struct BossFightBeginNotify {
    static constexpr auto id = PacketDefine_BossFightBeginNotify;
    void fields(auto&) {}
};

/// The end of one of the team's boss fights.
struct BossFightEndNotify {
    static constexpr auto id = PacketDefine_BossFightEndNotify;
    int32_t damage = 0;
    uint8_t kind = 0; ///< not 0 when this fight killed the boss
    uint8_t teleports = 0;
    std::vector<ItemEntry> items;
    bool operator==(const BossFightEndNotify&) const = default;
    void fields(auto& io) { io(damage, kind, teleports, counted<int32_t>(items)); }
};

/// The boss is dead, by the hand of this lord.
struct BossDieNotify {
    static constexpr auto id = PacketDefine_BossDieNotify;
    int32_t bossId = 0;
    std::string name;
    uint8_t vip = 0;
    void fields(auto& io) { io(bossId, name, vip); }
};

/// The lord who dealt the boss the most damage.
struct BossMaxDmgNotify {
    static constexpr auto id = velmora::BossMaxDmgNotify;
    int32_t damage = 0;
    std::string name;
    uint8_t vip = 0;
    void fields(auto& io) { io(damage, name, vip); }
};

struct PeaceFightRow {
    int32_t city = 0;
    PeaceFight state = PeaceFight::None;
    bool operator==(const PeaceFightRow&) const = default;
    void fields(auto& io) { io(city, within(state, 0, 2)); }
};

/// The cities in which an event fight runs, in place of those known.
struct PeaceStateFight {
    static constexpr auto id = velmora::PeaceStateFight;
    std::vector<PeaceFightRow> cities;
    void fields(auto& io) { io(counted<int32_t>(cities)); }
};

struct BossStarFightInfo : WarFight {
    static constexpr auto id = velmora::BossStarFightInfo;
};

struct YellowBandFightInfo : WarFight {
    static constexpr auto id = velmora::YellowBandFightInfo;
};

// Convoys

/// Sends a cart along a route, the start city first.
struct RunWagon {
    static constexpr auto id = PacketDefine_RunWagon_Send;
    struct Request {
        WagonType type = WagonType::Provision;
        std::vector<int32_t> route;
        int32_t escort = 0; ///< a lord's id, or 0
        void fields(auto& io) { io(within(type, 0, WagonTypeCount - 1), counted<int32_t>(route), escort); }
    };
    using Reply = ResultOnly;
};

struct RobWagon {
    static constexpr auto id = PacketDefine_RobWagon_Send;
    /// Refused: the robbing team is held in a prison.
    static constexpr int32_t Captive = 256;
    /// Refused: the lord has robbed as often as a day allows.
    static constexpr int32_t RobbedToday = 257;
    /// Refused: the cart has been robbed as often as a cart may be.
    static constexpr int32_t RobbedOut = 258;
    /// Refused: the robbing team has no soldiers left.
    static constexpr int32_t NoSoldiers = 259;
    /// Refused: the robbing team is on the march, or stands in another city than the cart.
    static constexpr int32_t NotBeside = 260;
    struct Request {
        int32_t convoy = 0;
        void fields(auto& io) { io(convoy); }
    };
    struct Reply {
        int32_t result = 0;
        uint8_t win = 0;
        std::vector<ItemEntry> items; ///< only of a won robbery
        void fields(auto& io) {
            io(result, win);
            if (win == 1) io(counted<int32_t>(items));
        }
    };
};

struct WagonEntry {
    int32_t id = 0;
    int32_t type = 0;
    int32_t city = 0;
    int32_t ownerId = 0;
    int16_t level = 0;
    std::string name;
    int32_t times = 0; ///< robbed so far
    int32_t protectId = 0;
    std::string protectName;
    uint8_t canRob = 0;
    bool operator==(const WagonEntry&) const = default;
    void fields(auto& io) {
        io(id, within(type, 0, WagonTypeCount - 1), city, ownerId, level, name, times, protectId, protectName, canRob);
    }
};

/// The carts of one city, or of all for city 0.
template <PacketDefine Id>
struct WagonList {
    static constexpr auto id = Id;
    struct Request {
        int32_t city = 0;
        void fields(auto& io) { io(city); }
    };
    struct Reply {
        int32_t result = 0;
        std::vector<WagonEntry> wagons;
        void fields(auto& io) { io(result, counted<int32_t>(wagons)); }
    };
};
using WagonAllList = WagonList<PacketDefine_WagonAllList_Send>;
using WagonCityList = WagonList<PacketDefine_WagonCityList_Send>;

/// What befell one of the lord's carts, or what he did to another's.
struct WagonRecord {
    enum Action : uint8_t { Robbed = 1, RobFailed = 2, WasRobbed = 3, SetOut = 4, Arrived = 5, Escorted = 6 };
    WagonType type = WagonType::Provision;
    uint8_t action = 0;
    std::string executor;
    int32_t time = 0;
    std::vector<ItemEntry> items;
    bool operator==(const WagonRecord&) const = default;
    void fields(auto& io) { io(within(type, 0, WagonTypeCount - 1), action, executor, time, counted<int32_t>(items)); }
};

struct WagonHistory {
    static constexpr auto id = PacketDefine_WagonHistory_Send;
    using Request = Empty;
    struct Reply {
        int32_t result = 0;
        std::vector<WagonRecord> records;
        void fields(auto& io) { io(result, counted<int32_t>(records)); }
    };
};

struct EscortCandidate {
    int32_t id = 0;
    std::string name;
    uint8_t vip = 0;
    int16_t level = 0;
    uint8_t side = 0;
    int32_t headId = 0;
    int32_t times = 0; ///< escorts done today
    bool operator==(const EscortCandidate&) const = default;
    void fields(auto& io) { io(id, name, vip, level, side, headId, times); }
};

/// The lords whom the lord may invite to escort his cart.
struct ProtectList {
    static constexpr auto id = ProtectList_Send;
    static constexpr int32_t EscortsPerDay = 2;
    using Request = Empty;
    struct Reply {
        int32_t result = 0;
        std::vector<EscortCandidate> candidates;
        void fields(auto& io) { io(result, counted<int32_t>(candidates)); }
    };
};

/// An invited lord has accepted.
struct ProtectNotify {
    static constexpr auto id = velmora::ProtectNotify;
    int32_t escort = 0;
    std::string name;
    WagonType type = WagonType::Provision;
    bool operator==(const ProtectNotify&) const = default;
    void fields(auto& io) { io(escort, name, within(type, 0, WagonTypeCount - 1)); }
};

struct RobFightInfoNotify : WarFight {
    static constexpr auto id = PacketDefine_RobFightInfoNotify;
};

struct WagonPlace {
    int32_t convoy = 0;
    int32_t city = 0;
    bool operator==(const WagonPlace&) const = default;
    void fields(auto& io) { io(convoy, city); }
};

/// Where every cart on the map stands. Counts only on team 0's connection.
struct WagonListNotify {
    static constexpr auto id = Wagon_List_Notify;
    std::vector<WagonPlace> wagons;
    void fields(auto& io) { io(counted<int32_t>(wagons)); }
};

/// The lord's own cart on the road.
struct WagonNotify {
    static constexpr auto id = PacketDefine_WAGONNotify;
    int32_t convoy = 0;
    WagonType type = WagonType::Provision;
    int32_t from = 0;
    int32_t to = 0;
    int32_t startTime = 0;
    int32_t totalTime = 0;
    int32_t city = 0;
    bool operator==(const WagonNotify&) const = default;
    void fields(auto& io) { io(convoy, within(type, 0, WagonTypeCount - 1), from, to, startTime, totalTime, city); }
};

// The prison

struct Prisoner {
    int32_t army = 0;
    std::string name;
    int16_t level = 0;
    uint8_t vip = 0;
    uint8_t side = 0;
    int32_t appearance = 0;
    int32_t offical = 0;
    int32_t seconds = 0; ///< until release
    bool operator==(const Prisoner&) const = default;
    void fields(auto& io) { io(army, name, level, vip, side, appearance, offical, seconds); }
};

/// The prisoners of one country's prison.
struct PrisonerList {
    static constexpr auto id = PacketDefine_PrisonerList_Send;
    struct Request {
        MapSide side = MapSide::Shu;
        void fields(auto& io) { io(within(side, 0, 2)); }
    };
    struct Reply {
        int32_t result = 0;
        std::vector<Prisoner> prisoners;
        void fields(auto& io) { io(result, counted<int32_t>(prisoners)); }
    };
};

/// Reply of a prison request: its result and the seconds left to the prisoner.
struct PrisonTime {
    int32_t result = 0;
    int32_t seconds = 0;
    void fields(auto& io) {
        io(result);
        // An old server left the seconds out of a refusal; they are then unknown, read as 0.
        if constexpr (std::remove_reference_t<decltype(io)>::reading) {
            if (io.available() == 0) return;
        }
        io(seconds);
    }
};

/// Hits a prisoner with an item from a bag stack.
struct JyHit {
    static constexpr auto id = PacketDefine_JyHit_Send;
    struct Request {
        int32_t army = 0;
        int32_t itemServerId = 0;
        void fields(auto& io) { io(army, itemServerId); }
    };
    using Reply = PrisonTime;
};

/// Buys the selected team out of prison.
struct JyOut {
    static constexpr auto id = PacketDefine_JyOut_Send;
    /// The seconds of the term that one gold buys.
    static constexpr int SecondsPerGold = 10;
    struct Request {
        int32_t money = 0; ///< the gold offered
        void fields(auto& io) { io(money); }
    };
    using Reply = PrisonTime;
};

/// The prison state of the connection's team.
struct PrisonNotify {
    static constexpr auto id = Prison_Notify;
    int32_t seconds = 0; ///< 0 once free
    MapSide captor = MapSide::Shu;
    bool operator==(const PrisonNotify&) const = default;
    void fields(auto& io) { io(seconds, within(captor, 0, MapSideCount - 1)); }
};

// The palace

struct PalaceHolder {
    enum Type : uint8_t { Hall = 1, Court = 2 };
    int32_t id = 0;
    int32_t rank = 0; ///< counted from 0
    uint8_t type = Court;
    uint8_t side = 0;
    uint8_t vip = 0;
    int16_t level = 0;
    int32_t appearance = 0;
    std::string name;
    int32_t score = 0;
    bool operator==(const PalaceHolder&) const = default;
    void fields(auto& io) { io(id, rank, type, side, vip, level, appearance, name, score); }
};

/// The hall and the court: the lord's own rank in each, and the holders.
struct OfficalList {
    static constexpr auto id = PacketDefine_OfficalList_Send;
    using Request = Empty;
    struct Reply {
        int32_t result = 0;
        int32_t hallRank = 0;
        int32_t courtRank = 0;
        std::vector<PalaceHolder> items;
        void fields(auto& io) { io(result, hallRank, courtRank, counted<int32_t>(items)); }
    };
};

/// Holders of one of the lower posts, drawn at random.
struct RandOffical {
    static constexpr auto id = PacketDefine_RandOffical_Send;
    struct Request {
        int32_t post = 0; ///< counted from 0
        void fields(auto& io) { io(post); }
    };
    struct Reply {
        int32_t result = 0;
        std::vector<PalaceHolder> items;
        void fields(auto& io) { io(result, counted<int32_t>(items)); }
    };
};

struct PalaceRankEntry {
    int32_t id = 0;
    int32_t rank = 0;
    int32_t appearance = 0;
    std::string name;
    int32_t score = 0;
    bool operator==(const PalaceRankEntry&) const = default;
    void fields(auto& io) { io(id, rank, appearance, name, score); }
};

struct OfficalRanking {
    static constexpr auto id = PacketDefine_OfficalRanking_Send;
    struct Request {
        MapSide side = MapSide::Shu;
        void fields(auto& io) { io(within(side, 0, 2)); }
    };
    struct Reply {
        int32_t result = 0;
        std::vector<PalaceRankEntry> entries;
        void fields(auto& io) { io(result, counted<int32_t>(entries)); }
    };
};

/// Challenges a rank's holder; 0 for a guard.
struct OfficalChallenge {
    static constexpr auto id = PacketDefine_OfficalChallenge_Send;
    /// A rank without a post is of this grade; a post's grade is its `type`, 1 the highest.
    static constexpr int NoPostGrade = 8;
    /// A lord challenges no grade more than one above his own.
    static constexpr bool mayChallenge(int ownGrade, int grade) { return ownGrade <= grade + 1; }
    /// The challenges of a day: the first ones are free, each later one costs as much again as the one before it.
    static constexpr int FreeChallenges = 5, DailyChallenges = 25, GoldPerChallenge = 5;
    /// The gold of the next challenge, after `used` today.
    static constexpr int price(int used) {
        return used < FreeChallenges ? 0 : (used + 1 - FreeChallenges) * GoldPerChallenge;
    }
    struct Request {
        int32_t playerId = 0;
        int32_t rank = 0;
        void fields(auto& io) { io(playerId, rank); }
    };
    using Reply = ResultOnly;
};

/// Replays a palace report.
struct PlayOffical {
    static constexpr auto id = PacketDefine_PlayOffical_Send;
    static constexpr int32_t ReportGone = 259;
    struct Request {
        int32_t reportId = 0;
        void fields(auto& io) { io(reportId); }
    };
    struct Reply {
        int32_t result = 0;
        FightInfo record;
        void fields(auto& io) {
            io(result);
            if (result == PacketState::Success) io(record);
        }
    };
};

struct PalaceReportEntry {
    int32_t id = 0;
    uint8_t result = 0; ///< 1 won
    std::string name;
    int32_t drop = 0; ///< the rank lost or won
    int32_t time = 0;
    bool operator==(const PalaceReportEntry&) const = default;
    void fields(auto& io) { io(id, result, name, drop, time); }
};

struct HgReportNotify {
    static constexpr auto id = PacketDefine_HgReportNotify;
    std::vector<PalaceReportEntry> reports;
    void fields(auto& io) { io(counted<int32_t>(reports)); }
};

/// The fight of a palace challenge, to be shown.
struct OfficalFightNotify : WarFight {
    static constexpr auto id = PacketDefine_OfficalFight_Send;
};

/// The lord's palace rank.
struct OfficalNotify {
    static constexpr auto id = Offical_Notify;
    int32_t rank = PalaceRankCount;
    void fields(auto& io) { io(rank); }
};

} // namespace velmora::msg
