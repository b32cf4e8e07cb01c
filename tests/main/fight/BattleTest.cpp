/*
 * Places single units on a battlefield by hand and checks what one blow, one skill or one buff
 * does to them, without playing a whole fight. Units enter through add, act through strikeOnce or
 * cast, and age through pass. The checks then read the units themselves or what the observer
 * noted, against numbers that follow from the fixture's small tables.
 */
#include "tests/main/fight/FightFixture.h"
#include "tests/main/fight/RecordingObserver.h"

#include <gmock/gmock.h>

namespace velmora::fight {
namespace {

using namespace test;
using testing::ElementsAre;

class BattleTest : public testing::Test {
protected:
    /// The unit stays where it is put, and does not strike.
    Unit& add(Side side, int id, Tile tile, CombatStats stats = {1000, 100, 100}) {
        return *battle.createUnit({side, id, tile, stats});
    }

    // Sets the unit moving, steps until it attacks, then puts it back to staying before a second
    // blow can follow. The 60 steps bound the wait if it finds nobody. Unlike pass, this does not
    // call countDown.
    void strikeOnce(Unit& unit) {
        battle.stage().unit_state(unit, FIGHT_STATE_MOVE);
        for (int step = 0; step < 60 && unit.state != FIGHT_STATE_ATTACK; ++step)
            battle.step(true);
        battle.stage().unit_state(unit, FIGHT_STATE_STAY);
    }

    int64_t cast(const Unit& caster, int skill, Tile center, double hurt = 0) {
        return battle.calc_skill2_damage(true, caster, hurt, center, battle.skillArea(skill), skill);
    }

    void pass(int steps) {
        // Thirty rounds make one second of a buff, so a buff of 3 seconds ends with round 90. The
        // tests therefore look after pass(89) and again after pass(1).
        while (steps-- > 0) {
            battle.step(true);
            battle.buffs().countDown();
        }
    }

