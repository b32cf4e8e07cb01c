/*
 * Runs the war's timed events from a tick each second, which first ends what has run out and then
 * begins what the schedule calls for. The running treasure hour, the running siege and the claims
 * live in WarEvents, while the rows that clients see live in the map's events and are announced as
 * they come and go. An ended event is replaced by a result row, from which claimWarResult pays a
 * winning lord once. During a siege, siegeDefenders supplies the city's extra defenders and
 * siegeEntryBeaten records their losses, which decide the result.
 */
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "server/features/Broadcasts.h"
#include "server/features/map/Map.h"
#include "server/lord/Lord.h"

#include <cctype>

// The war's timed events by the schedule of its bands: the world boss in the first two, in the third the treasure
// cities, or on Saturday the war on the strongest country, whose capital its imperial guard and its lord defend.
// The console starts each of them at once.

namespace velmora::server::map {
namespace {

constexpr int Hour = 60 * 60;
constexpr int32_t TreasureKind = MapEventRow::Treasure, SiegeKind = MapEventRow::CountryWar;
// Each result number serves as the row's type, as its typeId and as its key in the event table.
constexpr int32_t TreasureResult = MapEventRow::TreasureResult, SiegeResult = MapEventRow::CountryWarResult;
/// The character ids of the three countries' lords.
constexpr int32_t FirstLord = FirstLordCharacter;
constexpr uint8_t DefendersWon = 21, AttackersWon = 22, LordKilled = 24;
constexpr int ForetoldSeconds = 60;

struct Treasure {
    std::vector<std::pair<int32_t, int32_t>> events; ///< guid and city
    int64_t ends = 0;
};

// Only lordAlive decides who wins; the guards left do not count. It speaks of the defending lord
// alone, while lordsAlive is the set told to clients, so both must change together when he falls.
struct Siege {
    MapSide defender = MapSide::Shu;
    int32_t city = 0;
    int32_t guid = 0;
    int64_t ends = 0;
    int guardsLeft = 0;
    bool lordAlive = true;
    std::set<MapSide> lordsAlive{MapSide::Shu, MapSide::Wei, MapSide::Wu};
};

/// A result's claims: once for each lord.
struct Claims {
    // By the guid of the result, the uids of the lords who have claimed it.
    std::map<int32_t, std::set<int32_t>> byGuid;
};

struct WarEvents {
    std::optional<Treasure> treasure;
    std::optional<Siege> siege;
    Claims claims;
    int64_t lastStart = 0; ///< the start of the last activity hour that the schedule began
};

WarEvents& eventsOf(World& world) {
    return world.state<WarEvents>();
}

// The fallback serves both for a row that the table lacks and for one without a positive duration.
int64_t durationOf(int32_t row, int64_t fallback) {
    const EventRow* event = installedTables()._eventDataManager.find(row);
    return event && event->duration > 0 ? event->duration : fallback;
}

// Any guid in the given row is overwritten. The caller must keep the returned one to drop the
// event later.
int32_t addEvent(World& world, msg::MapEventRow row) {
    MapState& map = mapOf(world);
    row.guid = map.nextEventGuid++;
    map.events[row.guid] = {row, world.now() + row.time};
    pushToAll(world, msg::MapAddEventNotify{row});
    return row.guid;
}

// Clients are told only if the event was still there, so dropping one that is already gone does
// nothing.
void dropEvent(World& world, int32_t guid) {
    if (mapOf(world).events.erase(guid)) pushToAll(world, msg::MapEventDelNotify{guid});
}

// The treasure cities

void startTreasure(World& world, int64_t ends) {
    WarEvents& events = eventsOf(world);
    // A second start is ignored without an error; the console checks beforehand so that it can
    // report one.
    if (events.treasure) return;
    std::vector<int32_t> cities(TreasureCities.begin(), TreasureCities.end());
    const Land& land = landOf(world);
    std::erase_if(cities, [&](int32_t city) { return !land.cities.contains(city); });
    Treasure treasure{.ends = ends};
    for (int pick = 0; pick < 2 && !cities.empty(); ++pick) {
        const int32_t city = world.rng.pick(cities);
        // Taking the city out keeps the second pick different from the first. With a single city
        // left to choose from, only one event is put.
        std::erase(cities, city);
        const int32_t guid = addEvent(world, {.type = TreasureKind,
                                              .typeId = MapEventRow::TreasureRow,
                                              .time = int32_t(ends - world.now()),
                                              .cityId = city,
                                              .side = land.holder(city)});
        treasure.events.emplace_back(guid, city);
    }
    events.treasure = treasure;
    world.log("the treasure hour begins in {} cities", treasure.events.size());
}

/// Each treasure city's holder wins; the event gives way to one that holds that country's claims.
void endTreasure(World& world) {
    // There must be a running treasure hour, since it is read unchecked; tick makes sure of that.
    WarEvents& events = eventsOf(world);
    const Land& land = landOf(world);
    for (const auto& [guid, city] : events.treasure->events) {
        dropEvent(world, guid);
        // The holder is read anew, so a city that changed hands during the hour counts for whoever
        // has it at the end, not for the side shown at the start.
        addEvent(world, {.type = TreasureResult,
                         .typeId = TreasureResult,
                         .time = int32_t(durationOf(TreasureResult, Hour)),
                         .cityId = city,
                         .side = land.holder(city)});
    }
    // Only after the loop, which walks the list that this destroys.
    events.treasure.reset();
}

// The war on a country

msg::DestroyCountryNotify lordsAlive(const Siege& siege) {
    msg::DestroyCountryNotify push;
    for (const MapSide side : siege.lordsAlive)
        push.lords.push_back(FirstLord + int32_t(side));
    return push;
}

/// The country with most cities, the first of them on a tie.
MapSide strongest(World& world) {
    std::array<int, 3> held{};
    // Cities whose holder is numbered 3 or more belong to no country and are left out. Counts of
    // 4, 6 and 6 give side 1, and with no city held at all the answer is side 0.
    for (const auto& [city, info] : landOf(world).cities)
        if (int(info.holder) < 3) ++held.at(size_t(info.holder));
    return MapSide(std::ranges::max_element(held) - held.begin());
}

// With a city given, its holder defends it; without one, the strongest country defends its
// capital.
void startSiege(World& world, int64_t ends, std::optional<int32_t> city) {
    WarEvents& events = eventsOf(world);
    if (events.siege) return;
    const MapSide defender = city ? landOf(world).holder(*city) : strongest(world);
    // Must precede the building of the siege: the capital is looked up by side even when a city
    // was given, so the side has to be a country's by then.
    require(int(defender) < 3, GX_EPARAM, "city {} belongs to no country", city.value_or(0));
    Siege siege{.defender = defender,
                .city = city.value_or(CapitalCities.at(size_t(defender))),
                .ends = ends,
                .guardsLeft = int(world.settings.section("war").integerOr("imperialGuards", 3))};
    siege.guid = addEvent(world, {.type = SiegeKind,
                                  .typeId = MapEventRow::CountryWarRow,
                                  .time = int32_t(ends - world.now()),
                                  .cityId = siege.city,
                                  .side = defender});
    events.siege = siege;
    pushToAll(world, lordsAlive(siege));
    world.log("the war on country {} begins at city {}", int(defender), siege.city);
}

void endSiege(World& world) {
    WarEvents& events = eventsOf(world);
    // A copy, because the siege is cleared before the rest of its fields are read.
    const Siege siege = *events.siege;
    events.siege.reset();
    dropEvent(world, siege.guid);
    const bool defended = siege.lordAlive;
    addEvent(world, {.type = SiegeResult,
                     .typeId = SiegeResult,
                     .time = int32_t(durationOf(SiegeResult, Hour)),
                     .cityId = siege.city,
                     .side = siege.defender,
                     .result = defended ? 1 : 0});
    // A successful defence has one winner, a failed one two: if side 1 defended and lost its lord,
    // sides 0 and 2 are listed.
    std::vector<int32_t> winners;
    for (int side = 0; side < 3; ++side)
        if ((side == int(siege.defender)) == defended) winners.push_back(side);
    broadcast(world, {.templateId = defended ? DefendersWon : AttackersWon, .values = winners});
}

// The schedule

struct Activity {
    int64_t start = 0; ///< of its hour
    int band = 0;      ///< from 1
    bool saturday = false;
};

/// The activity hour of the band that is running or next today: the second hour of each band.
std::optional<Activity> activityAround(World& world, int64_t moment) {
    const WarHours hours = warHoursOf(world);
    // Days are cut at local midnight and then moved back to the server's clock. With an offset of
    // 28800, the moment 72000 is 100800 local, 14400 into its day, so the day began at 57600.
    const int64_t local = moment + hours.offset;
    const int64_t day = local - local % World::SecondsPerDay - hours.offset;
    // 1 January 1970 was a Thursday; Monday counts 1.
    const int weekday = int((local / World::SecondsPerDay + 3) % 7) + 1;
    for (size_t band = 0; band < hours.bands.size(); ++band) {
        const int64_t start = day + (hours.bands[band].first + 1) * Hour;
        // For a band from 9, the activity hour runs from 10 to 11, and at exactly 11 the next band
        // is taken. Bands must therefore be in order of time.
        if (moment < start + Hour) return Activity{start, int(band) + 1, weekday == CountryWarWeekday};
    }
    // The last band's hour is over, and nothing more is due until local midnight.
    return std::nullopt;
}

void tick(World& world) {
    WarEvents& events = eventsOf(world);
    const int64_t now = world.now();
    // Endings come before starts, because a start is ignored while an event of its sort still
    // runs.
    if (events.treasure && now >= events.treasure->ends) endTreasure(world);
    if (events.siege && now >= events.siege->ends) endSiege(world);
    const auto activity = activityAround(world, now);
    if (!activity || activity->start == events.lastStart) return;
    if (activity->band <= 2) {
        // The boss is foretold only within the last minute before the hour, with the seconds
        // really left: a tick 45 seconds ahead passes 45. Once the hour has begun, it is not
        // foretold any more.
        if (now >= activity->start - ForetoldSeconds && now < activity->start) {
            events.lastStart = activity->start;
            foretellBoss(world, int(activity->start - now));
        }
        return;
    }
    // Outside war time nothing is marked, so each tick tries again until the hour is over. An
    // event begun 20 minutes late still ends with the hour and lasts 40.
    if (now < activity->start || !atWarTime(world)) return;
    // Marked whether or not the start takes effect, so if an event from the console is still
    // running, the scheduled one is skipped instead of being tried every second.
    events.lastStart = activity->start;
    if (activity->saturday)
        startSiege(world, activity->start + Hour, std::nullopt);
    else
        startTreasure(world, activity->start + Hour);
}

// No argument leaves the choice of city to the event itself.
std::optional<int32_t> cityArgument(World& world, Arguments& arguments) {
    if (arguments.empty()) return std::nullopt;
    const int32_t city = arguments.integer();
    if (!landOf(world).cities.contains(city)) throw engine::Error("there is no city {}", city);
    return city;
}

} // namespace

void tellWarEvents(World& world, int32_t uid) {
    tellBoss(world, uid);
    if (const auto& siege = eventsOf(world).siege) pushToLord(world, uid, lordsAlive(*siege));
}

// Empty unless the siege is on this very city. Only the number of guards is kept, not which of
// them fell, so the numbering restarts each time: with two left they are -2000 and -2001. The lord
// comes last, and no longer once beaten.
std::vector<msg::UnitRow> siegeDefenders(World& world, int32_t city) {
    const auto& siege = eventsOf(world).siege;
    if (!siege || siege->city != city) return {};
    std::vector<msg::UnitRow> rows;
    for (int guard = 0; guard < siege->guardsLeft; ++guard)
        rows.push_back(guardRow(world, armykind::RoyalGuard, -(2000 + guard), "禁卫军", siege->defender));
    if (siege->lordAlive) rows.push_back(guardRow(world, armykind::Sovereign, -3000, "主公", siege->defender));
    return rows;
}

// True means that the beaten entry was one of the siege's own defenders and has been counted;
// false means that it had nothing to do with the siege.
bool siegeEntryBeaten(World& world, int32_t city, const msg::UnitRow& entry, const msg::UnitRow& winner) {
    auto& siege = eventsOf(world).siege;
    if (!siege || siege->city != city || (entry.type != armykind::RoyalGuard && entry.type != armykind::Sovereign))
        return false;
    const bool lord = entry.type == armykind::Sovereign;
    if (lord) {
        // The siege goes on until its time is up; the lord's fall only settles how it will end.
        siege->lordAlive = false;
        siege->lordsAlive.erase(siege->defender);
        pushToAll(world, lordsAlive(*siege));
        broadcast(world, {.templateId = LordKilled, .values = {FirstLord + int32_t(siege->defender)}});
    } else {
        siege->guardsLeft = std::max(0, siege->guardsLeft - 1);
    }
    const int32_t uid = ArmyId{winner.guid}.uid();
    // The loss counts whoever caused it, but a box goes only to a winner of type 0 with an
    // existing account.
    if (winner.type == 0 && world.accounts.exists(uid)) Lord(Call{world, uid}).grant({lord ? LordBox : GuardBox, 1});
    return true;
}

bool countryWarRuns(World& world) {
    return eventsOf(world).siege.has_value();
}

// False leaves an event of another sort to the caller. A refused claim fails with an error
// instead, and true means that the award was granted.
bool claimWarResult(Call& call, const msg::MapEventRow& event) {
    if (event.typeId != TreasureResult && event.typeId != SiegeResult) return false;
    World& world = call.world;
    const MapSide country = MapSide(world.accounts.at(call.uid).country);
    // A treasure's results are claimed together, by a country that holds any of them: the client sends the first.
    std::vector<int32_t> guids{event.guid};
    bool won = false;
    if (event.typeId == TreasureResult) {
        // With result 41 held by side 0 and 42 by side 1, a lord of side 1 who sends 41 still wins
        // through 42. A country that holds both gets the award once.
        guids.clear();
        for (const auto& [guid, held] : mapOf(world).events)
            if (held.row.typeId == TreasureResult) {
                guids.push_back(guid);
                won = won || held.row.side == country;
            }
    } else {
        // A result of 1 pays the defending country alone, and 0 pays the other two.
        won = (country == event.side) == (event.result != 0);
    }
    require(won, GX_EFAIL, "lord {} is not of the side that won event {}", call.uid, event.guid);
    auto& claims = eventsOf(world).claims.byGuid;
    // Checked before anything is granted, so a repeated claim pays nothing.
    require(std::ranges::none_of(guids, [&](int32_t guid) { return claims[guid].contains(call.uid); }), GX_EDUP,
            "lord {} has claimed event {}", call.uid, event.guid);
    Lord lord(call);
    const TableDataManager& tables = installedTables();
    for (const ItemAmount amount :
         tables._EventawardDataManager.at(tables._eventDataManager.at(event.typeId).awardid).items())
        lord.grant(amount);
    // Noted under every guid gathered above, so the same award cannot be drawn again through the
    // other city's result.
    for (const int32_t guid : guids)
        claims[guid].insert(call.uid);
    return true;
}

void installWarEvents(World& world) {
    world.hooks.secondPassed.add(tick);
    world.command("event",
                  "boss|uprising|star|treasure|siege [CITY] - starts a war event now; KIND ROW CITY - puts an event "
                  "of kind 1 or 2 and that row in a city",
                  [&world](Arguments& arguments) {
                      const std::string kind = arguments.word();
                      // A leading digit selects the second form, KIND ROW CITY; the digit's word
                      // is already read and has to be joined to the rest again.
                      if (!kind.empty() && std::isdigit(static_cast<unsigned char>(kind.front()))) {
                          // The arguments read a view of their text, which must outlive them.
                          const std::string line = kind + " " + arguments.rest();
                          Arguments rest(line);
                          const int32_t type = rest.integer(), row = rest.integer(), city = rest.integer();
                          return fmt::format("event {} put", putEvent(world, type, row, city));
                      }
                      // An event from the console gets a full hour from now, not the schedule's
                      // hour, and leaves lastStart alone, so the scheduled one stays due.
                      const int64_t hourEnd = world.now() + Hour;
                      if (kind == "boss") {
                          foretellBoss(world, ForetoldSeconds);
                          return fmt::format("the world boss comes in {} s", ForetoldSeconds);
                      }
                      if (kind == "uprising" || kind == "star") {
                          const int32_t city = raiseEventFight(world, kind == "star", cityArgument(world, arguments));
                          return fmt::format("the {} rises in city {}", kind, city);
                      }
                      if (kind == "treasure") {
                          require(!eventsOf(world).treasure, GX_EDUP, "the treasure hour runs already");
                          startTreasure(world, hourEnd);
                          return std::string("the treasure hour begins");
                      }
                      if (kind == "siege") {
                          require(!eventsOf(world).siege, GX_EDUP, "the war on a country runs already");
                          startSiege(world, hourEnd, cityArgument(world, arguments));
                          // Read back from the siege, because without an argument the city was
                          // chosen inside startSiege.
                          return fmt::format("the war on city {} begins", eventsOf(world).siege->city);
                      }
                      throw engine::Error("event boss|uprising|star|treasure|siege [CITY] | KIND ROW CITY");
                  });
}

} // namespace velmora::server::map
