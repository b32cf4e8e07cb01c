#pragma once

#include "protocol/ArmyId.h"
#include "protocol/Message.h"

#include <array>

// The world map: marches, city battles, events, convenes, supply awards and fog. Requests go on the game connection;
// pushes come on the map connections, and those of one team on that team's own.

namespace velmora {

/// The sides of the map: the three countries (numbered as the countries are), the neutrals, the Yellow Turbans and
/// the demon army.
enum class MapSide : uint8_t { Shu = 0, Wei = 1, Wu = 2, Neutral = 3, YellowTurbans = 4, Demons = 5 };
inline constexpr int MapSideCount = 6;

/// How an army leaves its city.
enum class MapMoveType : uint8_t { Go = 0, Dash = 1, Retreat = 2 };

/// What the move push's type says of the marcher.
inline constexpr uint8_t ConvoyMarcher = 9;

/// The war phase.
enum class MapPhase : uint8_t { Peace = 0, War = 1 };

/// An entry of a city battle's queue.
enum class MapUnitState : uint8_t { Waiting = 0, Fighting = 1, Removed = 2 };

/// What an entry of a city battle's queue is (`msg::UnitRow::type`): a lord's army, his shadow, or one of the
/// guards: a city's garrison, a capital's guard, the named hero of a treasure city, the imperial guard, and in the
/// war on a country its sovereign and his royal guard.
namespace armykind {
inline constexpr uint8_t Lord = 0, Shadow = 1, Garrison = 2, CapitalGuard = 3, NamedHero = 5, ImperialGuard = 10,
                         Sovereign = 11, RoyalGuard = 12;
} // namespace armykind

/// A team has as many soldiers as the heroes of its formation lead.
inline constexpr int SoldiersPerHero = 40;

/// The fog zones that a fog push can tell of: bits 1 to 31 of the first word, then bits 0 to 13 of the second.
inline constexpr int FogZoneCount = 45;

} // namespace velmora

namespace velmora::msg {

// Requests

/// Marches the selected team along a route: the cities after its own, in order.
struct MapMove {
    static constexpr auto id = PacketDefine_MapMove_Send;
    struct Request {
        MapMoveType type = MapMoveType::Go;
        std::vector<int32_t> cities;
        void fields(auto& io) { io(within(type, 0, 2), counted<int32_t>(cities)); }
    };
    using Reply = ResultOnly;
};

/// Follows the battle of one city; 0 follows none.
struct MapCitySubscribe {
    static constexpr auto id = PacketDefine_MapCitySubscribe_Send;
    struct Request {
        int32_t city = 0;
        void fields(auto& io) { io(city); }
    };
    using Reply = ResultOnly;
};

/// One side of a city battle and its number of armies.
struct BriefRow {
    MapSide side = MapSide::Shu;
    int16_t count = 0;

