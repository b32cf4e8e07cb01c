#pragma once

#include "main/Config/DataConstDefine.h"
#include "protocol/FightInfo.h"
#include "protocol/messages/Map.h"
#include "protocol/messages/War.h"
#include "server/core/World.h"

#include <array>
#include <deque>

// The world map's shared pieces: the land as the tables draw it, the armies on it, the war phase and the pushes.

namespace velmora::server::map {

using namespace PacketState;

inline constexpr int LegSeconds = 6;
inline constexpr int32_t NoPost = PalaceRankCount;

/// The cities and their roads, the fog zones, and the rear bases by country.
struct Land {
    struct City {
        MapSide holder = MapSide::Neutral;
        std::vector<int32_t> roads;
        int zone = 0; ///< the fog zone; 0 for a rear base
    };

    std::map<int32_t, City> cities;
    std::array<int32_t, 3> homes{};
    /// Each country's fog zones in the order they open.
    std::array<std::vector<int>, 3> zoneOrder;

    bool hasRoad(int32_t from, int32_t to) const;
    bool isHome(int32_t city) const { return std::ranges::find(homes, city) != homes.end(); }
    MapSide holder(int32_t city) const;
};

/// A lord's place on the map, kept between his visits.
struct MapLordRecord {
    static constexpr std::string_view key = "map";

    std::array<int32_t, TeamCount> cities{}; ///< 0 for the rear base
    std::array<int32_t, TeamCount> soldiers{};
    msg::FogNotify fog;
    std::vector<msg::AwardRow> awards;         ///< oldest first
    int32_t refillHour = 0;                    ///< the last full hour since the epoch that returned refills
    std::array<int32_t, TeamCount> filledTo{}; ///< the strength of each team's last refill

    void fields(auto& io) { io(cities, soldiers, fog, msg::counted<int32_t>(awards), refillHour, filledTo); }
};

/// One team of a lord, or a bot, on the map.
struct Army {
    ArmyId id;
    bool bot = false;
    std::string name;
    MapSide side = MapSide::Shu;
    int32_t headId = 0;
    uint8_t vip = 0;
    int16_t level = 1;
    int32_t gz = NoPost;
    int16_t rune = 0;

    int32_t city = 0;             ///< where it stands, or where its leg began
    std::optional<int32_t> legTo; ///< the city its leg leads to
    int64_t legStart = 0;
    std::deque<int32_t> route; ///< the cities after the leg's
    int64_t nextBotMove = 0;
    int32_t lastOwnCity = 0;        ///< of a bot: where it goes when a war ends
    bool convenesOnArrival = false; ///< of a bot that marches into an enemy city

