#include "main/Config/TableDataManager.h"
#include "main/fight/RecordFight.h"
#include "protocol/messages/War.h"
#include "server/arena/Contenders.h"
#include "server/features/SettledFights.h"
#include "server/features/map/Map.h"
#include "server/lord/Lord.h"

#include <cmath>

// The fog: each lord's cleared zones, and the armies that hold the others. A lord's seed may clear his country's
// first ones, and the console more. A zone is fought for once those before it in the country's order are cleared.

namespace velmora::server::map {
namespace {

constexpr uint8_t FullStrength = 100;

/// What is left of the army of each of a lord's fog zones, in percent.
struct FogArmies {
    static constexpr std::string_view key = "fogArmies";

    std::array<uint8_t, MapZoneCount + 1> percent{}; ///< by zone; 0 for one not yet met

    void fields(auto& io) { io(percent); }

    uint8_t left(int zone) const { return percent.at(size_t(zone)) == 0 ? FullStrength : percent.at(size_t(zone)); }
};

/// The fog table's first row of a zone for a country, which holds its level and reward.
const FogRow& fogRowOf(int zone, int country) {
    const TableDataManager& tables = installedTables();
    const FogMapRow* map = tables._fogMapDataManager.find(zone);
    require(map != nullptr, GX_EPARAM, "there is no fog zone {}", zone);
    const auto* fog = tables._fogDataManager.find(map->fogIds.at(size_t(country)));
    require(fog && !fog->empty(), GX_EPARAM, "fog zone {} has no row for country {}", zone, country);
    return fog->front();
}

/// The zone's army: that of an arena bot of the zone's level, led by no lord, with the soldiers it has left.
FightSide fogArmy(World& world, const FogRow& row, uint8_t percent) {
    const SettingsSection& arena = world.settings.section("arena");
    const int seats = std::max(arena.integer("bots"), 2), top = std::max(arena.integer("topLevel"), 2);
    const double standing = std::clamp(double(row.lv - 1) / (top - 1), 0.0, 1.0);
    const int seat = std::clamp(int(std::lround(seats - standing * (seats - 1))), 1, seats);
    FightSide side = leaderless(contender(world, server::FirstBotId + seat).side, int(MapSide::Neutral));
    for (FightTeam& team : side.teams)
        team.soldier_num = team.soldier_num * percent / FullStrength;
    side.name = row.name;
    return side;
}

int soldiersIn(const FightSide& side) {
    int count = 0;
    for (const FightTeam& team : side.teams)
        count += team.soldier_num;
    return count;
}

/// The zone, when the lord may fight for it.
int openZone(Call& call, uint8_t zone) {
    require(zone >= 1 && zone <= MapZoneCount, GX_EPARAM, "there is no fog zone {}", zone);
    const auto& order = landOf(call.world).zoneOrder.at(call.world.accounts.at(call.uid).country);
    const msg::FogNotify& fog = call.record<MapLordRecord>().fog;
    const auto next = std::ranges::find_if(order, [&](int one) { return !fog.cleared(one); });
    require(next != order.end() && *next == zone, GX_EFAIL, "fog zone {} is not open to lord {}", zone, call.uid);
    return zone;
}

void clearZones(World& world, int32_t uid, const std::vector<int>& zones) {
    msg::FogNotify& fog = world.record<MapLordRecord>(uid).fog;
    std::vector<int> cleared = zones;
    for (int zone = 1; zone <= FogZoneCount; ++zone)
        if (fog.cleared(zone)) cleared.push_back(zone);
    fog = msg::FogNotify::of(cleared);
    pushToLord(world, uid, fog);
}

void seedFog(Call& call, const Origin& origin) {
    const auto& order = landOf(call.world).zoneOrder.at(call.world.accounts.at(call.uid).country);
    const size_t count = size_t(std::clamp<int64_t>(origin.seed.integerOr("fogs", 0), 0, int64_t(order.size())));
    clearZones(call.world, call.uid, {order.begin(), order.begin() + int64_t(count)});
}

msg::FogShow::Reply show(Call& call, const msg::FogShow::Request& request) {
    require(request.zone >= 1 && request.zone <= MapZoneCount, GX_EPARAM, "there is no fog zone {}", request.zone);
    return {.percent = call.record<FogArmies>().left(request.zone)};
}

msg::FogBegin::Reply begin(Call& call, const msg::FogBegin::Request& request) {
    World& world = call.world;
    const int zone = openZone(call, request.zone);
    Army& army = selectedArmy(call);
    require(!army.marching() && !cityAtWar(world, army.city), GX_EFAIL, "army {} is busy", army.id.value);
    auto& soldiers = call.record<MapLordRecord>().soldiers.at(size_t(call.team));
    require(soldiers > 0, GX_EFAIL, "army {} has no soldiers", army.id.value);

    const int country = world.accounts.at(call.uid).country;
    const FogRow& row = fogRowOf(zone, country);
    FogArmies& armies = call.record<FogArmies>();
    const uint8_t before = armies.left(zone);
    const msg::UnitRow self = unitOf(army);
    FightInfo record{cityFightSide(world, self), fogArmy(world, row, before)};
    record.seed = world.rng.between(1, INT32_MAX);
    record = protocol::decode<FightInfo>(protocol::encode(record));
    const FightInfo outcome = fight::CalculateFightInfo(installedTables(), record);
    const bool won = outcome.result == FightInfo::AttackerWon;
    const FightInfo replay = fight::replayOf(record, outcome);
    pushToTeam(world, call.uid, call.team, msg::FogFightInfoNotify{{replay}});
    noteSettledFight(world, replay);

    uint8_t after = 0;
    if (won) {
        soldiers = soldiers * soldiersIn(outcome.attacker) / std::max(1, soldiersIn(record.attacker));
        clearZones(world, call.uid, {zone});
        Lord(call).grantReward(row.rewardid);
    } else {
        // What the team struck down is gone from the zone's army; the team is spent.
        const int whole = std::max(1, soldiersIn(fogArmy(world, row, FullStrength)));
        after = uint8_t(std::clamp(soldiersIn(outcome.defender) * FullStrength / whole, 1, int(before)));
        soldiers = 0;
        pushToLord(world, call.uid, call.record<MapLordRecord>().fog);
    }
    armies.percent.at(size_t(zone)) = after;
    pushToTeam(world, call.uid, call.team, msg::PeopleNotify{soldiers, fullStrength(world, call.uid, call.team)});
    world.log("lord {} {} fog zone {}, {}% left", call.uid, won ? "clears" : "fails at", zone, after);
    return {.win = uint8_t(won ? 1 : 0), .percent = after};
}

} // namespace

void installFog(World& world) {
    world.handle<msg::FogShow>(show);
    world.handle<msg::FogBegin>(begin);
    world.hooks.lordCreated.add(seedFog);
    world.command("fog", "LORD ZONE... - clears fog zones, 1 to 15", [&world](Arguments& arguments) {
        const Call lord = world.lordOf(arguments);
        std::vector<int> zones;
        while (!arguments.empty()) {
            const int32_t zone = arguments.integer();
            if (zone < 1 || zone > MapZoneCount) throw engine::Error("there is no zone {}", zone);
            zones.push_back(zone);
        }
        if (zones.empty()) throw engine::Error("name a zone");
        clearZones(world, lord.uid, zones);
    });
}

} // namespace velmora::server::map
