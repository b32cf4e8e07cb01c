#include "main/Config/TableDataManager.h"
#include "main/fight/FormationRecord.h"
#include "main/fight/RecordFight.h"
#include "protocol/messages/War.h"
#include "server/arena/Contenders.h"
#include "server/features/SettledFights.h"
#include "server/features/Tasks.h"
#include "server/features/map/Map.h"
#include "server/lord/Lord.h"

#include <cmath>

// City battles: in war time the heads of a city's two queues fight in turn, each fight lasting as long as its replay.
// Survivors stay with their army; a beaten lord's team goes home empty. A lord gets his settlement as his last team
// leaves the battle, the others when it ends. A city whose defence is emptied changes hands.

namespace velmora::server::map {

FightSide lordSide(World& world, const Army& army, bool whole) {
    const Lord lord({world, army.id.uid()});
    const int team = army.id.team();
    const int32_t full = fullStrength(world, army.id.uid(), team);
    const int32_t soldiers = whole ? full : world.record<MapLordRecord>(army.id.uid()).soldiers.at(size_t(team));
    std::vector<fight::FormationTeam> teams;
    for (const auto& slot : lord.state().formations.at(size_t(team)).slots)
        teams.push_back({slot.heroId, lord.formationStats(slot.heroId), slot.soldierId,
                         lord.formationStats(slot.soldierId), slot.row, slot.column});
    FightSide side = fight::InitSelfPVEPVPZhenXing(installedTables(), teams);
    for (FightTeam& block : side.teams)
        block.soldier_num = full > 0 ? int(int64_t(block.soldier_num) * std::clamp(soldiers, 0, full) / full) : 0;
    return side;
}

namespace {

/// The seed of each kind of guard's units: a city's guards of one kind field the same units.
constexpr int32_t GuardSeed = server::FirstBotId + 500;
/// In hundredths, as the settlement carries them: a fight fought, a soldier of the other side struck down, and a
/// fight that the team's lord won.
constexpr int32_t MeritPerFight = 1 * MeritScale, MeritPerKill = MeritScale / 4, MeritPerFinalBlow = 1 * MeritScale;

/// The team's soldiers after a fight, in the count of the map.
int32_t teamSoldiers(World& world, const Army& army, const FightSide& survivors) {
    const FightSide whole = lordSide(world, army);
    int32_t left = 0, before = 0;
    for (const FightTeam& block : survivors.teams)
        left += block.soldier_num;
    for (const FightTeam& block : whole.teams)
        before += block.soldier_num;
    const int32_t soldiers = world.record<MapLordRecord>(army.id.uid()).soldiers.at(size_t(army.id.team()));
    return before > 0 ? int32_t(int64_t(soldiers) * left / before) : 0;
}

void keepSurvivors(World& world, const msg::UnitRow& entry, const FightSide& survivors) {
    if (entry.type != 0) return;
    const Army* army = armyOf(world, ArmyId{entry.guid});
    if (!army || army->bot) return;
    const int32_t uid = army->id.uid();
    const int team = army->id.team();
    const int32_t left = teamSoldiers(world, *army, survivors);
    world.record<MapLordRecord>(uid).soldiers.at(size_t(team)) = left;
    pushToTeam(world, uid, team, msg::PeopleNotify{left, fullStrength(world, uid, team)});
}

/// The lords who follow the city, each on the team that asked.
template <msg::PushMessage M>
void pushToFollowers(World& world, int32_t city, const M& message) {
    const MapState& map = mapOf(world);
    for (const auto& [uid, followed] : map.followed)
        if (followed == city)
            pushToTeam(world, uid, map.followingTeam.contains(uid) ? map.followingTeam.at(uid) : 0, message);
}

void settleFight(World& world, int32_t city, CityBattle& battle) {
    const CityFight fight = *std::exchange(battle.fight, std::nullopt);
    const bool attackerWon = fight.outcome.result == FightInfo::AttackerWon;
    const msg::UnitRow& winner = attackerWon ? fight.attacker : fight.defender;
    const msg::UnitRow& loser = attackerWon ? fight.defender : fight.attacker;
    world.log("city {}: {} beat {}", city, winner.name, loser.name);
    keepSurvivors(world, winner, attackerWon ? fight.outcome.attacker : fight.outcome.defender);
    const auto struck = [](const FightSide& before, const FightSide& after) {
        int32_t lost = 0;
        for (const FightTeam& block : before.teams)
            lost += block.soldier_num;
        for (const FightTeam& block : after.teams)
            lost -= block.soldier_num;
        return std::max(0, lost);
    };
    for (const msg::UnitRow* entry : {&fight.attacker, &fight.defender})
        if (entry->type == 0) battle.fights[entry->guid] += 1;
    if (fight.attacker.type == 0)
        battle.kills[fight.attacker.guid] += struck(fight.replay.defender, fight.outcome.defender);
    if (fight.defender.type == 0)
        battle.kills[fight.defender.guid] += struck(fight.replay.attacker, fight.outcome.attacker);
    if (winner.type == 0) battle.finalBlows[winner.guid] += 1;
    pushToFollowers(world, city, msg::MapUnitStateNotify{{{loser.type, loser.guid, MapUnitState::Removed}}});
    if (!siegeEntryBeaten(world, city, loser, winner)) removeFromBattle(world, city, loser, winner.side);
    tellQueueChanges(world, city);
}

/// Each lord who fought and has no team left in the battle gets his part, one settlement of all his teams that fought:
/// the client keeps one at a time, and two in one moment would show only the later. A lord beaten early hears of his
/// part then, not when the last of a long siege is over. With `all` the battle is over, and every lord in it leaves.
void settleLeavers(World& world, int32_t city, CityBattle& battle, bool all) {
    const MapSide holder = landOf(world).holder(city);
    std::optional<msg::MapUnitPresendNotify> queues;
    const auto staying = [&](int32_t uid) {
        if (all) return false;
        if (!queues) queues = queuesOf(world, city);
        for (const auto* rows : {&queues->attackers, &queues->defenders})
            for (const msg::UnitRow& row : *rows)
                if (row.type == 0 && ArmyId{row.guid}.uid() == uid) return true;
        return false;
    };
    std::map<int32_t, msg::MapFightSettlementNotify> settlements;
    for (auto entry = battle.fights.begin(); entry != battle.fights.end();) {
        const int32_t guid = entry->first, fights = entry->second;
        const Army* army = armyOf(world, ArmyId{guid});
        if (army && (army->bot || staying(army->id.uid()))) {
            ++entry;
            continue;
        }
        entry = battle.fights.erase(entry);
        const auto take = [guid](std::map<int32_t, int32_t>& counts) {
            const auto found = counts.find(guid);
            if (found == counts.end()) return 0;
            const int32_t count = found->second;
            counts.erase(found);
            return count;
        };
        const int32_t kills = take(battle.kills), finalBlows = take(battle.finalBlows);
        if (!army) continue;
        const bool defended = army->side == holder;
        // What the cap of the day leaves no room for is not earned, nor told.
        const int32_t merit = earnMerit({world, army->id.uid()}, {.defence = defended ? fights * MeritPerFight : 0,
                                                                  .kills = kills * MeritPerKill,
                                                                  .attack = defended ? 0 : fights * MeritPerFight,
                                                                  .finalBlows = finalBlows * MeritPerFinalBlow});
        battle.settled[army->id.uid()] = army->side;
        msg::MapFightSettlementNotify& settlement = settlements[army->id.uid()];
        settlement.kills += kills;
        (defended ? settlement.defences : settlement.attacks) += fights;
        settlement.finalBlows += finalBlows;
        settlement.merit += merit;
    }
    for (const auto& [uid, settlement] : settlements)
        pushToLord(world, uid, settlement);
}

/// The lords still in the battle get their settlement. An emptied defence hands the city to the attackers, and each
/// lord who fought on the taking side counts the city once, whatever his teams, and though he left the battle before.
void endBattle(World& world, int32_t city, CityBattle& battle, const msg::MapUnitPresendNotify& queues) {
    MapState& map = mapOf(world);
    std::optional<MapSide> taker;
    if (queues.defenders.empty() && !queues.attackers.empty()) taker = queues.attackers.front().side;
    settleLeavers(world, city, battle, true);
    if (!taker) return;
    map.land->cities.at(city).holder = *taker;
    world.log("city {} falls to side {}", city, int(*taker));
    for (const auto& [uid, side] : battle.settled)
        if (side == *taker) {
            Lord({world, uid}).add(G_VALUE_VIT_CITY);
            countSevenDayTarget({world, uid}, SevenCityTaken);
        }
}

void startFight(World& world, int32_t city, CityBattle& battle, const msg::MapUnitPresendNotify& queues) {
    CityFight fight{queues.attackers.front(), queues.defenders.front()};
    FightInfo record{cityFightSide(world, fight.attacker), cityFightSide(world, fight.defender)};
    record.seed = world.rng.between(1, INT32_MAX);
    // The client replays the record as the wire carries it, so that is what is computed.
    record = protocol::decode<FightInfo>(protocol::encode(record));
    fight.outcome = fight::CalculateFightInfo(installedTables(), record);
    fight.replay = fight::replayOf(record, fight.outcome);
    fight.started = world.now();
    fight.ends = world.now() + std::max<int64_t>(1, int64_t(std::ceil(fight.outcome.time / 1000.0)));
    pushToFollowers(world, city,
                    msg::MapUnitStateNotify{{{fight.attacker.type, fight.attacker.guid, MapUnitState::Fighting},
                                             {fight.defender.type, fight.defender.guid, MapUnitState::Fighting}}});
    pushToFollowers(world, city, msg::MapFightInfoNotify{{fight.replay}});
    noteSettledFight(world, fight.replay);
    battle.fight = std::move(fight);
}

void tick(World& world) {
    MapState& map = mapOf(world);
    const int64_t now = world.now();
    // Nothing in a tick turns the phase; the armies may move between cities, so each city looks at them anew.
    const bool warTime = atWarTime(world);
    for (const auto& [city, info] : map.land->cities) {
        if (bossHoldsCity(world, city)) continue;
        if (!warTime || !cityContested(world, city)) {
            // Peace, or the attackers gone: the defenders hold, and the fight under way counts for nothing.
            map.toldQueues.erase(city);
            if (const auto found = map.battles.find(city); found != map.battles.end()) {
                CityBattle ended = std::move(found->second);
                map.battles.erase(found);
                endBattle(world, city, ended, {});
            }
            continue;
        }
        CityBattle& battle = map.battles.try_emplace(city).first->second;
        tellQueueChanges(world, city);
        if (battle.fight && now < battle.fight->ends) {
            // A lord beaten in a duel, or gone from the city, leaves while the fight goes on.
            settleLeavers(world, city, battle, false);
            continue;
        }
        if (battle.fight) settleFight(world, city, battle);
        const msg::MapUnitPresendNotify queues = queuesOf(world, city);
        if (queues.attackers.empty() || queues.defenders.empty()) {
            CityBattle ended = std::move(battle);
            map.battles.erase(city);
            map.toldQueues.erase(city);
            endBattle(world, city, ended, queues);
            continue;
        }
        settleLeavers(world, city, battle, false);
        startFight(world, city, battle, queues);
    }
    pushWarChanges(world);
}

} // namespace

FightSide cityFightSide(World& world, const msg::UnitRow& entry) {
    FightSide side;
    const Army* army = entry.type == 0 ? armyOf(world, ArmyId{entry.guid}) : nullptr;
    if (army && !army->bot)
        side = lordSide(world, *army);
    else if (army)
        side = levelledBot(world, army->id.uid(), army->level).side;
    else // guards and shadows fight at the level that their entry shows
        side = levelledBot(world, GuardSeed + entry.type, entry.level).side;
    side.uid = entry.guid;
    side.name = entry.name;
    side.vip = entry.vip;
    side.level = entry.level;
    side.side = int(entry.side);
    side.headid = entry.headId;
    return side;
}

int guardLevel(World& world, uint8_t kind) {
    const SettingsSection& levels = world.settings.section("guards");
    switch (kind) {
    case armykind::CapitalGuard: return levels.integer("capital");
    case armykind::NamedHero: return levels.integer("treasure");
    case armykind::ImperialGuard: return levels.integer("imperialCity");
    case armykind::RoyalGuard: return levels.integer("imperialGuard");
    case armykind::Sovereign: return levels.integer("lord");
    default: return levels.integer("garrison");
    }
}

msg::UnitRow guardRow(World& world, uint8_t kind, int32_t guid, std::string name, MapSide side) {
    const int level = guardLevel(world, kind);
    return {.type = kind,
            .guid = guid,
            .name = std::move(name),
            .side = side,
            .level = int16_t(level),
            .headId = kind == armykind::NamedHero ? NamedHeroCharacter
                                                  : levelledBot(world, GuardSeed + kind, level).side.headid};
}

void tellQueueChanges(World& world, int32_t city) {
    MapState& map = mapOf(world);
    if (std::ranges::none_of(map.followed, [city](const auto& lord) { return lord.second == city; })) {
        map.toldQueues.erase(city);
        return;
    }
    const msg::MapUnitPresendNotify now = queuesOf(world, city);
    std::vector<msg::UnitRow> all = now.attackers;
    all.insert(all.end(), now.defenders.begin(), now.defenders.end());
    std::vector<msg::UnitRow>& told = map.toldQueues[city];
    const auto known = [](const std::vector<msg::UnitRow>& rows, const msg::UnitRow& row) {
        return std::ranges::any_of(rows, [&](const msg::UnitRow& one) { return one.guid == row.guid; });
    };
    msg::MapUnitPresendNotify added;
    for (const auto& [rows, into] :
         {std::pair{&now.attackers, &added.attackers}, std::pair{&now.defenders, &added.defenders}})
        for (const msg::UnitRow& row : *rows)
            if (!known(told, row)) into->push_back(row);
    msg::MapUnitStateNotify gone;
    for (const msg::UnitRow& row : told)
        if (!known(all, row)) gone.rows.push_back({row.type, row.guid, MapUnitState::Removed});
    told = std::move(all);
    if (!gone.rows.empty()) pushToFollowers(world, city, gone);
    if (!added.attackers.empty() || !added.defenders.empty()) pushToFollowers(world, city, added);
}

void removeFromBattle(World& world, int32_t city, const msg::UnitRow& entry, MapSide winner) {
    MapState& map = mapOf(world);
    if (entry.type == garrisonKindOf(city)) {
        ++map.guardsBeaten[city];
    } else if (entry.type == armykind::Shadow) {
        auto& shadows = map.borrowed[city][entry.side];
        std::erase_if(shadows, [&](const ShadowArmy& shadow) { return shadow.guid == entry.guid; });
        if (shadows.empty()) map.borrowed[city].erase(entry.side);
    } else if (Army* army = armyOf(world, ArmyId{entry.guid})) {
        if (!army->bot) emptyTeam(world, army->id);
        const bool taken =
            int(winner) < 3 && world.rng.between(1, 100) <= world.settings.section("war").integerOr("captureChance", 0);
        // A beaten defender does not stay in the city that it failed to hold.
        if (army->bot && army->lastOwnCity == city) army->lastOwnCity = landOf(world).homes.at(size_t(army->side));
        if (taken)
            imprison(world, *army, winner);
        else
            placeArmy(world, *army, retreatOf(world, *army));
    }
}

uint8_t garrisonKindOf(int32_t city) {
    if (city == ImperialCity) return armykind::ImperialGuard;
    if (std::ranges::count(TreasureCities, city) > 0) return armykind::NamedHero;
    return std::ranges::count(CapitalCities, city) > 0 ? armykind::CapitalGuard : armykind::Garrison;
}

int garrisonOf(World& world, int32_t) {
    return world.settings.section("map").integer("garrison");
}

int garrisonLeft(World& world, int32_t city) {
    const auto& beaten = mapOf(world).guardsBeaten;
    const auto found = beaten.find(city);
    return std::max(0, garrisonOf(world, city) - (found == beaten.end() ? 0 : found->second));
}

void installBattles(World& world) {
    world.hooks.secondPassed.add(tick);
}

} // namespace velmora::server::map
