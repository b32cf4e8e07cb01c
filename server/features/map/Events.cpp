/*
 * Once a second the tick drops the events whose time is up and then raises at most one new one,
 * while a lord's hand-in pays an event's award and takes it off the map early. Both go through the
 * same removal, which also tells the lords on the map. The draw and putEvent meet in place, which
 * checks nothing itself, so its callers must vet row and city first. The events live in the
 * MapState that mapOf returns.
 */
#include "main/Config/TableDataManager.h"
#include "server/features/Tasks.h"
#include "server/features/map/Map.h"
#include "server/lord/Lord.h"

// Map events: kept at about ten, in cities that a lord online can see; handing one in pays its award.

namespace velmora::server::map {
namespace {

/// The event rows that this server raises.
constexpr int FirstRow = 1, LastRow = 13;
/// A kind 1 event may be handed in at any time, a kind 2 one only in war time.
constexpr int32_t AnyTime = 1, WarTimeOnly = 2;

int32_t place(World& world, int32_t type, int32_t row, int32_t city) {
    MapState& map = mapOf(world);
    const EventRow& kind = installedTables()._eventDataManager.at(row);
    // The guid is used up here, so an ended event's number does not come back while this state
    // lives. The row carries the whole duration and the holder at this moment; the end itself is
    // kept beside it.
    const msg::MapEventRow event{.guid = map.nextEventGuid++,
                                 .type = type,
                                 .typeId = row,
                                 .time = kind.duration,
                                 .cityId = city,
                                 .side = map.land->holder(city)};
    map.events[event.guid] = {event, world.now() + kind.duration};
    pushToAll(world, msg::MapAddEventNotify{event});
    return event.guid;
}

void spawn(World& world) {
    MapState& map = mapOf(world);
    const auto lords = lordsOnMap(world);
    const int wanted = world.settings.section("map").integer("events");
    // An event put by putEvent counts here too. At most one is raised a call, so an empty map with
    // 10 wanted fills over ten ticks at the soonest.
    if (lords.empty() || int(map.events.size()) >= wanted) return;

    // One online lord is drawn and the city must be open to him, so at least he can reach it; for
    // others it may still lie in fog.
    const int32_t lord = world.rng.pick(lords);
    std::vector<int32_t> open;
    std::set<int32_t> taken;
    for (const auto& [guid, event] : map.events)
        taken.insert(event.row.cityId);
    for (const auto& [city, info] : map.land->cities)
        if (!map.land->isHome(city) && !taken.contains(city) && isOpenTo(world, lord, city)) open.push_back(city);
    if (open.empty()) return;

    const int32_t row = world.rng.between(FirstRow, LastRow);
    // A gap in the table costs this tick its event, as place reads the row with at().
    if (!installedTables()._eventDataManager.find(row)) return;
    const int32_t city = world.rng.pick(open);
    place(world, world.rng.between(AnyTime, WarTimeOnly), row, city);
}

void remove(World& world, int32_t guid) {
    mapOf(world).events.erase(guid);
    pushToAll(world, msg::MapEventDelNotify{guid});
}

void tick(World& world) {
    // The guids are gathered first because erasing an entry inside the loop over the map would
    // invalidate its iterator.
    std::vector<int32_t> ended;
    for (const auto& [guid, event] : mapOf(world).events)
        if (world.now() >= event.ends) ended.push_back(guid);
    for (const int32_t guid : ended)
        remove(world, guid);
    // Spawning after the removals lets a city and a place in the count that have just come free be
    // used in the same tick.
    spawn(world);
}

void handIn(Call& call, const msg::MapSubmitEvent::Request& request) {
    World& world = call.world;
    auto& events = mapOf(world).events;
    const auto found = events.find(request.guid);
    require(found != events.end(), GX_ENOTEXIST, "no event {}", request.guid);
    // A copy, since the entry is erased below while its fields are still needed.
    const msg::MapEventRow event = found->second.row;
    // War results are claimed before the checks on army and war hours, which therefore do not bind
    // them.
    if (claimWarResult(call, event)) return;
    const Army& army = selectedArmy(call);
    require(!army.marching() && army.city == event.cityId, GX_EFAIL, "team {} is not in {}", call.team + 1,
            event.cityId);
    require(event.type != WarTimeOnly || atWarTime(world), GX_EFAIL, "event {} waits for war time", event.guid);

    Lord lord(call);
    const TableDataManager& tables = installedTables();
    const int awardId = tables._eventDataManager.at(event.typeId).awardid;
    for (const ItemAmount amount : tables._EventawardDataManager.at(awardId).items())
        lord.grant(amount);
    lord.add(G_VALUE_VIT_EVENT);
    countSevenDayTarget(call, SevenWarEvent);
    remove(world, event.guid);
}

} // namespace

int32_t putEvent(World& world, int32_t kind, int32_t row, int32_t city) {
    MapState& map = mapOf(world);
    if (kind != AnyTime && kind != WarTimeOnly) throw engine::Error("an event is of kind 1 or 2, not {}", kind);
    if (!installedTables()._eventDataManager.find(row)) throw engine::Error("there is no event row {}", row);
    if (!map.land->cities.contains(city) || map.land->isHome(city))
        throw engine::Error("{} is no city for an event", city);
    for (const auto& [guid, event] : map.events)
        if (event.row.cityId == city) throw engine::Error("{} has event {} already", city, guid);
    return place(world, kind, row, city);
}

void installEvents(World& world) {
    world.handle<msg::MapSubmitEvent>(handIn);
    world.hooks.secondPassed.add(tick);
}

} // namespace velmora::server::map
