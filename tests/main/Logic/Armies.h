#pragma once

#include "tests/main/fight/FightFixture.h"

/// Records of the game's own units, whose figures exist.
namespace velmora::test {

inline constexpr int Heroes[] = {5444, 5447, 5449, 5455, 5642, 5515, 5487, 5563};
/// The three kinds of footmen come first.
inline constexpr int Soldiers[] = {10151, 10076, 10001, 10176, 10026, 10101, 10201, 10126, 10051};

/// Ranks of five full teams; the defenders wear the enemy's colours.
inline FightInfo pitchedBattle(int teamsASide, int32_t seed) {
    constexpr int EnemyLook = 20005;
    FightInfo record{.seed = seed};
    for (int index = 0; index < teamsASide; ++index) {
        const int row = 1 + index % 5 * 5;
        const int column = 25 - index / 5 * 8;
        const int soldier = Soldiers[index % 3];
        record.attacker.teams.push_back(fullTeam(tables(), Heroes[index % 8], soldier, row, column));
        FightTeam enemy = fullTeam(tables(), Heroes[(index + 3) % 8], soldier, row, column);
        enemy.soldier_id += EnemyLook;
        record.defender.teams.push_back(enemy);
    }
    return record;
}

inline FightInfo skirmish(int32_t seed) {
    engine::Random random(seed);
    FightInfo record{.seed = seed};
    for (FightSide* side : {&record.attacker, &record.defender}) {
        for (int left = random.between(1, 4); left > 0; --left) {
            const int hero = random.pick(Heroes);
            const int soldier = random.pick(Soldiers);
            const int row = random.between(0, 21);
            side->teams.push_back(fullTeam(tables(), hero, soldier, row, random.between(10, 33)));
        }
    }
    return record;
}

} // namespace velmora::test
