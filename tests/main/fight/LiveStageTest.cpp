/*
 * Runs a stage that is played live: waves of enemies, population that pays for units, the charging
 * and casting of the hero's skill, and the fall of the bases. The rules advance with UpdatePVE and
 * the fight with UpdateFight, so a test can drive one while the other stands still. start builds a
 * fresh stage from the waves given, and the observer collects what the stage reports.
 */
#include "main/fight/AutoPlayer.h"
#include "tests/main/fight/FightFixture.h"
#include "tests/main/fight/RecordingObserver.h"

#include <gmock/gmock.h>

namespace velmora::fight {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

class LiveStageTest : public testing::Test {
protected:
    LiveStageTest() {
        for (int round = 1; round <= 20; ++round)
            tables._PVERoundDataManager.set(round, {round, round <= 7 ? 10 : 20});
        setup.army = {{SpearHero, {{5000, 300, 100}, 201}}, {Cavalry, {{4000, 500, 100}}}, {Archer, {{800, 100, 100}}}};
    }

    void setWaves(const std::string& waves) { tables._LevelDataManager.set(1, {.hp = 10'000, .bingList = waves}); }

    LiveStage& start(const std::string& waves = "") {
        // The level must be in the tables before the stage is constructed from them.
        setWaves(waves);
        return stage.emplace(tables, setup, &seen);
    }

    void runRules(int frames) {
        while (frames-- > 0)
            stage->UpdatePVE();
    }

    TableDataManager tables = fightTables();
    LiveStageSetup setup{.stageIndex = 1};
    RecordingObserver seen;
    std::optional<LiveStage> stage;
};

TEST_F(LiveStageTest, GroupsEnterInTurnAHeroOnceAndTheLastNever) {
    // A group reads as id, level and number. The hero 5002 enters once although 3 are asked for,
    // and his later group adds nobody; the unknown 77 is passed over. Since the last group stays
    // out, the tests that need an enemy list one group more.
    start("(10001,3,2)(5002,1,3)(77,1,2)(5002,1,1)(10003,1,1)(10002,1,12)");
    runRules(140);
    EXPECT_THAT(seen.deployed.defender, ElementsAre(Spearman, Spearman));
    runRules(2000);
    EXPECT_THAT(seen.deployed.defender, ElementsAre(Spearman, Spearman, ShieldHero, Archer));

    const Unit& first = *stage->oldestEnemy();
    // The four bases, two a side, hold the ids before it. At level 3 a Spearman has grown twice:
    // 800 + 2 * 80 = 960 and 100 + 2 * 10 = 120.
    EXPECT_EQ(first.id, 5);
    EXPECT_EQ(first.values.hp, 960);
    EXPECT_EQ(first.values.attack, 120);
    EXPECT_THAT(unit_cpos(first).col, testing::AnyOf(97, 98));
}

TEST_F(LiveStageTest, PopulationIsGrantedForNineRoundsAtEverySpeed) {
    for (const int speed : {1, 2, 3}) {
        start().changeSpeed(speed);
        std::vector<int> grants;
        while (stage->round() < 12) {
            // Emptied before each frame, so that whatever is there afterwards was granted in that
            // frame.
            stage->SetCurrentRoundPeople(0);
            runRules(1);
            if (stage->people() > 0) grants.push_back(stage->people());
        }
        // Ten in the first five rounds, then one for each multiple of 78 from 1560 to 2652.
        std::vector<int> expected(25, 20);
        // Seven grants of 10 match the seven rows of 10 from the constructor, although ten grants
        // fall in the first five rounds: the amount does not go by round().
        std::fill_n(expected.begin(), 7, 10);
        EXPECT_EQ(grants, expected) << "speed " << speed;
    }
    stage->SetCurrentRoundPeople(115);
    EXPECT_EQ(seen.populations.back(), 100);
    seen.countdown.resize(10);
    EXPECT_THAT(seen.countdown, ElementsAre(10, 9, 8, 7, 6, 5, 4, 3, 2, 1));
}

TEST_F(LiveStageTest, AWaitingHeroGoesFirstAndOnlyOnce) {
    start().SetCurrentRoundPeople(12);
    // The hero is chosen second but enters first and takes 10 of the 12. Cavalry at 5 apiece has
    // to wait for the next grant of 10. Spearman is not in the army and 77 does not exist, so
    // neither appears.
    for (const int id : {int(Cavalry), int(SpearHero), int(Spearman), 77})
        stage->SetSelected(id, true);
    runRules(100);
    EXPECT_THAT(seen.deployed.attacker, ElementsAre(SpearHero));
    runRules(100);
    EXPECT_THAT(seen.deployed.attacker, ElementsAre(SpearHero, Cavalry, Cavalry));
    EXPECT_THAT(seen.populations, ElementsAre(12, 2, 12, 7, 2));
}

TEST_F(LiveStageTest, AnEnemyWithTheSameIdIsNotThePlayersHero) {
    start("(5001,1,1)(10001,1,1)").SetSelected(SpearHero, true);
    runRules(20);
    EXPECT_FALSE(stage->setWarriorDead(*stage->oldestEnemy()));
    EXPECT_THAT(seen.deadLeaders, IsEmpty());
    EXPECT_TRUE(stage->setWarriorDead(*stage->leader(SpearHero)));
    EXPECT_THAT(seen.deadLeaders, ElementsAre(SpearHero));
}

TEST_F(LiveStageTest, BasesReportTheirSidesSumUntilBothHaveFallen) {
    start().addPveUnit(Side::Attacker, Cavalry, 0, {80, 21});
    while (stage->result() == StageResult::Running && stage->battle().stage().stage_frames() < 2000)
        stage->UpdateFight();
    EXPECT_EQ(stage->result(), StageResult::AttackerWon);
    // Twenty blows of 500 bring down the 10,000 that the two bases share. This has to be an
    // ASSERT, as front() and back() need a vector that is not empty.
    ASSERT_EQ(seen.baseHurts.size(), 20u);
    EXPECT_EQ(seen.baseHurts.front(), std::tuple(3, 9500., 10'000.));
    EXPECT_EQ(seen.baseHurts.back(), std::tuple(4, 0., 10'000.));
}

TEST_F(LiveStageTest, ACastSpendsTheChargeHoldsTheHeroAndLandsLater) {
    start("(10001,1,1)(10001,1,1)").SetSelected(SpearHero, true);
    EXPECT_FALSE(stage->castLeaderSkill(SpearHero));
    runRules(20);
    const auto cast = stage->castLeaderSkill(SpearHero);
    ASSERT_TRUE(cast);
    EXPECT_FALSE(stage->castLeaderSkill(SpearHero));

    const Unit& hero = *stage->leader(SpearHero);
    EXPECT_EQ(hero.speed, CastingSpeed);
    for (int step = 0; step < FTPS; ++step)
        stage->UpdateFight();
    EXPECT_DOUBLE_EQ(hero.speed, 0.16);
    EXPECT_EQ(stage->landLeaderSkill(*cast, unit_pos(*stage->oldestEnemy())), 302); // 201 * 150 %, rounded up

    stage->changeSpeed(2);
    // A charge of 20 seconds takes 10 at double speed, or about 300 frames: 299 are too few, two
    // more are enough.
    runRules(299);
    EXPECT_EQ(stage->GetLeaderSkillInfo(SpearHero)->chargedStages(), 0);
    runRules(2);
    EXPECT_TRUE(stage->castLeaderSkill(SpearHero));
}

TEST_F(LiveStageTest, SkillStagesChargeOneAfterTheOther) {
    LeaderSkillInfo skills(tables, {.skill2 = Sweep,
                                    .skillcd = 20,
                                    .skill2damage = 100,
                                    .skill3 = Slow,
                                    .skill4 = Stun,
                                    .skill3damage = 150,
                                    .skill4damage = 220});
    const auto charged = [&] { return std::pair(skills.GetCanUseSkillTableID(), skills.hurtFactor().value_or(0)); };
    EXPECT_EQ(charged(), std::pair(int(Sweep), 100));
    // charge returns the percentage still missing, rounded up: 19.875 of 20 seconds is 100, 0.125
    // is 1. These fractions are exact in binary, so the three steps add up to exactly 20.
    EXPECT_EQ(skills.charge(0.125), 100);
    EXPECT_EQ(skills.charge(19.75), 1);
    EXPECT_EQ(skills.charge(0.125), 0);
    EXPECT_EQ(charged(), std::pair(int(Slow), 150));
    skills.charge(20);
    // With the third stage full there is nothing left to charge.
    EXPECT_EQ(skills.charge(20), std::nullopt);
    EXPECT_EQ(charged(), std::pair(int(Stun), 220));
    skills.reset();
    EXPECT_EQ(charged(), std::pair(0, 0));
    skills.charge(20);
    EXPECT_EQ(charged(), std::pair(int(Sweep), 100));
}

TEST_F(LiveStageTest, TheAutomaticPlayerWinsLosesOrGivesUp) {
    setWaves("(10001,1,8)(10002,1,8)(10003,1,8)(10001,1,1)");
    const PlayedStage won = playLiveStage(tables, setup);
    EXPECT_EQ(won.result, StageResult::AttackerWon);
    EXPECT_EQ(won.basesLeft.attacker, 1);
    EXPECT_GT(won.casts, 0);
    EXPECT_NEAR(playLiveStage(tables, setup, 3).seconds, won.seconds, won.seconds / 4);

    setup.army.clear();
    EXPECT_EQ(playLiveStage(tables, setup).result, StageResult::DefenderWon);
    // A single group is also the last one and stays out, so with no army either nobody can decide
    // the stage.
    setWaves("(10001,1,8)");
    EXPECT_EQ(playLiveStage(tables, setup).result, StageResult::OutOfSteps);
}

} // namespace
} // namespace velmora::fight
