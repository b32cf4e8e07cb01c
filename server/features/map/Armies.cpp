#include "main/worldmap/WorldMap.h"
#include "protocol/messages/Login.h"
#include "server/features/Palace.h"
#include "server/features/Sessions.h"
#include "server/features/Tasks.h"
#include "server/features/map/Convoys.h"
#include "server/features/map/Map.h"
#include "server/lord/Lord.h"

// The lords' teams on the map: coming onto it, marching road by road, and the city battles that they start.

namespace velmora::server::map {
namespace {

/// The longest route that a march may take.
constexpr size_t LongestRoute = WorldMap::LongestRoute;

/// The hero whose figure stands for a team: the one chosen for it or, for a second or third team without one, the first
/// of its formation, as its lord's own map shows it.
int32_t teamFigure(const Lord& lord, int team) {
    constexpr std::array<PlayerValueType, TeamCount> Looks{G_VALUE_APPEARANCE, G_VALUE_HEAD1, G_VALUE_HEAD2};
    const int32_t chosen = lord.value(Looks.at(size_t(team)));
    const auto& slots = lord.state().formations.at(size_t(team)).slots;
    return chosen != 0 || team == 0 || slots.empty() ? chosen : slots.front().heroId;
}

/// What a lord's team shows of him: the level, VIP, palace rank and war flag that he has now.
void showLord(World& world, Army& army, const LordState& lord) {
    army.vip = uint8_t(std::clamp(lord.value(G_VALUE_VIP), 0, 255));
    army.level = int16_t(lord.value(G_VALUE_LEVEL));
    army.gz = palaceRank(world, army.id.uid());
    army.rune = int16_t(ArmyBonuses{installedTables(), lord.technologyRows, lord.runes}.runeLevel());
}

/// A lord's team as it comes onto the map.
Army lordsArmy(World& world, ArmyId id) {
    const Lord lord({world, id.uid()});
    const Account account = world.accounts.at(id.uid());
    Army army{
        .id = id, .name = account.lordName, .side = MapSide(account.country), .headId = teamFigure(lord, id.team())};
    showLord(world, army, lord.state());
    const int32_t saved = world.record<MapLordRecord>(id.uid()).cities.at(size_t(id.team()));
    army.city = landOf(world).cities.contains(saved) ? saved : landOf(world).homes.at(account.country);
    return army;
}

void enterAsFirstTeam(Call& call) {
    World& world = call.world;
    MapState& map = mapOf(world);
    const auto& record = call.record<MapLordRecord>();
    pushToLord(world, call.uid, phaseNotice(world));

    msg::MapCityPresendNotify cities;
    for (const auto& [city, info] : map.land->cities)
        cities.cities.push_back(cityRowOf(world, city));
    pushToLord(world, call.uid, cities);

    msg::MapEventNotify events;
    for (const auto& [guid, event] : map.events)
        events.events.push_back({event.row.guid, event.row.type, event.row.typeId, int32_t(event.ends - world.now()),
                                 event.row.cityId, event.row.side, event.row.result});
    pushToLord(world, call.uid, events);
    // Right after the events, on whose word an open map draws them and the held cities afresh, as after a reconnection.
    tellEventFights(world, call.uid);
    tellWarEvents(world, call.uid);
    pushToLord(world, call.uid, record.fog);
    pushToLord(world, call.uid, msg::MapAwardNotify{record.awards});
    pushConvoyPlaces(world, call.uid);
    // Its open map will be told of every army.
    map.shownArmies.erase(call.uid);
}

msg::MapLogin::Reply enterMap(Call& call, const msg::MapLogin::Request& request) {
    World& world = call.world;
    require(call.uid == 0, GX_EDUP, "already logged in");
    require(request.army.team() >= 0 && request.army.team() < TeamCount, GX_EPARAM, "no such team");
    checkSessionKey(world, request.army.uid(), request.sessionKey);
    // A team has one map connection: the client closes the old one before it logs in again.
    for (Peer* older : world.peers.of(request.army.uid(), Role::Map))
        if (older->team == request.army.team()) older->end();
    call.uid = call.peer->uid = request.army.uid();
    call.team = call.peer->team = request.army.team();

    if (call.team == 0) enterAsFirstTeam(call);
    const int32_t full = fullStrength(world, call.uid, call.team);
    int32_t& soldiers = call.record<MapLordRecord>().soldiers.at(size_t(call.team));
    soldiers = std::min(soldiers, full);
    pushToTeam(world, call.uid, call.team, msg::PeopleNotify{soldiers, full});
    // The client forgets a term when it ends or another lord logs in; the server keeps it across its restarts.
    tellPrisonTerm(world, request.army);

    if (full == 0) return {.city = lordsArmy(world, request.army).city};
    auto& armies = mapOf(world).armies;
    if (!armies.contains(request.army.value)) {
        const Army& army = armies[request.army.value] = lordsArmy(world, request.army);
        for (const int32_t uid : lordsOnMap(world))
            if (uid != call.uid) pushToLord(world, uid, standingOf(army));
    }
    return {.city = armies.at(request.army.value).place()};
}

/// The first query of an open map: every army comes as a move, a standing one to its own city.
msg::MexpOpen::Reply meritBoxes(Call& call, const msg::Empty&) {
    World& world = call.world;
    MapState& map = mapOf(world);
    if (!world.peers.of(call.uid, Role::Map).empty() && map.shownArmies.insert(call.uid).second) {
        for (const auto& [id, army] : map.armies)
            pushToLord(world, call.uid, standingOf(army));
        showConvoys(world, call.uid);
    }

    const MeritPlaces places = meritPlaces(call);
    return {.place = places.today, .lastPlace = places.yesterday, .boxes = meritBoxMask(call)};
}

/// The side that stands against `side` in a battle outnumbers it when its count is higher.
bool outnumbers(World& world, int32_t city, MapSide side) {
    const auto brief = briefOf(world, city);
    const auto sum = [](const std::vector<msg::BriefRow>& rows) {
        int total = 0;
        for (const auto& row : rows)
            total += row.count;
        return total;
    };
    const bool attacking = landOf(world).holder(city) != side;
    return attacking ? sum(brief.attackers) > sum(brief.defenders) : sum(brief.defenders) > sum(brief.attackers);
}

void startLeg(World& world, Army& army, int64_t at) {
    const int32_t next = army.route.front();
    army.route.pop_front();
    army.legTo = next;
    army.legStart = at;
    pushToAll(world, moveOf(army, army.city, next));
}

void march(Call& call, const msg::MapMove::Request& request) {
    World& world = call.world;
    const Land& land = landOf(world);
    Army& army = selectedArmy(call);
    require(!imprisoned(world, army.id), GX_EFAIL, "army {} is in prison", army.id.value);
    const auto& route = request.cities;
    require(!route.empty() && route.size() <= LongestRoute, GX_EPARAM, "a route of {} cities", route.size());
    const int32_t start = army.place();
    if (route.size() == 1 && route.front() == start) return;
    for (int32_t from = start; const int32_t city : route) {
        require(land.hasRoad(from, city), GX_EPARAM, "no road from {} to {}", from, city);
        from = city;
    }

    const bool fighting = cityAtWar(world, start);
    const int32_t target = route.front();
    switch (request.type) {
    case MapMoveType::Go:
        require(!fighting, GX_EFAIL, "{} is at war: only a dash or a retreat leaves it", start);
        break;
    case MapMoveType::Dash:
        require(route.size() == 1, GX_EPARAM, "a dash goes to one neighbour");
        require(fighting, GX_EFAIL, "no battle in {} to dash from", start);
        require(land.holder(target) != army.side || cityAtWar(world, target), GX_EFAIL, "{} is safe", target);
        require(outnumbers(world, start, army.side), GX_EFAIL, "outnumbered in {}", start);
        break;
    case MapMoveType::Retreat:
        require(route.size() == 1, GX_EPARAM, "a retreat goes to one neighbour");
        require(land.holder(target) == army.side && !cityAtWar(world, target), GX_EFAIL, "{} is no own city at peace",
                target);
        break;
    }
    army.route.assign(route.begin(), route.end());
    if (!army.marching()) startLeg(world, army, world.now());
}

/// Ends the legs that are due. In war time a march stops at the first city of another side, or at war.
void walk(World& world, Army& army, int64_t now) {
    while (army.legTo && now >= army.legStart + LegSeconds) {
        const int64_t arrived = army.legStart + LegSeconds;
        army.city = *army.legTo;
        army.legTo.reset();
        if (atWarTime(world) && (landOf(world).holder(army.city) != army.side || cityAtWar(world, army.city)))
            army.route.clear();
        if (army.route.empty()) {
            arrive(world, army);
        } else {
            if (!army.bot) world.record<MapLordRecord>(army.id.uid()).cities.at(size_t(army.id.team())) = army.city;
            startLeg(world, army, arrived);
        }
    }
}

/// A lord's teams are on the map while he is in the game.
void dropAbsent(World& world) {
    MapState& map = mapOf(world);
    const auto online = world.peers.online();
    for (auto army = map.armies.begin(); army != map.armies.end();) {
        if (army->second.bot || std::ranges::count(online, army->second.id.uid()) > 0) {
            ++army;
            continue;
        }
        const int32_t id = army->first;
        army = map.armies.erase(army);
        pushToAll(world, msg::MapRemoveNotify{id, 0});
    }
    std::erase_if(map.shownArmies, [&](int32_t uid) { return world.peers.of(uid, Role::Map).empty(); });
    std::erase_if(map.followed, [&](const auto& entry) { return std::ranges::count(online, entry.first) == 0; });
}

/// A lord raised, or moved in the palace, or with runes changed in his war flag while his teams stand on the map, shows
/// what he has now in all that the map tells of them from then on: the plates drawn on other lords' maps, the battle
/// queues, the fights' headers and the prison cells. The armies are the map's memory, not the lord's record, so they
/// are brought to it as each change commits, whatever made it: a request of his, another lord's palace challenge, a
/// reward, the console.
void followLords(World& world) {
    for (auto& [id, army] : mapOf(world).armies)
        if (!army.bot) showLord(world, army, world.record<LordState>(army.id.uid()));
}

void tick(World& world) {
    dropAbsent(world);
    const int64_t now = world.now();
    for (auto& [id, army] : mapOf(world).armies)
        walk(world, army, now);
    pushWarChanges(world);
}

void follow(Call& call, const msg::MapCitySubscribe::Request& request) {
    World& world = call.world;
    require(request.city == 0 || landOf(world).cities.contains(request.city), GX_EPARAM, "no city {}", request.city);
    // The others hear of the latest changes first, so that the new follower's queues are where theirs are.
    if (request.city != 0) tellQueueChanges(world, request.city);
    mapOf(world).followed[call.uid] = request.city;
    mapOf(world).followingTeam[call.uid] = call.team;
    if (request.city == 0) return;
    const msg::MapUnitPresendNotify queues = queuesOf(world, request.city);
    pushToLord(world, call.uid, queues);
    std::vector<msg::UnitRow>& told = mapOf(world).toldQueues[request.city];
    told = queues.attackers;
    told.insert(told.end(), queues.defenders.begin(), queues.defenders.end());
    // A fight under way is shown from where it has got to.
    const auto battle = mapOf(world).battles.find(request.city);
    if (battle == mapOf(world).battles.end() || !battle->second.fight) return;
    const CityFight& fight = *battle->second.fight;
    pushToTeam(world, call.uid, call.team,
               msg::MapUnitStateNotify{{{fight.attacker.type, fight.attacker.guid, MapUnitState::Fighting},
                                        {fight.defender.type, fight.defender.guid, MapUnitState::Fighting}}});
    FightInfo record = fight.replay;
    record.time = int32_t(std::clamp<int64_t>((world.now() - fight.started) * 1000, 0, fight.outcome.time));
    pushToTeam(world, call.uid, call.team, msg::MapFightInfoNotify{{record}});
}

msg::VsBrief::Reply brief(Call& call, const msg::VsBrief::Request& request) {
    require(landOf(call.world).cities.contains(request.city), GX_EPARAM, "no city {}", request.city);
    return briefOf(call.world, request.city);
}

} // namespace

int32_t retreatOf(World& world, const Army& army) {
    const Land& land = landOf(world);
    const int32_t home = land.homes.at(size_t(army.side));
    return army.bot && army.lastOwnCity != 0 && land.holder(army.lastOwnCity) == army.side ? army.lastOwnCity : home;
}

msg::UnitRow unitOf(const Army& army) {
    return {.type = 0,
            .guid = army.id.value,
            .name = army.name,
            .vip = army.vip,
            .side = army.side,
            .level = army.level,
            .headId = army.headId};
}

void endWar(World& world) {
    MapState& map = mapOf(world);
    const Land& land = *map.land;
    for (auto& [id, army] : map.armies) {
        if (land.holder(army.place()) == army.side) continue;
        const int32_t home = retreatOf(world, army);
        placeArmy(world, army, home);
    }
    map.borrowed.clear();
    map.guardsBeaten.clear(); // every garrison stands again for the next band
}

msg::MapUnitPresendNotify queuesOf(World& world, int32_t city) {
    msg::MapUnitPresendNotify queues;
    if (!cityAtWar(world, city)) return queues;
    const MapSide holder = landOf(world).holder(city);
    for (const auto& [id, army] : mapOf(world).armies)
        if (!army.marching() && army.city == city)
            (army.side == holder ? queues.defenders : queues.attackers).push_back(unitOf(army));
    for (const auto& [side, shadows] : mapOf(world).borrowed[city])
        for (const ShadowArmy& shadow : shadows) {
            msg::UnitRow row = shadow.lord;
            row.guid = shadow.guid;
            (side == holder ? queues.defenders : queues.attackers).push_back(row);
        }
    const int guards = garrisonLeft(world, city);
    const uint8_t kind = garrisonKindOf(city);
    for (int guard = 0; guard < guards; ++guard)
        queues.defenders.push_back(guardRow(world, kind, -(1000 + guard), "守军", holder));
    std::ranges::copy(siegeDefenders(world, city), std::back_inserter(queues.defenders));
    return queues;
}

void installArmies(World& world) {
    world.handle<msg::MapLogin>(enterMap, {.role = Role::Map, .needsLogin = false});
    world.handle<msg::MexpOpen>(meritBoxes);
    world.handle<msg::MapMove>(march);
    world.handle<msg::MapCitySubscribe>(follow);
    world.handle<msg::VsBrief>(brief);
    world.hooks.secondPassed.add(tick);
    world.hooks.beforeCommit.add(followLords);
}

} // namespace velmora::server::map