    /// The city that it counts as being in: a marcher is where its leg leads.
    int32_t place() const { return legTo.value_or(city); }
    bool marching() const { return legTo.has_value(); }
};

struct MapEventState {
    msg::MapEventRow row;
    int64_t ends = 0;
};

struct Convene {
    int32_t id = 0;
    int32_t issuer = 0;
    MapSide side = MapSide::Shu;
    int32_t city = 0;
    std::string name;
    int64_t start = 0;
};

struct PhaseNow {
    MapPhase phase = MapPhase::Peace;
    int64_t ends = 0; ///< Unix seconds
    bool operator==(const PhaseNow&) const = default;
};

/// A borrowed shadow army: it fights for its side under the name of the lord who borrowed it.
struct ShadowArmy {
    int32_t guid = 0; ///< an entry id of its own, below 0
    msg::UnitRow lord;
};

// The guards of the `CapitalCities` are the capital guard; the `ImperialCity` has guards of its own, and a named hero
// guards each of the `TreasureCities`.
/// The kind of guard that a city's garrison is.
uint8_t garrisonKindOf(int32_t city);

/// The fight under way in a city battle.
struct CityFight {
    msg::UnitRow attacker;
    msg::UnitRow defender;
    FightInfo outcome; ///< as computed
    FightInfo replay;  ///< as sent
    int64_t started = 0;
    int64_t ends = 0;
};

struct CityBattle {
    std::optional<CityFight> fight;
    std::map<int32_t, int32_t> fights;     ///< the fights of each lord's army in it
    std::map<int32_t, int32_t> kills;      ///< the enemy soldiers that each lord's army struck down
    std::map<int32_t, int32_t> finalBlows; ///< the entries that each lord's army beat
    std::map<int32_t, MapSide> settled;    ///< the lords who left the battle and got their settlement, by side
};

/// A duel of a lord's team against an entry of the other queue.
struct Duel {
    int32_t city = 0;
    msg::UnitRow self;
    msg::UnitRow opponent;
    FightInfo record;  ///< as the challenger sees it, his side attacking
    FightInfo outcome; ///< of that record
    bool won = false;
    int64_t begin = 0;
    int64_t watched = 0;
    int64_t length = 0; ///< seconds
};

/// An uprising's or a demon star's fight, which holds its city until it ends.
struct HeldFight {
    PeaceFight fight = PeaceFight::None;
    int64_t ends = 0;
};

/// A team in a country's prison.
struct Prisoner {
    MapSide captor = MapSide::Shu;
    int64_t releaseAt = 0;
    void fields(auto& io) { io(msg::as<uint8_t>(captor), msg::as<double>(releaseAt)); }
};

/// The prisons' teams, lords' and bots', by army; saved, so that a restart keeps every term.
struct PrisonsRecord {
    static constexpr std::string_view key = "prisons";
    std::map<int32_t, Prisoner> prisoners;
    void fields(auto& io) { io(keyed(prisoners)); }
};

/// What the map holds in memory. A restart puts every team in the city that its lord's record names.
struct MapState {
    std::optional<Land> land;
    std::map<int32_t, Army> armies;                                         ///< by army id
    std::map<int32_t, uint8_t> warStates;                                   ///< by city: as last pushed
    std::map<int32_t, std::map<MapSide, std::vector<ShadowArmy>>> borrowed; ///< by city and side
    int32_t nextShadowGuid = 1;
    /// What the followers of each city battle have been told its queues hold.
    std::map<int32_t, std::vector<msg::UnitRow>> toldQueues;
    std::map<int32_t, MapEventState> events; ///< by guid
    int32_t nextEventGuid = 10003;
    std::vector<Convene> convenes;
    int32_t nextConveneId = 1;
    std::map<int32_t, int32_t> followed;      ///< the city whose battle each lord follows
    std::map<int32_t, int> followingTeam;     ///< the team that asked to follow it
    std::map<int32_t, CityBattle> battles;    ///< by city
    std::map<int32_t, int> guardsBeaten;      ///< by city: of its garrison, in this war band
    std::map<int32_t, Duel> duels;            ///< by the challenger's army
    std::map<int32_t, HeldFight> eventFights; ///< by city
    std::set<int32_t> shownArmies;            ///< the lords whose open map has been told of every army
    int64_t lastTick = 0;
    std::optional<MapPhase> announcedPhase;
    std::optional<PhaseNow> forcedPhase; ///< set by the console, until its end
    bool botsPlaced = false;
};

MapState& mapOf(World& world);
const Land& landOf(World& world);

// The war phase

/// The daily war hours of the settings, in local time.
struct WarHours {
    std::vector<std::pair<int, int>> bands; ///< from and to, in hours of the day
    int offset = 0;                         ///< seconds east of UTC
};
WarHours warHoursOf(World& world);
PhaseNow scheduledPhaseAt(const WarHours& hours, int64_t moment);
/// The schedule's phase, unless the console has set one that still runs.
PhaseNow phaseAt(World& world, int64_t moment);
bool atWarTime(World& world);

// Pushes

/// On the map connection of one team of a lord; nowhere while it is closed.
template <msg::PushMessage M>
void pushToTeam(World& world, int32_t uid, int team, const M& message) {
    for (Peer* peer : world.peers.of(uid, Role::Map))
        if (peer->team == team) world.peers.hold(*peer, {M::id, protocol::encode(message)});
}

/// On the lord's first map connection, which carries what is shared.
template <msg::PushMessage M>
void pushToLord(World& world, int32_t uid, const M& message) {
    pushToTeam(world, uid, 0, message);
}

/// The lords whose map is open.
std::vector<int32_t> lordsOnMap(World& world);

template <msg::PushMessage M>
void pushToAll(World& world, const M& message) {
    for (const int32_t uid : lordsOnMap(world))
        pushToLord(world, uid, message);
}

// Armies and cities

Army* armyOf(World& world, ArmyId id);
/// The selected team's army; refuses a team that is not on the map.
Army& selectedArmy(const Call& call);
msg::MoveNotify moveOf(const Army& army, int32_t from, int32_t to);
/// A standing army where it is, as a move to its own city.
msg::MoveNotify standingOf(const Army& army);

/// Whether armies of a side other than the holder's stand in the city, war time or not.
bool cityContested(World& world, int32_t city);
/// Whether armies of a side other than the holder's stand in the city during war time.
bool cityAtWar(World& world, int32_t city);
msg::CityRow cityRowOf(World& world, int32_t city);
/// Pushes the cities whose war state has changed since the last push.
void pushWarChanges(World& world);
msg::VsBrief::Reply briefOf(World& world, int32_t city);
/// The queues of a city battle: its holder's armies and garrison defend, the others attack.
msg::MapUnitPresendNotify queuesOf(World& world, int32_t city);
/// Tells the followers of a city battle what has come into its queues and what has left them since they were last told.
void tellQueueChanges(World& world, int32_t city);
/// The garrison that a city's defence starts each war band with.
int garrisonOf(World& world, int32_t city);
/// The guards of its garrison that a city has left in this band.
int garrisonLeft(World& world, int32_t city);
/// While the world boss lives in its city, no city battle is fought there.
bool bossHoldsCity(World& world, int32_t city);
/// A team of a lord as it fights: its formation, each block holding its share of the team's soldiers;
/// `whole` fights with every soldier of its formation, as a convoy's guard does.
FightSide lordSide(World& world, const Army& army, bool whole = false);
/// What fights for a queue entry.
/// The queue row of a lord's army, as a city battle or a fight of the map lists it.
msg::UnitRow unitOf(const Army& army);
FightSide cityFightSide(World& world, const msg::UnitRow& entry);
/// The level at which a guard of a kind fights, a bot of that level.
int guardLevel(World& world, uint8_t kind);
/// The queue row of a guard, a hero or a lord who defends a city: he shows the level, and the head unless his kind has
/// its own, of the strength that he fights with.
msg::UnitRow guardRow(World& world, uint8_t kind, int32_t guid, std::string name, MapSide side);
/// Takes a beaten entry out of its city's battle: a lord's team goes home empty, or by the settings' chance to the
/// winners' prison.
void removeFromBattle(World& world, int32_t city, const msg::UnitRow& entry, MapSide winner);
/// Puts a team in a country's prison for the settings' term, at home and unable to move.
void imprison(World& world, Army& army, MapSide captor);
bool imprisoned(World& world, ArmyId army);
/// Tells a lord's team the term left in its prison, if it is in one.
void tellPrisonTerm(World& world, ArmyId army);

/// Where an army goes when it leaves a city of another side: a bot to the last city of its own that it stood in, if its
/// side still holds it; a lord's team, or a bot without one, to its rear base.
int32_t retreatOf(World& world, const Army& army);
/// Puts an army in a city at once, as a convene does; `home` for a rear base.
void placeArmy(World& world, Army& army, int32_t city);
/// Saves a lord's team where it stands, and tells its own connection.
void arrive(World& world, Army& army);

/// A team's soldiers at full strength: its formation's heroes lead 40 each.
int32_t fullStrength(World& world, int32_t uid, int team);
/// A lord's team beaten or spent has no soldiers left, which its connection is told at once.
void emptyTeam(World& world, ArmyId army);

/// Sends home every army that stands in a city of another side, and makes peace everywhere.
void endWar(World& world);
/// The supply awards of one of the three daily moments, for every lord.
void grantAwards(World& world, int32_t type, int64_t moment);
/// What every lord on the map is told of the phase: the phase, and the seconds left of it.
msg::MapStateNotify phaseNotice(World& world);

/// Calls the army's countrymen to the city where it stands.
void callConvene(World& world, const Army& army);
/// Bots of the convene's country answer a lord's call, as far as the settings let them.
void answerWithBots(World& world, const Convene& call);

// The war's timed events

/// Tells a lord who comes onto the map what the boss and the war on a country are at.
void tellWarEvents(World& world, int32_t uid);
/// The world boss's coming or its health, to one lord.
void tellBoss(World& world, int32_t uid);
/// Foretells the world boss, who comes so many seconds later.
void foretellBoss(World& world, int seconds);
/// Tells a lord who comes onto the map which cities a fight against an uprising or a demon star holds, none too: a map
/// that comes back forgets the fights that ended while it was away.
void tellEventFights(World& world, int32_t uid);
/// Raises an uprising, or a demon star, in a city or in a free one; gives the city.
int32_t raiseEventFight(World& world, bool demonStar, std::optional<int32_t> city);
/// The imperial guard and the lord of a country at war, who defend its capital after its garrison.
std::vector<msg::UnitRow> siegeDefenders(World& world, int32_t city);
/// Takes a beaten guard or lord out of the war on a country, paying his box to the lord whose army beat him. False for
/// any other entry.
bool siegeEntryBeaten(World& world, int32_t city, const msg::UnitRow& loser, const msg::UnitRow& winner);
/// Whether the war on a country runs, in which nobody convenes.
bool countryWarRuns(World& world);
/// Claims a treasure's or a war's result for the lord. False for another event.
bool claimWarResult(Call& call, const msg::MapEventRow& event);

/// Puts an event of kind 1 or 2 and a row of the event table in a city for the row's duration, as the server's own
/// draw would; refuses a home, a city that has one and what the table lacks. Gives the event's guid.
int32_t putEvent(World& world, int32_t kind, int32_t row, int32_t city);

/// The cities open to a lord: the rear bases and those of the zones he has cleared.
bool isOpenTo(World& world, int32_t uid, int32_t city);

} // namespace velmora::server::map
