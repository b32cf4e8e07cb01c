#include "engine/base/Random.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/fight/RecordFight.h"
#include "protocol/messages/War.h"
#include "server/arena/Contenders.h"
#include "server/features/SettledFights.h"
#include "server/features/map/Map.h"
#include "server/lord/Lord.h"

// The world boss: foretold, it comes to the centre city, where every team that stands there fights it and goes home.
// The lords' damage is ranked; its death is broadcast, and its event then holds the rank rewards, once for each lord.

namespace velmora::server::map {
namespace {

constexpr int32_t BossCity = ImperialCity;
constexpr int32_t LivingBoss = MapEventRow::LivingBoss, DeadBoss = MapEventRow::DeadBoss;
constexpr int32_t BossId = 1;
/// The arena bot whose army the boss leads.
constexpr int32_t BossSeat = 1;
constexpr int32_t Copper = CurrencyItemId::Copper, MinimumCopper = 1000, DamagePerCopper = 20;

struct BossLord {
    int buff = 0;
    int teleports = 0;
    int32_t damage = 0;
    bool rewarded = false;
    msg::BossDamageRow row;
    uint8_t vip = 0; ///< as his plate shows it, for the broadcasts that name him
};

struct WorldBoss {
    int64_t comes = 0;
    bool arrived = false;
    int32_t guid = 0; ///< of its event
    int32_t hp = 0;
    int32_t maxHp = 0;
    std::map<int32_t, BossLord> lords;
    /// The lords' armies found standing in its city, by the second they were found: they fight from the next second,
    /// so that the client has opened its view of the fight before the record comes.
    std::map<int32_t, int64_t> standing;
    /// The teams that have flown here and not yet fought, by army, with the gold their flight cost.
    std::map<int32_t, int32_t> flights;
    /// Set from the console: no team fights the boss, so that what comes between a flight and its fight can be played.
    bool held = false;
};

std::optional<WorldBoss>& bossOf(World& world) {
    return world.state<std::optional<WorldBoss>>();
}

BossLord& lordOf(World& world, int32_t uid) {
    auto& boss = bossOf(world);
    require(boss.has_value() && boss->arrived, GX_ENOTEXIST, "no world boss");
    return boss->lords[uid];
}

/// The lords by damage, most first.
std::vector<int32_t> ranking(const WorldBoss& boss) {
    std::vector<std::pair<int32_t, int32_t>> damages;
    for (const auto& [uid, lord] : boss.lords)
        if (lord.damage > 0) damages.emplace_back(-lord.damage, uid);
    std::ranges::sort(damages);
    std::vector<int32_t> uids;
    for (const auto& [damage, uid] : damages)
        uids.push_back(uid);
    return uids;
}

int rankOf(const WorldBoss& boss, int32_t uid) {
    const auto order = ranking(boss);
    const auto found = std::ranges::find(order, uid);
    return found == order.end() ? 0 : int(found - order.begin()) + 1;
}

msg::MapEventRow eventRow(const WorldBoss& boss, int32_t kind) {
    const EventRow* row = installedTables()._eventDataManager.find(kind);
    return {.guid = boss.guid,
            .type = kind,
            .typeId = kind,
            .time = row ? row->duration : 3600,
            .cityId = BossCity,
            .side = MapSide::Demons};
}

void putEvent(World& world, const msg::MapEventRow& row) {
    mapOf(world).events[row.guid] = {row, world.now() + row.time};
    pushToAll(world, msg::MapAddEventNotify{row});
}

void arrive(World& world, WorldBoss& boss) {
    boss.arrived = true;
    boss.guid = mapOf(world).nextEventGuid++;
    boss.maxHp = boss.hp = world.settings.section("war").integerOr("bossHp", 2'000'000);
    putEvent(world, eventRow(boss, LivingBoss));
    pushToAll(world, msg::BossStateNotify{BossId, boss.hp, boss.maxHp});
    world.log("the world boss comes to city {}", BossCity);
}

/// A team that flew here and did not get its fight before the boss fell has its flight back: the gold and the use.
void returnFlights(World& world, WorldBoss& boss) {
    for (const auto& [id, price] : boss.flights) {
        const auto found = mapOf(world).armies.find(id);
        if (found == mapOf(world).armies.end() || found->second.city != BossCity || found->second.marching()) continue;
        const int32_t uid = found->second.id.uid();
        Lord(Call{world, uid}).refund(G_VALUE_MONEY, price);
        BossLord& lord = boss.lords[uid];
        lord.teleports = std::max(0, lord.teleports - 1);
        world.log("army {} flew to the world boss for nothing: its {} gold goes back", id, price);
    }
    boss.flights.clear();
}

void die(World& world, WorldBoss& boss, int32_t killer) {
    returnFlights(world, boss);
    const BossLord& last = boss.lords.at(killer);
    pushToAll(world, msg::BossDieNotify{BossId, last.row.name, last.vip});
    const BossLord& top = boss.lords.at(ranking(boss).front());
    pushToAll(world, msg::BossMaxDmgNotify{top.damage, top.row.name, top.vip});
    mapOf(world).events.erase(boss.guid);
    pushToAll(world, msg::MapEventDelNotify{boss.guid});
    boss.guid = mapOf(world).nextEventGuid++;
    putEvent(world, eventRow(boss, DeadBoss));
    world.log("the world boss falls to lord {}", killer);
}

double hpOf(const FightSide& side) {
    return side.totalHp();
}

/// The level at which the bots strike: as the lords on the map would, never above the highest of them, so that the
/// strong bots of the land do not fell the boss before the lords have come. Nothing while no lord is on the map.
int botStrikeLevel(World& world, const Army& bot) {
    int highest = 0;
    for (const auto& [id, army] : mapOf(world).armies)
        if (!army.bot) highest = std::max<int>(highest, army.level);
    return std::min<int>(bot.level, highest);
}

/// One fight of a team that stands in the boss's city; then it goes home. A bot fights at `botLevel`.
void fightBoss(World& world, WorldBoss& boss, Army& army, std::optional<int32_t> seed = {}, int botLevel = 0) {
    const int32_t uid = army.id.uid();
    BossLord& lord = boss.lords[uid];
    boss.flights.erase(army.id.value);
    const msg::UnitRow self = unitOf(army);
    FightSide attacker = cityFightSide(world, self);
    if (army.bot) {
        attacker.teams = levelledBot(world, uid, botLevel).side.teams;
        attacker.level = botLevel;
    }
    for (FightTeam& team : attacker.teams) {
        team.hero_attack = team.hero_attack * (100 + lord.buff) / 100;
        team.soldier_attack = std::floor(team.soldier_attack * (100 + lord.buff) / 100);
    }
    FightSide defender = leaderless(contender(world, server::FirstBotId + BossSeat).side, int(MapSide::Demons));
    defender.name = "魔王";
    FightInfo record{attacker, defender};
    record.seed = seed ? *seed : world.rng.between(1, INT32_MAX);
    record = protocol::decode<FightInfo>(protocol::encode(record));
    const FightInfo outcome = fight::CalculateFightInfo(installedTables(), record);
    const bool won = outcome.result == FightInfo::AttackerWon;
    const double left = won                                        ? 0
                        : outcome.result == FightInfo::DefenderWon ? hpOf(outcome.defender)
                                                                   : hpOf(record.defender);
    const int32_t damage = std::min(boss.hp, int32_t(std::max(0.0, hpOf(record.defender) - left)));

    boss.hp -= damage;
    lord.damage += damage;
    world.log("{} deals the world boss {}, {} left", army.name, damage, boss.hp);
    lord.row = {ArmyId::of(uid, 0).value, army.side, army.name, lord.damage};
    lord.vip = army.vip;
    const bool killed = damage > 0 && boss.hp <= 0;
    const FightInfo replay = fight::replayOf(record, outcome);
    noteSettledFight(world, replay);
    pushToTeam(world, uid, army.id.team(), msg::MapFightInfoNotify{{replay}});
    msg::BossDmgListNotify list;
    for (const int32_t ranked : ranking(boss))
        list.rows.push_back(boss.lords.at(ranked).row);
    pushToTeam(world, uid, army.id.team(), list);
    pushToAll(world, msg::BossStateNotify{BossId, boss.hp, boss.maxHp});
    if (!army.bot) {
        // Each fight pays copper for its damage; the killing blow adds a box.
        std::vector<msg::ItemEntry> items{{Copper, std::max(MinimumCopper, damage / DamagePerCopper)}};
        if (killed) items.push_back({LastBlowBox, 1});
        Lord paying(Call{world, uid});
        for (const msg::ItemEntry& item : items)
            paying.grant({item.itemId, item.count});
        pushToTeam(world, uid, army.id.team(),
                   msg::BossFightEndNotify{damage, uint8_t(killed ? 1 : 0), uint8_t(lord.teleports), items});
        emptyTeam(world, army.id);
        placeArmy(world, army, landOf(world).homes.at(size_t(army.side)));
    }
    if (killed) die(world, boss, uid);
}

void tick(World& world) {
    auto& boss = bossOf(world);
    if (!boss) return;
    if (!boss->arrived) {
        if (world.now() >= boss->comes) arrive(world, *boss);
        return;
    }
    if (boss->hp <= 0 || boss->held) return;
    std::map<int32_t, int64_t> standing;
    std::vector<Army*> fighters;
    for (auto& [id, army] : mapOf(world).armies)
        if (!army.bot && !army.marching() && army.city == BossCity &&
            world.record<MapLordRecord>(army.id.uid()).soldiers.at(size_t(army.id.team())) > 0) {
            const auto found = boss->standing.find(id);
            const int64_t since = found == boss->standing.end() ? world.now() : found->second;
            standing[id] = since;
            if (since < world.now()) fighters.push_back(&army);
        }
    boss->standing = std::move(standing);
    // The lords who have waited their second fight first: a bot's blow of the same second takes no fight they came for.
    for (Army* army : fighters) {
        boss->standing.erase(army->id.value);
        fightBoss(world, *boss, *army);
        if (boss->hp <= 0) return;
    }
    // Now and then a bot lord's army strikes the boss from afar, in war time.
    const int every = int(world.settings.section("war").integerOr("botBossSeconds", 0));
    if (every > 0 && atWarTime(world) && world.now() % every == 0) {
        std::vector<Army*> bots;
        for (auto& [id, army] : mapOf(world).armies)
            if (army.bot) bots.push_back(&army);
        // Chance of their own, so that the bots' strikes leave the world's draws as they were.
        engine::Random chance{uint64_t(world.now())};
        if (!bots.empty()) {
            Army& bot = *chance.pick(bots);
            const int32_t seed = chance.between(1, INT32_MAX);
            if (const int level = botStrikeLevel(world, bot); level > 0) fightBoss(world, *boss, bot, seed, level);
        }
    }
}

msg::BossShow::Reply show(Call& call, const msg::Empty&) {
    const auto& boss = bossOf(call.world);
    if (!boss || !boss->arrived) return {};
    const auto found = boss->lords.find(call.uid);
    const BossLord lord = found == boss->lords.end() ? BossLord{} : found->second;
    return {.buff = uint8_t(lord.buff),
            .teleports = uint8_t(lord.teleports),
            .rank = rankOf(*boss, call.uid),
            .rewardTaken = uint8_t(lord.rewarded ? 1 : 0)};
}

msg::BossAttackBuff::Reply buff(Call& call, const msg::Empty&) {
    BossLord& lord = lordOf(call.world, call.uid);
    // Turned down, the lord is still told the buff he has, which his panel goes on showing.
    const auto refuse = [&](int32_t result, std::string_view reason) {
        call.world.log("refused lord {} the boss buff with {}: {}", call.uid, result, reason);
        return msg::BossAttackBuff::Reply{.result = result, .buff = uint8_t(lord.buff)};
    };
    if (bossOf(call.world)->hp <= 0) return refuse(msg::BossAttackBuff::BossFallen, "the world boss is dead");
    if (lord.buff >= msg::BossAttackBuff::Full) return refuse(GX_EMORE, "he has the whole buff");
    const int32_t price = msg::BossAttackBuff::Prices.at(size_t(lord.buff / msg::BossAttackBuff::Step));
    Lord paying(call);
    if (paying.value(G_VALUE_MONEY) < price) return refuse(GX_EFAIL, "short of gold");
    paying.spend(G_VALUE_MONEY, price);
    lord.buff += msg::BossAttackBuff::Step;
    return {.buff = uint8_t(lord.buff)};
}

msg::BossDmgRank::Reply rank(Call& call, const msg::Empty&) {
    const auto& boss = bossOf(call.world);
    if (!boss || !boss->arrived) return {};
    msg::BossDmgRank::Reply reply{.rank = rankOf(*boss, call.uid)};
    for (const int32_t uid : ranking(*boss))
        reply.rows.push_back(boss->lords.at(uid).row);
    return reply;
}

msg::BossRankAward::Reply award(Call& call, const msg::BossRankAward::Request&) {
    auto& boss = bossOf(call.world);
    require(boss && boss->arrived && boss->hp <= 0, GX_EFAIL, "the world boss lives");
    BossLord& lord = boss->lords[call.uid];
    require(!lord.rewarded, GX_EDUP, "lord {} has his reward", call.uid);
    const int place = rankOf(*boss, call.uid);
    require(place > 0, GX_EFAIL, "lord {} did no damage", call.uid);
    const EventAwardRow& row = installedTables()._EventawardDataManager.at(bossRankAwardRow(place));
    std::vector<msg::ItemEntry> items;
    if (place <= BossItemPlaces) {
        items.push_back({row.itemid[0], row.quantity[0]});
        items.push_back({Copper, row.quantity[1]});
    } else {
        items.push_back({Copper, row.quantity[0]});
    }
    Lord granting(call);
    for (const msg::ItemEntry& item : items)
        granting.grant({item.itemId, item.count});
    lord.rewarded = true;
    return {.items = items};
}

/// The console's last blow: a bot lord's army strikes the boss, left with one hit point, at the lords' level.
std::string fell(World& world) {
    auto& boss = bossOf(world);
    require(boss && boss->arrived && boss->hp > 0, GX_EFAIL, "no living world boss");
    const int32_t hp = boss->hp;
    // Chance of its own, as the bots' strikes have, so that the world's draws stay as they were.
    engine::Random chance{uint64_t(world.now())};
    for (auto& [id, army] : mapOf(world).armies)
        if (const int level = army.bot ? botStrikeLevel(world, army) : 0; level > 0) {
            boss->hp = 1;
            fightBoss(world, *boss, army, chance.between(1, INT32_MAX), level);
            if (boss->hp <= 0) return fmt::format("the world boss falls to {}", army.name);
        }
    boss->hp = hp;
    pushToAll(world, msg::BossStateNotify{BossId, boss->hp, boss->maxHp});
    throw engine::Error("no bot on the map could fell the world boss (a bot strikes only while a lord is on the map)");
}

/// Teleports go only to the boss.
msg::ResultOnly teleport(Call& call, const msg::MapTeleport::Request& request) {
    require(request.city == BossCity, GX_EPARAM, "teleports lead only to the world boss, not to {}", request.city);
    BossLord& lord = lordOf(call.world, call.uid);
    require(bossOf(call.world)->hp > 0, msg::MapTeleport::BossFallen, "the world boss is dead");
    require(lord.teleports < msg::MapTeleport::Most, GX_EMORE, "lord {} has no teleports left", call.uid);
    Army& army = selectedArmy(call);
    require(!cityAtWar(call.world, army.place()), GX_EFAIL, "army {} is in a battle", army.id.value);
    require(!imprisoned(call.world, army.id), GX_EFAIL, "army {} is in prison", army.id.value);
    // A team without soldiers would fly there for nothing: it could not fight.
    require(call.record<MapLordRecord>().soldiers.at(size_t(call.team)) > 0, GX_EFAIL, "army {} has no soldiers",
            army.id.value);
    const int32_t price = msg::MapTeleport::Prices.at(size_t(lord.teleports));
    Lord(call).spend(G_VALUE_MONEY, price);
    ++lord.teleports;
    bossOf(call.world)->flights[army.id.value] = price;
    placeArmy(call.world, army, BossCity);
    return {};
}

} // namespace

void tellBoss(World& world, int32_t uid) {
    const auto& boss = bossOf(world);
    if (!boss) return;
    if (!boss->arrived)
        pushToLord(world, uid, msg::PredictionNotify{1, BossId, int32_t(boss->comes - world.now())});
    else
        pushToLord(world, uid, msg::BossStateNotify{BossId, boss->hp, boss->maxHp});
}

void foretellBoss(World& world, int seconds) {
    // A boss started again ends the one before without a fall: the flights that waited for their fight go back, and
    // its event, whose fight or rewards are gone with it, leaves the map.
    if (auto& before = bossOf(world)) {
        returnFlights(world, *before);
        if (before->arrived && mapOf(world).events.erase(before->guid) > 0)
            pushToAll(world, msg::MapEventDelNotify{before->guid});
    }
    bossOf(world) = WorldBoss{.comes = world.now() + seconds};
    pushToAll(world, msg::PredictionNotify{1, BossId, seconds});
}

bool bossHoldsCity(World& world, int32_t city) {
    const auto& boss = bossOf(world);
    return city == BossCity && boss && boss->arrived && boss->hp > 0;
}

void installBoss(World& world) {
    world.handle<msg::BossShow>(show);
    world.handle<msg::BossAttackBuff>(buff);
    world.handle<msg::BossDmgRank>(rank);
    world.handle<msg::BossRankAward>(award);
    world.handle<msg::MapTeleport>(teleport);
    world.hooks.secondPassed.add(tick);
    world.command("boss", "hold|go|fall - the world boss's fights wait, go on again, or a bot fells it now",
                  [&world](Arguments& arguments) {
                      const std::string word = arguments.word();
                      if (word == "fall") return fell(world);
                      require(word == "hold" || word == "go", GX_EPARAM, "boss hold|go|fall");
                      auto& boss = bossOf(world);
                      require(boss.has_value(), GX_EFAIL, "no world boss");
                      boss->held = word == "hold";
                      return std::string(boss->held ? "the world boss's fights wait" : "the world boss's fights go on");
                  });
}

} // namespace velmora::server::map