    const TableDataManager tables = fightTables();
    RecordingObserver seen;
    Battle battle{tables, RecordField, 1, RecordStepBound, &seen};
};

TEST_F(BattleTest, ABlowCountsTheCounterAndTheReduction) {
    struct Case {
        int striker, victim, reduction;
        double hp, hpAfter, reported;
    };
    // The blow is the attack times the counter, less the reduction if its leading digit names the
    // striker's type. Archer on Shieldman with 30025 gives 100 * 0.3 = 30, less 25 percent = 22.5.
    // In the last case 200 less 25 percent is more than the 120 hit points left, so 120 * 0.75 =
    // 90 is reported.
    for (const Case& c : {
             Case{Spearman, Spearman, 0, 1000, 900, 100}, Case{Spearman, Shieldman, 0, 1000, 800, 200},
             Case{Spearman, Archer, 0, 1000, 930, 70}, Case{Shieldman, Spearman, 0, 1000, 950, 50},
             Case{Archer, Shieldman, 30025, 1000, 977.5, 22.5},
             Case{Archer, Shieldman, 10025, 1000, 970, 30},  // a reduction against another type
             Case{Spearman, Spearman, 11025, 1000, 925, 75}, // the thousands of the percent are not read
             Case{Spearman, Shieldman, 10025, 120, 0, 90},   // a kill reports the last hit points, reduced
         }) {
        Unit& striker = add(Side::Attacker, c.striker, {10, 10});
        Unit& victim = add(Side::Defender, c.victim, {11, 10}, {c.hp, 100, 100, 50, c.reduction});
        strikeOnce(striker);
        EXPECT_DOUBLE_EQ(victim.values.hp, c.hpAfter) << c.striker << " on " << c.victim;
        EXPECT_DOUBLE_EQ(seen.hurts.defender.back(), c.reported);
        EXPECT_EQ(seen.shownStates[victim.id] == FIGHT_STATE_DEATH, c.hpAfter == 0);
        battle.stage().unit_destroy(striker);
        battle.stage().unit_destroy(victim);
    }
}

TEST_F(BattleTest, AnAreaBlowHitsEnemiesAroundItsTarget) {
    Unit& catapult = add(Side::Attacker, Catapult, {10, 10});
    const Unit& target = add(Side::Defender, Archer, {20, 10});
    const Unit& beside = add(Side::Defender, Spearman, {21, 11});
    const Unit& beyond = add(Side::Defender, Archer, {22, 10});
    const Unit& comrade = add(Side::Attacker, Archer, {20, 11});
    strikeOnce(catapult);
    // Splash covers columns 19 to 21 here, so column 22 escapes. The counter is looked up per
    // victim: 1 for the Archer, 2 for the Spearman.
    EXPECT_THAT((std::array{target.values.hp, beside.values.hp, beyond.values.hp, comrade.values.hp}),
                ElementsAre(900, 800, 1000, 1000));
}

TEST_F(BattleTest, AFigureOutlivesAShotByItsFlight) {
    Unit& archer = add(Side::Attacker, Archer, {10, 10});
    const Unit& target = add(Side::Defender, Archer, {20, 10});
    strikeOnce(archer);
    // Ten columns count as 160 units of distance, flown at Stab's 500: 0.32 seconds, and half a
    // second on top.
    EXPECT_DOUBLE_EQ(target.values.deathDelay, 160 / 500.0 + 0.5);
}

TEST_F(BattleTest, ASkillHurtsItsAreaLessSkillDefenceAndSparesBases) {
    const Unit& hero = add(Side::Attacker, BowHero, {5, 10});
    const Unit& corner = add(Side::Defender, Shieldman, {24, 12}, {1000, 1, 100, 0, 30050});
    const Unit& guarded = add(Side::Defender, Shieldman, {16, 8}, {1000, 1, 100, 25});
    const Unit& weak = add(Side::Defender, Shieldman, {20, 10}, {40.5, 1, 100});
    const Unit& outside = add(Side::Defender, Shieldman, {25, 10});
    const Unit& base = battle.createBase(Side::Defender, 1000, {21, 10});
    // The area spans columns 16 to 24 and rows 8 to 12. Each loss is cut to a whole number before
    // it is added: 112.5 counts as 112, 40.5 as 40. Neither the counter nor the reduction 30050
    // touches skill damage.
    EXPECT_EQ(cast(hero, Sweep, {20, 10}, 150), 150 + 112 + 40);
    EXPECT_THAT((std::array{corner.values.hp, guarded.values.hp, weak.values.hp, outside.values.hp, base.values.hp}),
                ElementsAre(850, 887.5, 0, 1000, 1000));
    EXPECT_FALSE(weak.alive());
}

TEST_F(BattleTest, SlowingAndStunningEndAtTheBattlesSpeed) {
    const Unit& hero = add(Side::Attacker, BowHero, {5, 10});
    const Unit& slowed = add(Side::Defender, Shieldman, {50, 10});
    const Unit& stunned = add(Side::Defender, Shieldman, {70, 10});
    battle.changeSpeed(2);
    EXPECT_EQ(slowed.interval, 15);
    cast(hero, Slow, {50, 10});
    cast(hero, Stun, {70, 10});
    pass(89);
    EXPECT_EQ(stunned.speed, 0);
    pass(1);
    // The speed comes back as twice 0.15, because the battle runs at 2 when the buff ends.
    EXPECT_DOUBLE_EQ(stunned.speed, 0.3);
    pass(209);
    EXPECT_DOUBLE_EQ(slowed.speed, 0.03);
    pass(1);
    EXPECT_DOUBLE_EQ(slowed.speed, 0.3);
}

TEST_F(BattleTest, SideWideBuffsReachEveryoneInTheNextStepOnly) {
    const Unit& hero = add(Side::Attacker, ShieldHero, {5, 10});
    const Unit& enemy = add(Side::Defender, Shieldman, {95, 25});
    cast(hero, StunAll, {10, 10});
    cast(hero, WardAll, {10, 10});
    // Nothing has changed right after the cast; the stun takes hold during the steps that follow.
    EXPECT_DOUBLE_EQ(enemy.speed, 0.15);
    pass(89);
    EXPECT_EQ(enemy.speed, FrozenSpeed);
    EXPECT_TRUE(battle.buffs().isImmune(hero));
    EXPECT_FALSE(battle.buffs().isImmune(enemy));
    pass(1);
    EXPECT_DOUBLE_EQ(enemy.speed, 0.15);
    EXPECT_FALSE(battle.buffs().isImmune(hero));
}

TEST_F(BattleTest, RageDoublesAttackAroundTheCasterForItsTime) {
    const Unit& hero = add(Side::Attacker, SpearHero, {20, 10});
    const Unit& inside = add(Side::Attacker, Spearman, {15, 13});
    const Unit& outside = add(Side::Attacker, Spearman, {14, 10});
    // The centre at column 80 is ignored for a buff on the own side. Its reach is also wider than
    // the skill's 9 x 5 tiles: 5 columns and 3 rows away is inside, 6 columns away is not.
    cast(hero, Rage, {80, 10});
    pass(299);
    EXPECT_THAT((std::array{hero.values.attack, inside.values.attack, outside.values.attack}),
                ElementsAre(200, 200, 100));
    pass(1);
    EXPECT_EQ(inside.values.attack, 100);
}

TEST_F(BattleTest, AWardStopsBlowsButNotSkillsNorTheEndOfAUnitDrainedByVigour) {
    const Unit& hero = add(Side::Defender, SpearHero, {11, 10});
    Unit& striker = add(Side::Attacker, Spearman, {10, 10});
    cast(hero, Ward, {80, 10});
    strikeOnce(striker);
    EXPECT_EQ(hero.values.hp, 1000);
    EXPECT_EQ(cast(striker, Sweep, {11, 10}, 300), 300);

    cast(hero, Vigour, {80, 10});
    // Zero hit points alone do not kill: alive() stays true until the next blow arrives, which
    // ends the hero although no countDown has run since Ward was cast.
    EXPECT_EQ(hero.values.hp, 0);
    EXPECT_EQ(hero.values.maxHp, 2000);
    EXPECT_TRUE(hero.alive());
    strikeOnce(striker);
    EXPECT_FALSE(hero.alive());
}

} // namespace
} // namespace velmora::fight
