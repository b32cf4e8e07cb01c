/*
 * Supplies a complete miniature set of game tables, and fight records built from them, so that
 * expected numbers can be worked out by hand. fightTables fills the relations, skills, buffs and
 * characters; fullTeam reads a hero and a soldier back out of those tables, and mirrorRecord and
 * randomRecord assemble whole fights from such teams. checksum condenses the state of a stage for
 * comparing runs bit by bit.
 */
#pragma once

#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/fight/RecordFight.h"

#include <bit>

/// Small tables for the fight tests and benchmarks, so that their numbers do not move with the game's balance.
namespace velmora::test {

// The order of the ids matters. Heroes and footmen run through the same three types in step, so
// SpearHero + n belongs with Spearman + n, and randomRecord draws from Spearman to Catapult, which
// keeps Porter out. Heroes must stay below SoldierIdBase.
enum FixtureUnit : int {
    SpearHero = 5001,
    ShieldHero = 5002,
    BowHero = 5003,
    WorldBoss = 8266,
    Spearman = 10001,
    Shieldman = 10002,
    Archer = 10003,
    Cavalry = 10004,
    Catapult = 10005,
    /// Has no normal attack.
    Porter = 10006,
};

enum FixtureSkill : int {
    Stab = 1,
    /// A normal attack on 3 x 3 tiles.
    Splash = 2,
    /// Hero skills on 9 x 5 tiles: plain, and with the one buff whose id they share.
    Sweep = 3,
    Slow = 2001,
    Stun = 2003,
    WardAll = 2005,
    StunAll = 2006,
    Ward = 2007,
    Rage = 2008,
    Vigour = 2009,
};

inline TableDataManager fightTables() {
    TableDataManager tables;
    // A row belongs to the striker's type and holds the factors against victims of type 1, 2 and
    // 3: type 1 strikes type 2 with 2 and type 3 with 0.7.
    tables._SoldierRelationDataManager.set(1, {1, {1, 2, 0.7}});
    tables._SoldierRelationDataManager.set(2, {2, {0.5, 1, 2}});
    tables._SoldierRelationDataManager.set(3, {3, {2, 0.3, 1}});

    tables._SkillPosDataManager.set(1, {.id = 1});
    tables._SkillPosDataManager.set(2, {.id = 2, .x = 3, .y = 3});
    tables._SkillPosDataManager.set(4, {.id = 4, .x = 9, .y = 5});
    tables._SkillDataManager.set(Stab, {.id = Stab, .zoneType = 1});
    tables._SkillDataManager.set(Splash, {.id = Splash, .zoneType = 2});
    tables._SkillDataManager.set(Sweep, {.id = Sweep, .zoneType = 4});
    tables._SkillAttackEffectDataManager.set(Stab, {._MoveSpeed = 500});
    // Registers a buff and a skill under the same id, the skill covering the 9 x 5 zone. Target 1
    // reaches the enemy, 2 the caster's own side; for Slow, Rage and Vigour val is a percentage,
    // so Rage with 100 doubles the attack.
    const auto buff = [&](int id, int target, int property, int val, double seconds) {
        tables._SkillBuffDataManager.set(
            id, {.id = id, .target = target, .property = property, .val = val, .alltime = seconds});
        tables._SkillDataManager.set(id, {.id = id, .zoneType = 4, .buff = {id}});
    };
    buff(Slow, 1, 6, -80, 10);
    buff(Stun, 1, 9, 0, 3);
    buff(WardAll, 2, 11, 0, 3);
    buff(StunAll, 1, 13, 0, 3);
    buff(Ward, 2, 14, 0, 5);
    buff(Rage, 2, 1, 100, 10);
    buff(Vigour, 2, 12, 100, 10);

    const auto unit = [&](int id, int soldierType, int people, int range, int moveSpeed, int attack, int skill = 0) {
        const bool isHero = id < SoldierIdBase;
        // Soldiers grow with the population they cost, so full squads are equally strong: 20
        // Spearmen of 800 hit points, 4 Cavalry of 4000 and 2 Catapults of 8000 each make 16,000.
        // A hero costs 10 but has the strength of 8.
        const int strength = isHero ? 8 : people;
        tables._CharacterDataManager.set(id, {.id = id,
                                              .type = isHero ? CharacterType_Leader : CharacterType_Soldier,
                                              .hp = 800 * strength,
                                              .hpup = 80,
                                              .attack = 100 * strength,
                                              .attackup = 10,
                                              .attackSpeed = 100,
                                              .maxAttackDistance = range,
                                              .attackDistanceMin = range > 4 ? 3 : 0,
                                              .moveSpeed = moveSpeed,
                                              .lookZoneX = 30,
                                              .lookZoneY = 12,
                                              .width = 1,
                                              .height = 1,
                                              .people = people,
                                              .soldierType = soldierType,
                                              .skill1 = attack,
                                              .skill2 = skill,
                                              .skillcd = 20,
                                              .skill2damage = 150,
                                              .skillodds = 2550});
    };
    unit(SpearHero, 1, 10, 2, 480, Stab, Rage);
    unit(ShieldHero, 2, 10, 2, 450, Stab, StunAll);
    unit(BowHero, 3, 10, 12, 450, Stab, Slow);
    unit(WorldBoss, 1, 10, 2, 450, Stab, Sweep);
    unit(Spearman, 1, 1, 2, 480, Stab);
    unit(Shieldman, 2, 1, 1, 450, Stab);
    unit(Archer, 3, 1, 12, 450, Stab);
    unit(Cavalry, 1, 5, 2, 660, Stab);
    unit(Catapult, 3, 10, 18, 360, Splash);
    unit(Porter, 1, 1, 1, 450, 999);
    return tables;
}

/// A hero and a full squad at level 1.
inline FightTeam fullTeam(const TableDataManager& tables, int heroId, int soldierId, int row, int column) {
    const CharacterRow& hero = tables._CharacterDataManager.at(heroId);
    const CharacterRow& soldier = tables._CharacterDataManager.at(soldierId);
    // The fields are filled by position, so a change in the order of FightTeam's members has to be
    // followed here.
    return {heroId,
            hero.attack,
            100,
            0,
            hero.hp,
            soldierId,
            double(soldier.attack),
            100,
            double(soldier.hp),
            soldier.squadSize(),
            0,
            0,
            row,
            column};
}

/// Two equal armies of footmen of all three kinds, in ranks of five teams.
inline FightInfo mirrorRecord(const TableDataManager& tables, int teamsASide, int32_t seed) {
    FightInfo record{.seed = seed};
    // Rows run 1, 6, 11, 16, 21, and each further five teams stand 8 columns behind. Twenty teams
    // reach back to column 1; a twenty-first would land on 25 - 32 = -7.
    for (int index = 0; index < teamsASide; ++index)
        record.attacker.teams.push_back(
            fullTeam(tables, SpearHero + index % 3, Spearman + index % 3, 1 + index % 5 * 5, 25 - index / 5 * 8));
    // Both sides hold identical places; RecordFight does the mirroring.
    record.defender.teams = record.attacker.teams;
    return record;
}

/// Two to six teams of any kind a side, anywhere on the formation grid, overlapping or not.
inline FightInfo randomRecord(const TableDataManager& tables, int32_t seed) {
    // The record is a function of the seed alone. Adding, dropping or moving a draw changes what
    // the later draws yield, and so the fights that the tests see for a given seed.
    engine::Random random(seed);
    FightInfo record{.seed = seed};
    for (FightSide* side : {&record.attacker, &record.defender}) {
        for (int left = random.between(2, 6); left > 0; --left) {
            const int heroId = random.between(SpearHero, BowHero);
            const int soldierId = random.between(Spearman, Catapult);
            // Drawn in a statement of its own, because the order in which a call evaluates its
            // arguments is unspecified.
            const int row = random.between(0, 21);
            FightTeam& team = side->teams.emplace_back(fullTeam(tables, heroId, soldierId, row, random.between(0, 33)));
            team.hero_attack_speed = random.between(40, 170);
            team.skill_def = random.between(0, 30);
            // Gives 15, 10015, 20015 or 30015: 15 percent off blows of type 1, 2 or 3, or, with a
            // leading 0, of none of the three.
            team.reduce_type_dr = random.between(0, 3) * 10000 + 15;
        }
    }
    return record;
}

/// Folds the exact place, state and strength of every unit into a running checksum.
inline uint64_t checksum(const fight::Stage& stage, uint64_t sum) {
    for (const fight::Unit& unit : stage.units()) {
        // The running sum goes through each round, so the order of units and values counts. Bits
        // are compared, not values: even 0.0 and -0.0 give different sums.
        for (const double value :
             {unit.position.x, unit.position.y, unit.values.hp, unit.values.attack, double(unit.state)})
            sum = std::rotl(sum ^ std::bit_cast<uint64_t>(value), 23) * 0x100000001b3;
    }
    return sum;
}

} // namespace velmora::test