    bool operator==(const BriefRow&) const = default;
    void fields(auto& io) { io(within(side, 0, MapSideCount - 1), count); }
};

/// Who fights in a city: both lists are empty while it is at peace.
struct VsBrief {
    static constexpr auto id = PacketDefine_VsBrief_Send;
    struct Request {
        int32_t city = 0;
        void fields(auto& io) { io(city); }
    };
    struct Reply {
        int32_t result = 0;
        std::vector<BriefRow> defenders;
        std::vector<BriefRow> attackers;
        void fields(auto& io) { io(result, counted<int32_t>(defenders), counted<int32_t>(attackers)); }
    };
};

/// Borrows a shadow army for the selected team's city battle.
struct Shadow {
    static constexpr auto id = PacketDefine_Shadow_Send;
    using Request = Empty;
    using Reply = ResultOnly;
};

/// Calls the countrymen to the selected team's city battle.
struct MapConvene {
    static constexpr auto id = PacketDefine_MapConvene_Send;
    /// The gold of the first paid call of a day; each later one costs as much again as the one before it.
    static constexpr int BasePrice = 300;
    /// The calls of a day that a palace rank gives for free: three to the king, one to ranks 1 to 4.
    static constexpr int freeCalls(int rank) {
        if (rank == 0) return 3;
        return rank > 0 && rank <= 4 ? 1 : 0;
    }
    /// The gold of the next call, after `used` calls today.
    static constexpr int price(int used, int rank) {
        const int free = freeCalls(rank);
        return used < free ? 0 : BasePrice + BasePrice * (used - free);
    }
    using Request = Empty;
    using Reply = ResultOnly;
};

/// Answers a call: the selected team goes to its city at once.
struct MapResponseConvent {
    static constexpr auto id = PacketDefine_MapResponseConvent_Send;
    struct Request {
        int32_t conveneId = 0;
        int team = 0; ///< the answering team's index; not sent, since the team select has named it
        void fields(auto& io) { io(conveneId); }
    };
    struct Reply {
        int32_t result = 0;
        int32_t soldiers = 0;
        void fields(auto& io) { io(result, soldiers); }
    };
};

/// Flies the selected team to a city.
struct MapTeleport {
    static constexpr auto id = PacketDefine_MapTeleport_Send;
    /// The gold of each of a lord's flights to the world boss, in turn; there are no more.
    static constexpr std::array<int32_t, 5> Prices{100, 100, 100, 200, 200};
    static constexpr int Most = int(Prices.size());
    /// Refused: the world boss has fallen.
    static constexpr int32_t BossFallen = 256;
    struct Request {
        int32_t city = 0;
        void fields(auto& io) { io(city); }
    };
    using Reply = ResultOnly;
};

/// Hands in a map event in the selected team's city.
struct MapSubmitEvent {
    static constexpr auto id = PacketDefine_MapSubmitEvent_Send;
    struct Request {
        int32_t guid = 0;
        void fields(auto& io) { io(guid); }
    };
    using Reply = ResultOnly;
};

/// Claims a supply award by its place in the list, counted from 0.
struct MapAward {
    static constexpr auto id = PacketDefine_MapAward_Send;
    struct Request {
        int32_t index = 0;
        void fields(auto& io) { io(index); }
    };
    using Reply = ResultOnly;
};

/// The merit boxes and the lord's place in the merit ranking.
struct MexpOpen {
    static constexpr auto id = PacketDefine_MexpOpen_Send;
    static constexpr int BoxCount = 5;
    /// Box i opens at `BoxShares[i - 1]` percent of the day's merit cap.
    static constexpr std::array<int, BoxCount> BoxShares{5, 25, 45, 70, 100};
    using Request = Empty;
    struct Reply {
        int32_t result = 0;
        int32_t place = 0;
        int32_t lastPlace = 0;
        int32_t boxes = 0; ///< bit i - 1 is set once box i is claimed
        void fields(auto& io) { io(result, place, lastPlace, boxes); }
    };
};

/// Holds its id; nothing sends it.
struct SosQuest {
    static constexpr auto id = SosQuest_Send;
    struct Request {
        int32_t city = 0;
        uint8_t kind = 0;
        void fields(auto& io) { io(city, kind); }
    };
    using Reply = ResultOnly;
};

/// Holds its id; nothing sends it.
struct QueryCorps {
    static constexpr auto id = PacketDefine_QueryCorps_Send;
    using Request = Empty;
    struct Row {
        int32_t heroId = 0;
        int32_t heroAttack = 0;
        int32_t heroAttackSpeed = 0;
        int32_t heroHpMax = 0;
        int32_t heroHp = 0;
        int32_t soldierId = 0;
        int32_t soldierAttack = 0;
        int32_t soldierAttackSpeed = 0;
        int32_t soldierHp = 0;
        uint8_t soldierCount = 0;
        int32_t soldierX = 0;
        int32_t soldierY = 0;
        void fields(auto& io) {
            io(heroId, heroAttack, heroAttackSpeed, heroHpMax, heroHp, soldierId, soldierAttack, soldierAttackSpeed,
               soldierHp, soldierCount, soldierX, soldierY);
        }
    };
    struct Reply {
        int32_t result = 0;
        int32_t playerId = 0;
        int32_t vip = 0;
        std::string name;
        int32_t level = 0;
        uint8_t side = 0;
        int32_t headId = 0;
        std::vector<Row> rows;
        void fields(auto& io) { io(result, playerId, vip, name, level, side, headId, counted<int32_t>(rows)); }
    };
};

// Cities, armies and marches

struct CityRow {
    int32_t city = 0;
    MapSide side = MapSide::Shu;
    uint8_t state = 0; ///< 1 while at war
    bool operator==(const CityRow&) const = default;
    void fields(auto& io) { io(city, within(side, 0, MapSideCount - 1), within(state, 0, 1)); }
};

/// Who holds the cities, and which are at war.
struct MapCityPresendNotify {
    static constexpr auto id = PacketDefine_MapCityPresendNotify;
    std::vector<CityRow> cities;
    void fields(auto& io) { io(counted<int32_t>(cities)); }
};

/// The team of the connection stands in a city.
struct MapCityEnterNotify {
    static constexpr auto id = PacketDefine_MapCityEnterNotify;
    int32_t city = 0;
    void fields(auto& io) { io(city); }
};

struct MapCityLeaveNotify {
    static constexpr auto id = PacketDefine_MapCityLeaveNotify;
    int32_t city = 0;
    void fields(auto& io) { io(city); }
};

/// An army or a convoy sets out on one road.
struct MoveNotify {
    static constexpr auto id = PacketDefine_MoveNotify;
    /// The speed of every march, a hundred times the steps of a leg.
    static constexpr int32_t MarchSpeed = 6000;
    int32_t army = 0; ///< an `ArmyId`, or a convoy's id
    std::string name;
    int32_t from = 0;
    int32_t to = 0;
    uint8_t vip = 0; ///< of a convoy: how often it has been robbed
    MapSide side = MapSide::Shu;
    int32_t speed = 0;
    int32_t headId = 0; ///< of a convoy: its kind
    uint8_t type = 0;   ///< `ConvoyMarcher`, or an army
    int32_t gz = 0;     ///< the owner's palace rank
    int16_t rune = 0;   ///< the owner's lowest rune level
    bool operator==(const MoveNotify&) const = default;
    void fields(auto& io) {
        io(army, name, from, to, vip, within(side, 0, MapSideCount - 1), speed, headId, type, gz, rune);
    }
};

/// An army or a convoy leaves the map.
struct MapRemoveNotify {
    static constexpr auto id = PacketDefine_MapRemoveNotify;
    int32_t army = 0;
    uint8_t type = 0;
    void fields(auto& io) { io(army, type); }
};

struct SosUpdateNotify {
    static constexpr auto id = velmora::SosUpdateNotify;
    int32_t city = 0;
    uint8_t type = 0;
    void fields(auto& io) { io(city, type); }
};

/// The war phase, and the seconds left of it.
struct MapStateNotify {
    static constexpr auto id = PacketDefine_MapStateNotify;
    MapPhase state = MapPhase::Peace;
    int32_t seconds = 0;
    bool operator==(const MapStateNotify&) const = default;
    void fields(auto& io) { io(within(state, 0, 1), seconds); }
};

/// An entry of a city battle's queue.
struct UnitRow {
    uint8_t type = 0; ///< an `armykind`
    int32_t guid = 0; ///< a lord's `ArmyId`, or the server's id of the entry
    std::string name;
    uint8_t vip = 0;
    MapSide side = MapSide::Shu;
    MapUnitState state = MapUnitState::Waiting;
    int16_t level = 0;
    int32_t headId = 0;
    bool operator==(const UnitRow&) const = default;
    void fields(auto& io) {
        io(type, guid, name, vip, within(side, 0, MapSideCount - 1), within(state, 0, 2), level, headId);
    }
};

/// The queues of the followed city.
struct MapUnitPresendNotify {
    static constexpr auto id = PacketDefine_MapUnitPresendNotify;
    std::vector<UnitRow> defenders;
    std::vector<UnitRow> attackers;
    void fields(auto& io) { io(counted<int32_t>(defenders), counted<int32_t>(attackers)); }
};

struct UnitStateRow {
    uint8_t kind = 0;
    int32_t guid = 0;
    MapUnitState state = MapUnitState::Waiting;
    bool operator==(const UnitStateRow&) const = default;
    void fields(auto& io) { io(kind, guid, within(state, 0, 2)); }
};

struct MapUnitStateNotify {
    static constexpr auto id = PacketDefine_MapUnitStateNotify;
    std::vector<UnitStateRow> rows;
    void fields(auto& io) { io(counted<int32_t>(rows)); }
};

/// The soldiers of the connection's team.
struct PeopleNotify {
    static constexpr auto id = PacketDefine_PeopleNotify;
    int32_t current = 0;
    int32_t total = 0;
    bool operator==(const PeopleNotify&) const = default;
    void fields(auto& io) { io(current, total); }
};

// Events, convenes, awards and settlements

struct MapEventRow {
    int32_t guid = 0;
    int32_t type = 0;   ///< 1 may be handed in at peace, 2 only at war
    int32_t typeId = 0; ///< the row of the event table
    int32_t time = 0;   ///< seconds left
    int32_t cityId = 0;
    MapSide side = MapSide::Shu;
    int32_t result = 0;
    bool operator==(const MapEventRow&) const = default;
    void fields(auto& io) { io(guid, type, typeId, time, cityId, within(side, 0, MapSideCount - 1), result); }
};

/// All the events of the map, in place of those known.
struct MapEventNotify {
    static constexpr auto id = PacketDefine_MapEventNotify;
    std::vector<MapEventRow> events;
    void fields(auto& io) { io(counted<int32_t>(events)); }
};

struct MapAddEventNotify {
    static constexpr auto id = PacketDefine_MapAddEventNotify;
    MapEventRow event;
    void fields(auto& io) { io(event); }
};

struct MapEventDelNotify {
    static constexpr auto id = PacketDefine_MapEventDelNotify;
    int32_t guid = 0;
    void fields(auto& io) { io(guid); }
};

/// A countryman calls to arms.
struct MapConveneNotify {
    static constexpr auto id = PacketDefine_MapConveneNotify;
    /// How long a call stands, from the moment it is made.
    static constexpr int LifetimeSeconds = 300;
    int32_t conveneId = 0;
    int32_t issuer = 0;
    int32_t city = 0;
    std::string name;
    void fields(auto& io) { io(conveneId, issuer, city, name); }
};

struct AwardRow {
    int32_t type = 0;  ///< 1 the 11 o'clock award, 2 the 15 o'clock one, other values the 21 o'clock one
    int32_t count = 0; ///< the cities that the country held
    int32_t state = 0; ///< 1 once claimed
    int32_t time = 0;
    bool operator==(const AwardRow&) const = default;
    void fields(auto& io) { io(type, count, state, time); }
};

/// Supply awards to add to the list. Counts only on team 0's connection.
struct MapAwardNotify {
    static constexpr auto id = PacketDefine_MapAwardNotify;
    std::vector<AwardRow> awards;
    void fields(auto& io) { io(counted<int32_t>(awards)); }
};

/// The country lords still alive in a destroy-country war.
struct DestroyCountryNotify {
    static constexpr auto id = PacketDefine_DestroyCountryNotify;
    std::vector<int32_t> lords;
    void fields(auto& io) { io(counted<int32_t>(lords)); }
};

/// The lord's part in a finished city battle.
struct MapFightSettlementNotify {
    static constexpr auto id = PacketDefine_MapFightSettlementNotify;
    int32_t kills = 0;
    int32_t attacks = 0;
    int32_t defences = 0;
    int32_t finalBlows = 0;
    int32_t merit = 0; ///< in hundredths
    void fields(auto& io) { io(kills, attacks, defences, finalBlows, merit); }
};

/// The fog zones that the lord has cleared, as bits.
struct FogNotify {
    static constexpr auto id = PacketDefine_FogNotify;
    uint32_t low = 0;  ///< bit z for zone z, 1 to 31
    uint32_t high = 0; ///< bit z - 32 for zone z, 32 to 45

    static FogNotify of(const std::vector<int>& zones);
    bool cleared(int zone) const;

    void fields(auto& io) { io(low, high); }
};

inline FogNotify FogNotify::of(const std::vector<int>& zones) {
    FogNotify bits;
    for (const int zone : zones) {
        if (zone >= 1 && zone <= 31) bits.low |= 1u << zone;
        if (zone >= 32 && zone <= FogZoneCount) bits.high |= 1u << (zone - 32);
    }
    return bits;
}

inline bool FogNotify::cleared(int zone) const {
    if (zone >= 1 && zone <= 31) return (low >> zone & 1) != 0;
    if (zone >= 32 && zone <= FogZoneCount) return (high >> (zone - 32) & 1) != 0;
    return false;
}

} // namespace velmora::msg
