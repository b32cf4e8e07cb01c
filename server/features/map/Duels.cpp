#include "main/Config/TableDataManager.h"
#include "main/fight/RecordFight.h"
#include "protocol/messages/Fight.h"
#include "protocol/messages/War.h"
#include "server/features/map/Map.h"

#include <cmath>

// Duels: a team waiting in a city battle challenges a waiting entry of the other queue, a guard when there is none.
// Each of the two sees the duel from his own side, so it is settled on a seed on which both views agree.

namespace velmora::server::map {
namespace {

/// Seeds tried for one on which both views of a duel have the same winner.
constexpr int SeedTries = 16;

bool busy(const MapState& map, int32_t city, int32_t guid) {
    const auto battle = map.battles.find(city);
    if (battle != map.battles.end() && battle->second.fight &&
        (battle->second.fight->attacker.guid == guid || battle->second.fight->defender.guid == guid))
        return true;
    return std::ranges::any_of(
        map.duels, [&](const auto& entry) { return entry.first == guid || entry.second.opponent.guid == guid; });
}

/// The duel as one of its two sees it: his own side first.
FightInfo viewOf(const FightSide& own, const FightSide& other, int32_t seed) {
    const msg::ChallengeFightInfoNotify wire{own, other, 0, 0, seed};
    return protocol::decode<msg::ChallengeFightInfoNotify>(protocol::encode(wire)).recordFor(own.uid);
}

msg::ResultOnly challenge(Call& call, const msg::Empty&) {
    World& world = call.world;
    MapState& map = mapOf(world);
    Army& army = selectedArmy(call);
    require(!army.marching() && cityAtWar(world, army.city), GX_EFAIL, "army {} is in no city battle", army.id.value);
    require(!busy(map, army.city, army.id.value), GX_EAGAIN, "army {} fights already", army.id.value);
    const msg::MapUnitPresendNotify queues = queuesOf(world, army.city);
    const bool defending = army.side == landOf(world).holder(army.city);
    const auto& own = defending ? queues.defenders : queues.attackers;
    const auto& others = defending ? queues.attackers : queues.defenders;
    const auto self = std::ranges::find(own, army.id.value, &msg::UnitRow::guid);
    require(self != own.end(), GX_EFAIL, "army {} is in no queue", army.id.value);
    // The garrison comes last in its queue, so a guard is taken only when no army waits.
    const auto opponent =
        std::ranges::find_if(others, [&](const msg::UnitRow& entry) { return !busy(map, army.city, entry.guid); });
    require(opponent != others.end(), GX_ENOTEXIST, "no one in city {} to duel army {}", army.city, army.id.value);

    Duel duel{.city = army.city, .self = *self, .opponent = *opponent, .begin = world.now()};
    // A lord tells his own side by his player id.
    const auto duelSide = [&](const msg::UnitRow& entry) {
        FightSide side = cityFightSide(world, entry);
        if (entry.type == 0) side.uid = ArmyId{entry.guid}.uid();
        return side;
    };
    const FightSide mine = duelSide(duel.self), theirs = duelSide(duel.opponent);
    for (int attempt = 0; attempt < SeedTries; ++attempt) {
        const int32_t seed = world.rng.between(1, INT32_MAX);
        duel.record = viewOf(mine, theirs, seed);
        duel.outcome = fight::CalculateFightInfo(installedTables(), duel.record);
        const FightInfo mirrored = fight::CalculateFightInfo(installedTables(), viewOf(theirs, mine, seed));
        const bool won = duel.outcome.result == FightInfo::AttackerWon;
        if (won == (mirrored.result == FightInfo::DefenderWon)) break;
    }
    duel.won = duel.outcome.result == FightInfo::AttackerWon;
    duel.length = std::max<int64_t>(1, int64_t(std::ceil(duel.outcome.time / 1000.0)));
    world.log("army {} duels {} in city {}", army.id.value, opponent->guid, army.city);
    const msg::MapPvpBeginNotify begin{duel.opponent, duel.self};
    pushToTeam(world, army.id.uid(), army.id.team(), begin);
    if (const Army* other = duel.opponent.type == 0 ? armyOf(world, ArmyId{duel.opponent.guid}) : nullptr;
        other && !other->bot)
        pushToTeam(world, other->id.uid(), other->id.team(), begin);
    map.duels[army.id.value] = std::move(duel);
    return {};
}

msg::ResultOnly watch(Call& call, const msg::Empty&) {
    World& world = call.world;
    const Army& army = selectedArmy(call);
    const auto found = mapOf(world).duels.find(army.id.value);
    require(found != mapOf(world).duels.end(), GX_ENOTEXIST, "army {} has no duel", army.id.value);
    Duel& duel = found->second;
    duel.watched = world.now();
    pushToTeam(world, army.id.uid(), army.id.team(),
               msg::ChallengeFightInfoNotify{duel.record.attacker, duel.record.defender, uint8_t(duel.record.result),
                                             duel.record.frames, duel.record.seed});
    return {};
}

void tick(World& world) {
    MapState& map = mapOf(world);
    for (auto entry = map.duels.begin(); entry != map.duels.end();) {
        const Duel& duel = entry->second;
        if (world.now() < std::max(duel.begin, duel.watched) + duel.length) {
            ++entry;
            continue;
        }
        const Duel ended = std::move(entry->second);
        entry = map.duels.erase(entry);
        if (const Army* army = armyOf(world, ArmyId{ended.self.guid}))
            pushToTeam(world, army->id.uid(), army->id.team(), msg::MapPvpEndNotify{uint8_t(ended.won ? 1 : 0)});
        if (const Army* other = ended.opponent.type == 0 ? armyOf(world, ArmyId{ended.opponent.guid}) : nullptr;
            other && !other->bot)
            pushToTeam(world, other->id.uid(), other->id.team(), msg::MapPvpEndNotify{uint8_t(ended.won ? 0 : 1)});
        // A battle that has ended meanwhile has nobody left to take out.
        const msg::UnitRow& loser = ended.won ? ended.opponent : ended.self;
        const auto queues = queuesOf(world, ended.city);
        const auto inQueue = [&](const std::vector<msg::UnitRow>& queue) {
            return std::ranges::find(queue, loser.guid, &msg::UnitRow::guid) != queue.end();
        };
        const msg::UnitRow& winner = ended.won ? ended.self : ended.opponent;
        if ((inQueue(queues.attackers) || inQueue(queues.defenders)) &&
            !siegeEntryBeaten(world, ended.city, loser, winner))
            removeFromBattle(world, ended.city, loser, winner.side);
    }
}

} // namespace

void installDuels(World& world) {
    world.handle<msg::MapPvp>(challenge);
    world.handle<msg::MapPvpWatch>(watch);
    world.hooks.secondPassed.add(tick);
}

} // namespace velmora::server::map
