/*
 * Keeps the map's timed events and settles the fights over them. Once a second, tick adds or
 * clears events by war and peace, lets the bots try one, and frees cities whose fight has run its
 * time. A lord's fight is decided in full inside begin, yet its city stays in the shared
 * eventFights until the replay's length has passed. Events and held cities are separate maps in
 * MapState, so an event can be gone while its city is still held. Changes to either are pushed to
 * everyone.
 */
#include "engine/base/Random.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/fight/RecordFight.h"
#include "protocol/messages/War.h"
#include "server/arena/Contenders.h"
#include "server/features/SettledFights.h"
#include "server/features/map/Map.h"
#include "server/lord/Lord.h"

#include <cmath>

// Uprisings and demon stars: in war time they rise in cities of the map and are gone at peace. A team in the city
// fights the event's army; while it fights, the city holds no other such fight. A win ends the event and pays.

namespace velmora::server::map {
namespace {

/// The kinds of event, and their rows of the event table.
constexpr int32_t UprisingKind = MapEventRow::Uprising, DemonStarKind = MapEventRow::DemonStar;
/// The arena bot whose strength an event's army has.
constexpr int32_t UprisingSeat = 40, DemonStarSeat = 20;

// What the two kinds differ in, so that raise, begin and tick need one path for both.
struct EventKind {
    int32_t kind;
    int32_t row; ///< of the event table
    PeaceFight fight;
    // Added to FirstBotId to find the contender: seat 40 means the bot with id FirstBotId + 40.
    int32_t seat;
    const char* count; ///< the setting that says how many there are in war time
};
constexpr EventKind Uprising{UprisingKind, MapEventRow::UprisingRow, PeaceFight::Uprising, UprisingSeat, "uprisings"};
constexpr EventKind DemonStar{DemonStarKind, MapEventRow::DemonStarRow, PeaceFight::DemonStar, DemonStarSeat,
                              "demonStars"};

// The full list of held cities, not a change to it; an empty list tells the map that no fight is
// left.
msg::PeaceStateFight peaceStates(const MapState& map) {
    msg::PeaceStateFight push;
    for (const auto& [city, held] : map.eventFights)
        push.cities.push_back({city, held.fight});
    return push;
}

// Puts one event into the given city, or into a random open one, and returns the city. Returns 0
// when no city was asked for and none is open.
int32_t raise(World& world, const EventKind& kind, std::optional<int32_t> at = {}) {
    MapState& map = mapOf(world);
    std::vector<int32_t> open;
    std::set<int32_t> taken;
    // An event of either kind blocks the city, so a city never gets a second one from here.
    for (const auto& [guid, event] : map.events)
        taken.insert(event.row.cityId);
    for (const auto& [city, info] : map.land->cities)
        if (!map.land->isHome(city) && !taken.contains(city)) open.push_back(city);
    const EventRow* row = installedTables()._eventDataManager.find(kind.row);
    require(row != nullptr, GX_EPARAM, "the event table has no row {}", kind.row);
    // This comes before the test for an empty list, so a city that was asked for and is not open
    // is refused rather than answered with 0.
    require(!at || std::ranges::count(open, *at) > 0, GX_EDUP, "city {} holds an event or a base", at.value_or(0));
    if (open.empty()) return 0;
    const int32_t city = at ? *at : world.rng.pick(open);
    const msg::MapEventRow event{.guid = map.nextEventGuid++,
                                 .type = kind.kind,
                                 .typeId = kind.row,
                                 .time = row->duration,
                                 .cityId = city,
                                 .side = kind.kind == UprisingKind ? MapSide::YellowTurbans : MapSide::Demons};
    map.events[event.guid] = {event, world.now() + row->duration};
    pushToAll(world, msg::MapAddEventNotify{event});
    return city;
}

/// Now and then a bot lord's army fights an uprising or a demon star in a city where none is fought, and ends it when
/// it wins.
void botsFight(World& world) {
    MapState& map = mapOf(world);
    const int every = int(world.settings.section("war").integerOr("botEventSeconds", 0));
    // With a setting of 30 the bots act in seconds whose time divides by 30; zero, a negative or a
    // missing setting turns them off.
    if (every <= 0 || world.now() % every != 0) return;
    std::vector<const MapEventState*> open;
    for (const auto& [guid, event] : map.events)
        if ((event.row.type == UprisingKind || event.row.type == DemonStarKind) &&
            !map.eventFights.contains(event.row.cityId))
            open.push_back(&event);
    std::vector<const Army*> bots;
    for (const auto& [id, army] : map.armies)
        if (army.bot) bots.push_back(&army);
    if (open.empty() || bots.empty()) return;
    // Chance of their own, so that the bots' fights leave the world's draws as they were.
    engine::Random chance{uint64_t(world.now())};
    // A copy, because the row is still read after its event is erased below.
    const msg::MapEventRow event = chance.pick(open)->row;
    const Army& bot = *chance.pick(bots);
    const EventKind& kind = event.type == UprisingKind ? Uprising : DemonStar;
    const FightSide enemy = leaderless(contender(world, server::FirstBotId + kind.seat).side, int(event.side));
    FightInfo record{cityFightSide(world, {.guid = bot.id.value, .name = bot.name, .side = bot.side}), enemy};
    record.seed = chance.between(1, INT32_MAX);
    const FightInfo outcome =
        fight::CalculateFightInfo(installedTables(), protocol::decode<FightInfo>(protocol::encode(record)));
    // A lost bot fight leaves no trace: the event stays, and the bot's army is not changed. A
    // bot's fight never holds the city either.
    if (outcome.result != FightInfo::AttackerWon) return;
    map.events.erase(event.guid);
    pushToAll(world, msg::MapEventDelNotify{event.guid});
    world.log("bot {} ends the event in city {}", bot.name, event.cityId);
}

void tick(World& world) {
    MapState& map = mapOf(world);
    const bool war = atWarTime(world);
    for (const EventKind& kind : {Uprising, DemonStar}) {
        // The ids are gathered first, since erasing from map.events while walking it would break
        // the loop.
        std::vector<int32_t> of;
        for (const auto& [guid, event] : map.events)
            if (event.row.type == kind.kind) of.push_back(guid);
        if (!war) {
            for (const int32_t guid : of) {
                map.events.erase(guid);
                // Fights already running are not cut short by peace; their cities are freed below
                // when their time is up.
                pushToAll(world, msg::MapEventDelNotify{guid});
            }
        } else if (int(of.size()) < world.settings.section("war").integerOr(kind.count, 0) &&
                   !lordsOnMap(world).empty()) {
            // One event of a kind at most is added each second, so with a setting of 3 and none on
            // the map it takes three ticks to fill up.
            raise(world, kind);
        }
    }
    if (war) botsFight(world);
    const size_t held = map.eventFights.size();
    std::erase_if(map.eventFights, [&](const auto& entry) { return world.now() >= entry.second.ends; });
    // Entries are only removed here, so a changed size is enough to tell that the list must be
    // sent again.
    if (map.eventFights.size() != held) pushToAll(world, peaceStates(map));
}

/// Every refusal of an event fight carries the one code that the map knows for it.
msg::YellowBegin::Reply begin(Call& call, int32_t city, const EventKind& kind) {
    World& world = call.world;
    MapState& map = mapOf(world);
    // Kind and city must both match: asking for a demon star where an uprising stands is refused.
    const auto event = std::ranges::find_if(map.events, [&](const auto& entry) {
        return entry.second.row.type == kind.kind && entry.second.row.cityId == city;
    });
    require(event != map.events.end(), WarRefused, "no event of kind {} in city {}", kind.kind, city);
    require(!map.eventFights.contains(city), WarRefused, "city {} holds a fight already", city);
    Army& army = selectedArmy(call);
    require(!army.marching() && army.city == city, WarRefused, "army {} is not in city {}", army.id.value, city);
    // A reference into the lord's record, so setting it to zero after a defeat changes the stored
    // army.
    auto& soldiers = call.record<MapLordRecord>().soldiers.at(size_t(call.team));
    require(soldiers > 0, WarRefused, "army {} has no soldiers", army.id.value);

    const msg::UnitRow self = unitOf(army);
    const FightSide enemy =
        leaderless(contender(world, server::FirstBotId + kind.seat).side, int(event->second.row.side));
    FightInfo record{cityFightSide(world, self), enemy};
    record.seed = world.rng.between(1, INT32_MAX);
    // The fight is calculated from the record as it comes back from the wire format, so nothing
    // the format drops can affect the result.
    record = protocol::decode<FightInfo>(protocol::encode(record));
    const FightInfo outcome = fight::CalculateFightInfo(installedTables(), record);
    const FightInfo replay = fight::replayOf(record, outcome);
    noteSettledFight(world, replay);
    if (kind.kind == UprisingKind)
        pushToTeam(world, call.uid, call.team, msg::YellowBandFightInfo{{replay}});
    else
        pushToTeam(world, call.uid, call.team, msg::BossStarFightInfo{{replay}});

    // Whole seconds, rounded up and at least one: a time of 12300 gives 13, and a time of 0 gives
    // 1.
    const int64_t length = std::max<int64_t>(1, int64_t(std::ceil(outcome.time / 1000.0)));
    // Set for a win and a loss alike, and it outlasts a beaten event, so a new one rising in this
    // city cannot be fought before then.
    map.eventFights[city] = {kind.fight, world.now() + length};
    pushToAll(world, peaceStates(map));

    const bool won = outcome.result == FightInfo::AttackerWon;
    if (won) {
        // Copied, since the erase below makes the iterator invalid while the guid is still needed
        // for the push.
        const msg::MapEventRow row = event->second.row;
        const TableDataManager& tables = installedTables();
        Lord lord(call);
        for (const ItemAmount amount :
             tables._EventawardDataManager.at(tables._eventDataManager.at(row.typeId).awardid).items())
            lord.grant(amount);
        map.events.erase(row.guid);
        pushToAll(world, msg::MapEventDelNotify{row.guid});
    } else {
        // A defeat costs the team all its soldiers, and begin refuses it until it has some again.
        soldiers = 0;
        pushToTeam(world, call.uid, call.team, msg::PeopleNotify{0, fullStrength(world, call.uid, call.team)});
    }
    world.log("army {} {} the event in city {}", army.id.value, won ? "ends" : "fails at", city);
    return {.win = uint8_t(won ? 1 : 0)};
}

} // namespace

// Gives a single lord the current list, which is otherwise pushed only when it changes.
void tellEventFights(World& world, int32_t uid) {
    pushToLord(world, uid, peaceStates(mapOf(world)));
}

int32_t raiseEventFight(World& world, bool demonStar, std::optional<int32_t> city) {
    return raise(world, demonStar ? DemonStar : Uprising, city);
}

void installEventFights(World& world) {
    world.handle<msg::YellowBegin>(
        [](Call& call, const msg::YellowBegin::Request& request) { return begin(call, request.city, Uprising); });
    // The demon star has a reply type of its own, so the shared result is copied over field by
    // field.
    world.handle<msg::BossStarBegin>([](Call& call, const msg::BossStarBegin::Request& request) {
        const auto reply = begin(call, request.city, DemonStar);
        return msg::BossStarBegin::Reply{.result = reply.result, .win = reply.win};
    });
    world.hooks.secondPassed.add(tick);
}

} // namespace velmora::server::map
