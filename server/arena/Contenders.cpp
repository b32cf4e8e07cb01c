/*
 * Builds the armies that stand in the arena, as sides ready to fight, with their power and units.
 * An id leads either to a bot, made up afresh from the id, the settings and the tables, or to a
 * player, read from his stored lord. A bot's standing between 0 and 1 decides how many teams he
 * fields, how good their units are and his VIP. The last function arranges offered ranks for the
 * client.
 */
#include "server/arena/Contenders.h"

#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/fight/FormationRecord.h"
#include "server/lord/Lord.h"

namespace velmora::server {
namespace {

/// The row and the column of each block that a bot fields, the first ones first.
constexpr std::pair<int, int> BotPlaces[] = {{6, 25}, {16, 25}, {11, 9}, {11, 25}, {1, 17}};
constexpr int FewestBotTeams = 2;
/// A bot picks among so many units around his own place in the order of quality.
constexpr int Choice = 12;
constexpr int HighestBotVip = 8;

/// `standing` runs from 0 at the foot of the ladder to 1 at its top.
std::vector<const CharacterRow*> recruits(CharacterType type, double standing, engine::Random& random) {
    auto units = installedTables().codex(type);
    // Stable, so that units of equal quality keep the table's order and a seed picks the same ones
    // again.
    std::ranges::stable_sort(units, {}, &CharacterRow::quality);
    const int choice = std::min(Choice, int(units.size()));
    // Slides a window of `choice` units up the order. With 60 units and a choice of 12, standing
    // 0.5 drops the 24 lowest and keeps the next 12; standing 1 drops 48 and keeps the best 12.
    units.erase(units.begin(), units.begin() + int(standing * (int(units.size()) - choice)));
    units.resize(size_t(choice));
    // Shuffles the window, so that taking units from the front is a random pick without repeats.
    for (int i = choice - 1; i > 0; --i)
        std::swap(units[size_t(i)], units[size_t(random.between(0, i))]);
    return units;
}

/// A bot's fielded units: those of his standing, seeded by his id, with the stats of his level.
Contender fielded(World& world, int32_t id, double standing, int level) {
    const TableDataManager& tables = installedTables();
    // Heroes, soldiers, name and country are drawn from this one generator in turn, so a draw
    // added between them changes the later ones.
    engine::Random random{uint64_t(id)};
    const auto heroes = recruits(CharacterType_Leader, standing, random);
    const auto soldiers = recruits(CharacterType_Soldier, standing, random);
    std::vector<fight::FormationTeam> teams;
    // Two to five teams, rounded to the nearest: standing 0 gives 2, 0.5 gives int(2 + 1.5 + 0.5)
    // = 4, and 1 gives 5. Both lists need at least that many units.
    for (size_t i = 0; i < size_t(FewestBotTeams + standing * (std::size(BotPlaces) - FewestBotTeams) + 0.5); ++i)
        teams.push_back({heroes[i]->id, fight::enemyStats(*heroes[i], level), soldiers[i]->id,
                         fight::enemyStats(*soldiers[i], level), BotPlaces[i].first, BotPlaces[i].second});

    FightSide side = fight::InitSelfPVEPVPZhenXing(tables, teams);
    const auto name = tables.randomNameParts(random);
    side.name = world.words(name[1]) + world.words(name[2]);
    side.level = level;
    side.vip = int32_t(standing * HighestBotVip);
    side.side = random.between(CountryType_Shu, CountryType_Wu);
    side.headid = heroes.front()->id;

    double power = 0;
    std::vector<std::pair<int32_t, int>> units;
    for (const auto& team : teams) {
        power += unitPower(team.heroId, team.hero) + unitPower(team.soldierId, team.soldier);
        units.insert(units.end(), {{team.heroId, level}, {team.soldierId, level}});
    }
    return {side, int32_t(power), units};
}

Contender bot(World& world, int32_t id) {
    const SettingsSection& tuning = world.settings.section("arena");
    // At least two seats, since the standing is divided by `seats - 1`.
    const int seats = std::max(tuning.integer("bots"), 2);
    const double standing = std::max(0.0, double(seats - (id - FirstBotId)) / (seats - 1));
    return fielded(world, id, standing, 1 + int(standing * (tuning.integer("topLevel") - 1)));
}

/// The formation chosen for the arena or, when that is empty, the first that is not.
const Formation& arenaFormation(const Lord& lord) {
    const auto& formations = lord.state().formations;
    const Formation& chosen = formations.at(size_t(lord.value(G_VALUE_FORMATION_ARENA)));
    // Used only to replace an empty choice; when no formation has slots, the empty choice itself
    // is returned and the lord gets no teams.
    const auto filled = std::ranges::find_if(formations, [](const Formation& one) { return !one.slots.empty(); });
    return chosen.slots.empty() && filled != formations.end() ? *filled : chosen;
}

Contender player(World& world, int32_t uid) {
    const Lord lord({world, uid});
    std::vector<fight::FormationTeam> teams;
    for (const auto& slot : arenaFormation(lord).slots)
        teams.push_back({slot.heroId, lord.formationStats(slot.heroId), slot.soldierId,
                         lord.formationStats(slot.soldierId), slot.row, slot.column});

    FightSide side = fight::InitSelfPVEPVPZhenXing(installedTables(), teams);
    const Account account = world.accounts.at(uid);
    side.name = account.lordName;
    side.level = lord.level();
    side.vip = lord.value(G_VALUE_VIP);
    side.side = account.country;
    side.headid = lord.value(G_VALUE_APPEARANCE);
    std::vector<std::pair<int32_t, int>> units;
    for (const auto& [armyId, unit] : lord.state().units)
        units.emplace_back(armyId, unit.level);
    return {side, lord.power(), units};
}

} // namespace

Contender contender(World& world, int32_t id) {
    Contender result = isBot(id) ? bot(world, id) : player(world, id);
    result.side.uid = id;
    return result;
}

Contender levelledBot(World& world, int32_t id, int level) {
    // The level is turned back into a standing, the reverse of what `bot` does. With a top level
    // of 61, level 31 gives 30 / 60 = 0.5; level 80 is clamped to 1 but still sets the stats. A
    // top of at least 2 keeps the divisor above 0.
    const int top = std::max(world.settings.section("arena").integer("topLevel"), 2);
    level = std::max(level, 1);
    Contender result = fielded(world, id, std::clamp(double(level - 1) / (top - 1), 0.0, 1.0), level);
    result.side.uid = id;
    return result;
}

FightSide leaderless(FightSide army, int side) {
    army.uid = 0;
    army.vip = 0;
    army.headid = 0;
    army.side = side;
    return army;
}

// With seven ranks, 1 the best, the last row takes 1 and 2 and the first takes 3 to 7, so they go
// out as 3 4 5 6 7 1 2.
std::vector<int> offeredOrder(const std::vector<int>& bestFirst) {
    constexpr size_t PerRow = 5;
    if (bestFirst.empty()) return {};
    const size_t rows = (bestFirst.size() + PerRow - 1) / PerRow;
    // Read from the top row down; sent from the bottom row up.
    std::vector<std::vector<int>> byRow(rows);
    auto next = bestFirst.begin();
    for (size_t row = rows; row-- > 0;) {
        const size_t count = row == rows - 1 ? bestFirst.size() - (rows - 1) * PerRow : PerRow;
        byRow[row].assign(next, next + ptrdiff_t(count));
        next += ptrdiff_t(count);
    }
    std::vector<int> order;
    for (const auto& row : byRow)
        order.insert(order.end(), row.begin(), row.end());
    return order;
}

} // namespace velmora::server
