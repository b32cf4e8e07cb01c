/*
 * The land is built once from the tables and kept in MapState, and the rest of the map's code asks
 * here who holds a city, what phase it is and which armies stand where. A city is at war when the
 * phase is war and a standing army of another side than the holder's is in it; both halves are
 * worked out anew at each question. Only the state last pushed is remembered, so that changes
 * alone are sent. Pushes for a lord as a whole go over his team 0 connection.
 */
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "server/features/map/Map.h"
#include "server/lord/Lord.h"

#include <set>

// The land, the war phase and the reach of the pushes.

namespace velmora::server::map {
namespace {

Land buildLand() {
    const TableDataManager& tables = installedTables();
    Land land;
    // The table counts sides from 1, so mbelong 1 becomes side 0; the clamp puts 0 there as well
    // and holds larger values to the last side. The zone stays 0 until the fog tables are read
    // below.
    for (const WorldMapRow& row : tables._WorldMapDataManager)
        land.cities[row.id] = {MapSide(std::clamp(row.mbelong - 1, 0, MapSideCount - 1)), row.neighbours(), 0};

    land.homes = HomeCities;

    for (size_t country = 0; country < land.zoneOrder.size(); ++country) {
        for (const FogMapRow& zone : tables._fogMapDataManager) {
            const auto* fog = tables._fogDataManager.find(zone.fogIds.at(country));
            if (!fog || fog->empty()) continue;
            // The first row holds the zone's level and reward, so the cities begin with the
            // second. A city named more than once keeps the zone written last.
            for (auto row = fog->begin() + 1; row != fog->end(); ++row)
                if (const auto city = land.cities.find(row->cityid); city != land.cities.end())
                    city->second.zone = zone.id;
        }
        land.zoneOrder[country] = tables.fogZoneOrder(int(country));
    }
    return land;
}

} // namespace

// Looks only in the list of the city departed from, so a road back counts only if the other city
// lists it too.
bool Land::hasRoad(int32_t from, int32_t to) const {
    const auto found = cities.find(from);
    return found != cities.end() && std::ranges::count(found->second.roads, to) > 0;
}

MapSide Land::holder(int32_t city) const {
    const auto found = cities.find(city);
    return found == cities.end() ? MapSide::Neutral : found->second.holder;
}

// Builds the land on first use. Code that reads map.land must come through here first, as the
// optional is empty until then.
MapState& mapOf(World& world) {
    MapState& map = world.state<MapState>();
    if (!map.land) map.land = buildLand();
    return map;
}

const Land& landOf(World& world) {
    return *mapOf(world).land;
}

WarHours warHoursOf(World& world) {
    const SettingsSection& war = world.settings.section("war");
    WarHours hours{.offset = war.integerOr("utcOffsetMinutes", 0) * 60};
    const std::vector<int32_t> bounds = war.integers("hours");
    // Sorted bounds matter because the phase search takes the first band that fits. Hours 12, 14,
    // 20, 22 become the bands 12 to 14 and 20 to 22.
    require(bounds.size() % 2 == 0 && std::ranges::is_sorted(bounds) &&
                (bounds.empty() || (bounds.front() >= 0 && bounds.back() <= 24)),
            GX_EPARAM, "the war hours are pairs of rising hours within the day");
    for (size_t pair = 0; pair < bounds.size(); pair += 2)
        hours.bands.push_back({bounds[pair], bounds[pair + 1]});
    return hours;
}

PhaseNow scheduledPhaseAt(const WarHours& hours, int64_t moment) {
    constexpr int Hour = 60 * 60;
    const int64_t local = moment + hours.offset;
    // The UTC moment of local midnight: the offset is taken off again so that the ends returned
    // are Unix seconds.
    const int64_t day = local - local % World::SecondsPerDay - hours.offset;
    const int64_t second = local % World::SecondsPerDay;
    // A band's end is already peace. With an offset of 7200 and bands 12 to 14 and 20 to 22,
    // moment 43200 is 14:00 local: day is -7200 and second 50400, so the first band is over and
    // peace lasts until -7200 + 72000 = 64800, which is 20:00 local.
    for (const auto& [from, to] : hours.bands) {
        if (second < from * Hour) return {MapPhase::Peace, day + from * Hour};
        if (second < to * Hour) return {MapPhase::War, day + to * Hour};
    }
    // Into the next day's first band; a day without bands stays at peace.
    const int64_t tomorrow = day + World::SecondsPerDay;
    if (hours.bands.empty()) return {MapPhase::Peace, tomorrow};
    const int firstHour = hours.bands.front().first;
    return {MapPhase::Peace, tomorrow + firstHour * Hour};
}

PhaseNow phaseAt(World& world, int64_t moment) {
    const MapState& map = mapOf(world);
    // A forced phase that has run out is passed over here, not cleared.
    if (map.forcedPhase && moment < map.forcedPhase->ends) return *map.forcedPhase;
    return scheduledPhaseAt(warHoursOf(world), moment);
}

bool atWarTime(World& world) {
    return phaseAt(world, world.now()).phase == MapPhase::War;
}

// Only a lord with a team 0 connection counts, as pushToLord sends over that one. Several such
// connections still list him once, so pushToAll does not repeat itself.
std::vector<int32_t> lordsOnMap(World& world) {
    std::vector<int32_t> lords;
    for (const int32_t uid : world.peers.online())
        for (const Peer* peer : world.peers.of(uid, Role::Map))
            if (peer->team == 0 && std::ranges::count(lords, uid) == 0) lords.push_back(uid);
    return lords;
}

// The pointer leads into the map's own entry and holds until that army is erased; null if there is
// none.
Army* armyOf(World& world, ArmyId id) {
    auto& armies = mapOf(world).armies;
    const auto found = armies.find(id.value);
    return found == armies.end() ? nullptr : &found->second;
}

Army& selectedArmy(const Call& call) {
    Army* army = armyOf(call.world, ArmyId::of(call.uid, call.team));
    require(army != nullptr, GX_ENOTEXIST, "team {} is not on the map", call.team + 1);
    return *army;
}

msg::MoveNotify moveOf(const Army& army, int32_t from, int32_t to) {
    return {.army = army.id.value,
            .name = army.name,
            .from = from,
            .to = to,
            .vip = army.vip,
            .side = army.side,
            .speed = msg::MoveNotify::MarchSpeed,
            .headId = army.headId,
            .type = 0,
            .gz = army.gz,
            .rune = army.rune};
}

// For a marcher this gives its leg instead: one that left city 5 for 7 is shown as moving from 5
// to 7.
msg::MoveNotify standingOf(const Army& army) {
    return moveOf(army, army.city, army.legTo.value_or(army.city));
}

bool cityContested(World& world, int32_t city) {
    const MapSide holder = landOf(world).holder(city);
    // A marcher's city is still the one its leg began in, so it must be left out or it would
    // contest a place it has left.
    for (const auto& [id, army] : mapOf(world).armies)
        if (!army.marching() && army.city == city && army.side != holder) return true;
    return false;
}

bool cityAtWar(World& world, int32_t city) {
    return atWarTime(world) && cityContested(world, city);
}

msg::CityRow cityRowOf(World& world, int32_t city) {
    return {city, landOf(world).holder(city), uint8_t(cityAtWar(world, city) ? 1 : 0)};
}

void pushWarChanges(World& world) {
    MapState& map = mapOf(world);
    // The phase once and the armies once, not again for each city of the land: this runs every second.
    std::set<int32_t> contested;
    if (atWarTime(world))
        for (const auto& [id, army] : map.armies)
            if (!army.marching() && army.side != map.land->holder(army.city)) contested.insert(army.city);
    msg::MapCityPresendNotify changed;
    for (const auto& [city, info] : map.land->cities) {
        const msg::CityRow row{city, info.holder, uint8_t(contested.contains(city) ? 1 : 0)};
        // A city not seen before starts at 0, so a peaceful one causes no push the first time. A
        // new holder alone causes none either, since only the war state is compared.
        uint8_t& known = map.warStates[city];
        if (known == row.state) continue;
        known = row.state;
        changed.cities.push_back(row);
        // Borrowed shadows last no longer than the city's war.
        if (row.state == 0) map.borrowed.erase(city);
    }
    if (!changed.cities.empty()) pushToAll(world, changed);
}

msg::VsBrief::Reply briefOf(World& world, int32_t city) {
    msg::VsBrief::Reply brief;
    if (!cityAtWar(world, city)) return brief;
    const MapSide holder = landOf(world).holder(city);
    // What the queues hold, side by side: armies, shadows, the garrison and the guards of a war on a country.
    const msg::MapUnitPresendNotify queues = queuesOf(world, city);
    // The holder is entered with 0 so that he is listed even when nothing of his is queued. Rows
    // are then split by side, not by queue: 3 of the holder's against 4 and 1 of two others give
    // one defender entry and two attacker entries.
    std::map<MapSide, int> sides{{holder, 0}};
    for (const auto* queue : {&queues.attackers, &queues.defenders})
        for (const msg::UnitRow& row : *queue)
            ++sides[row.side];
    for (const auto& [side, count] : sides)
        (side == holder ? brief.defenders : brief.attackers)
            .push_back({side, int16_t(std::min(count, int(INT16_MAX)))});
    return brief;
}

// Saves army.city, so the caller must have set it before. Bots stop here, with no lord's record to
// write.
void arrive(World& world, Army& army) {
    if (army.bot) return;
    world.record<MapLordRecord>(army.id.uid()).cities.at(size_t(army.id.team())) = army.city;
    pushToTeam(world, army.id.uid(), army.id.team(), msg::MapCityEnterNotify{army.city});
}

void placeArmy(World& world, Army& army, int32_t city) {
    // City and leg are settled before the pushes, because standingOf would otherwise still
    // describe the old march.
    army.city = city;
    army.legTo.reset();
    army.route.clear();
    // The others' marchers jump only when they are made anew.
    for (const int32_t uid : lordsOnMap(world)) {
        // The army's own lord is left out of the remove and remake; arrive tells his team below.
        if (uid == army.id.uid()) continue;
        pushToLord(world, uid, msg::MapRemoveNotify{army.id.value, 0});
        pushToLord(world, uid, standingOf(army));
    }
    arrive(world, army);
}

// Counts the entries of the team's formation: five of them at 40 each make 200.
int32_t fullStrength(World& world, int32_t uid, int team) {
    const Lord lord({world, uid});
    return SoldiersPerHero * int32_t(lord.state().formations.at(size_t(team)).slots.size());
}

// The record is emptied whether or not the team is connected; only the notice needs an open
// connection.
void emptyTeam(World& world, ArmyId army) {
    world.record<MapLordRecord>(army.uid()).soldiers.at(size_t(army.team())) = 0;
    pushToTeam(world, army.uid(), army.team(), msg::PeopleNotify{0, fullStrength(world, army.uid(), army.team())});
}

bool isOpenTo(World& world, int32_t uid, int32_t city) {
    const Land& land = landOf(world);
    const auto found = land.cities.find(city);
    if (found == land.cities.end()) return false;
    // Homes are settled first, since they belong to no fog zone that could be cleared.
    return land.isHome(city) || world.record<MapLordRecord>(uid).fog.cleared(found->second.zone);
}

} // namespace velmora::server::map
