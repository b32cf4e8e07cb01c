/*
 * Plays recorded fights from a FightInfo to their outcome and checks placement, results, skill
 * times, the rejection of bad input and the agreement of a replay with the computed fight.
 * CalculateFightInfo runs a record to the end in one go, while RecordFight can be stepped,
 * fast-forwarded and watched through an observer. Most records come from the fixture's builders
 * and are then altered in a field or two; formation stages are built from tables instead.
 */
#include "main/fight/FormationRecord.h"
#include "tests/main/fight/FightFixture.h"
#include "tests/main/fight/RecordingObserver.h"

#include <gmock/gmock.h>

namespace velmora::fight {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RecordFightTest : public testing::Test {
protected:
    FightTeam team(int heroId, int soldierId, int row = 1, int column = 1) const {
        return fullTeam(tables, heroId, soldierId, row, column);
    }

    /// Two heroes a side who stand far apart for good, so that only their skills happen.
    FightInfo standOff(int firstDefender) {
        // Rewrites the heroes' rows in this test's own tables: with no speed they cannot meet,
        // with no odds they do not cast by chance, and Sweep gives them a skill that brings no
        // buff.
        for (const int id : {SpearHero, WorldBoss}) {
            CharacterRow row = tables._CharacterDataManager.at(id);
            row.moveSpeed = row.skillodds = 0;
            row.skill2 = Sweep;
            tables._CharacterDataManager.set(id, row);
        }
        FightInfo record;
        record.attacker.teams = {team(SpearHero, Spearman), team(SpearHero, Spearman, 20)};
        record.defender.teams = {team(firstDefender, Spearman), team(SpearHero, Spearman, 20)};
        for (FightSide* side : {&record.attacker, &record.defender}) {
            for (FightTeam& team : side->teams)
                team.soldier_num = 0;
        }
        return record;
    }

    /// The steps, up to `last`, in which hero skills landed.
    std::vector<int> castSteps(const FightInfo& record, int last) {
        RecordFight fight(tables, record, &seen);
        std::vector<int> steps;
        for (int step = 1; step <= last; ++step) {
            // Cleared before each step, so the size afterwards is the number of casts in that
            // step; two casts in one step list it twice.
            seen.casts.clear();
            fight.step();
            steps.insert(steps.end(), seen.casts.size(), step);
        }
        return steps;
    }

    TableDataManager tables = fightTables();
    RecordingObserver seen;
};

TEST_F(RecordFightTest, TeamsStandInTheirPlacesAndTheDefenderIsMirrored) {
    FightInfo record;
    record.attacker.teams = {team(SpearHero, Cavalry, 6, 9), team(BowHero, Porter)};
    record.defender.teams = {team(SpearHero, Spearman, 0, 2), team(SpearHero, Catapult, 10, 0)};
    // The hero has no hit points and his Porters have no normal attack, which leaves the whole
    // team off the field.
    record.attacker.teams[1].hero_hp = 0;
    record.defender.teams[0].soldier_num = 6;
    RecordFight fight(tables, record);

    std::vector<Tile> tiles;
    for (const Unit& unit : fight.battle().stage().units())
        tiles.push_back(unit_cpos(unit));
    // An attacking hero stands at column 7 + his own and row 4 + his own: row 6, column 9 gives
    // {16, 10}. For the defender the column is taken from 99, so column 2 gives 99 - 9 = 90.
    // Spearmen fill a rank of five at column 96 before the sixth starts the next one at 95.
    EXPECT_EQ(tiles, (std::vector<Tile>{{16, 10},
                                        {10, 8},
                                        {12, 8},
                                        {10, 10},
                                        {12, 10}, // nobody of the second team
                                        {90, 4},
                                        {96, 1},
                                        {96, 2},
                                        {96, 3},
                                        {96, 4},
                                        {96, 5},
                                        {95, 1},
                                        {92, 14},
                                        {97, 12},
                                        {97, 14}}));
}

TEST_F(RecordFightTest, TheOutcomeHoldsOnlyTheWinnersSurvivors) {
    FightInfo record{.fightID = 9};
    record.attacker.teams = {team(SpearHero, Spearman, 10, 30), team(BowHero, Catapult, 10, 0)};
    record.attacker.teams[0].hero_hp = 1;
    record.attacker.teams[0].soldier_num = 0;
    record.attacker.teams[1].soldier_attack = 100'000;
    record.defender.teams = {team(SpearHero, Cavalry, 10, 30)};

    const FightInfo outcome = CalculateFightInfo(tables, record);
    EXPECT_EQ(outcome.result, FightInfo::AttackerWon);
    EXPECT_EQ(outcome.fightID, 9);
    // Multiplied before dividing, so the thirds are dropped once, at the end: 31 frames give 3565
    // / 3 = 1188.
    EXPECT_EQ(outcome.time, outcome.frames * 115 / 3);
    EXPECT_THAT(outcome.defender.teams, IsEmpty());
    // The fallen hero's team stays in the winner's list with 0 hit points, and the Catapults' team
    // comes through unhurt. The record may be altered here because the outcome has already been
    // computed.
    record.attacker.teams[0].hero_hp = 0;
    EXPECT_EQ(outcome.attacker.teams, record.attacker.teams);
}

TEST_F(RecordFightTest, AFightThatNobodyCanWinEndsWithBothSidesAsTheyCame) {
    FightInfo record = standOff(SpearHero);
    const FightInfo outcome = CalculateFightInfo(tables, record);
    EXPECT_EQ(outcome.result, FightInfo::OutOfSteps);
    EXPECT_EQ(outcome.frames, RecordStepBound);
    EXPECT_EQ(outcome.attacker, record.attacker);
    EXPECT_EQ(outcome.defender, record.defender);

    record.frames = FightInfo::Scripted;
    EXPECT_EQ(CalculateFightInfo(tables, record).frames, RecordStepBound);
    RecordFight scene(tables, record, &seen);
    // CalculateFightInfo stops a scripted record at the bound, but stepping the same record by
    // hand carries on past it.
    for (int step = 0; step < RecordStepBound + 10; ++step)
        ASSERT_EQ(scene.step(), StageResult::Running);
}

TEST_F(RecordFightTest, HeroSkillsKeepTheirTimes) {
    std::set<int> showcase;
    std::set<int> boss;
    for (int seed = 0; seed < 30; ++seed) {
        FightInfo record = standOff(SpearHero);
        record.seed = seed;
        EXPECT_THAT(castSteps(record, 400), IsEmpty());

        // A negative vip on the defender brings the showcase casts, at steps 150, 270 or 390. A
        // record that gives 149 frames, or is scripted, has none of them.
        record.defender.vip = -10;
        const std::vector<int> steps = castSteps(record, 400);
        EXPECT_LE(steps.size(), 2u) << "each hero casts once";
        showcase.insert(steps.begin(), steps.end());
        for (const int frames : {149, FightInfo::Scripted}) {
            record.frames = frames;
            EXPECT_THAT(castSteps(record, 400), IsEmpty());
        }

        // A fresh record, which also drops the vip and frames set above, so the casts found now
        // come from the boss alone.
        record = standOff(WorldBoss);
        record.seed = seed;
        std::ranges::copy(castSteps(record, 1000), std::inserter(boss, boss.end()));
    }
    // The sets gather 30 seeds, so each time listed must turn up at least once and no other may.
    EXPECT_THAT(showcase, ElementsAre(150, 270, 390));
    EXPECT_THAT(boss, ElementsAre(629, 930));
}

TEST_F(RecordFightTest, ElapsedTimeIsRunUndrawnAndRoundedUp) {
    FightInfo record = mirrorRecord(tables, 1, 1);
    record.time = 1150;
    RecordFight fight(tables, record, &seen);
    fight.fastForward();
    // 1150 ms at 30 steps a second is 34.5, hence 35. This is not the inverse of the outcome's
    // time, where 30 frames already make 1150.
    EXPECT_EQ(fight.battle().stage().stage_frames(), 35);
    EXPECT_THAT(seen.shownStates, IsEmpty());
}

TEST_F(RecordFightTest, BadRecordsAreRejectedByName) {
    // Each case spoils one field of a valid record, and the message must name that field. Cavalry
    // fails on soldier_num because the team still has the 20 men of a Spearman squad where 4 are
    // allowed. 10101 means 101 percent off type 1. The x of 35 and the 26 teams are one more than
    // the next test gets accepted.
    const std::pair<const char*, std::function<void(FightInfo&, FightTeam&)>> cases[] = {
        {"hero_id", [](auto&, auto& team) { team.hero_id = 4; }},
        {"hero_id", [](auto&, auto& team) { team.hero_id = Archer; }},
        {"soldier_id", [](auto&, auto& team) { team.soldier_id = SpearHero; }},
        {"soldier_num", [](auto&, auto& team) { team.soldier_id = Cavalry; }},
        {"hero_attack_speed", [](auto&, auto& team) { team.hero_attack_speed = 0; }},
        {"soldier_attack_speed", [](auto&, auto& team) { team.soldier_attack_speed = -1; }},
        {"soldier_attack", [](auto&, auto& team) { team.soldier_attack = -1; }},
        {"skill_def", [](auto&, auto& team) { team.skill_def = 101; }},
        {"reduce_type_dr", [](auto&, auto& team) { team.reduce_type_dr = 10101; }},
        {": x", [](auto&, auto& team) { team.x = 35; }},
        {": y", [](auto&, auto& team) { team.y = INT32_MAX; }},
        {"time", [](auto& record, auto&) { record.time = INT32_MAX; }},
        {"teams", [](auto& record, auto& team) { record.attacker.teams.assign(26, team); }},
    };
    for (const auto& [name, spoil] : cases) {
        FightInfo record = mirrorRecord(tables, 1, 1);
        spoil(record, record.defender.teams[0]);
        EXPECT_THAT([&] { CalculateFightInfo(tables, record); },
                    testing::ThrowsMessage<engine::Error>(HasSubstr(name)));
    }
}

TEST_F(RecordFightTest, TheOddestAcceptedRecordsStillEnd) {
    EXPECT_EQ(CalculateFightInfo(tables, {}).result, FightInfo::DefenderWon);

    // The largest number of teams, stacked on one place a side, with attackers who strike as hard
    // and as fast as the fields can hold.
    FightInfo heap;
    heap.attacker.teams.assign(25, team(SpearHero, Spearman, 34, 92));
    heap.defender.teams.assign(25, team(BowHero, Archer, 34, 0));
    for (FightTeam& team : heap.attacker.teams)
        team.soldier_attack = team.hero_attack = team.hero_attack_speed = INT32_MAX;
    EXPECT_NE(CalculateFightInfo(tables, heap).result, FightInfo::OutOfSteps);
}

/// Clears the fallen away as a scene does, and computes another fight in the middle of this one.
struct BusyScene : RecordingObserver {
    // Runs inside the fight's own step, so units vanish while the battle is at work. stage has to
    // be set before the first step.
    void unitUpdated(Unit& unit) override {
        if (!unit.alive()) stage->unit_destroy(unit);
        // A complete second fight runs here; if the two shared any state, such as a random
        // sequence, the replay would drift away from its outcome.
        if (stage->stage_frames() == 200 && unit.id == 2) interrupt();
    }

    Stage* stage = nullptr;
    std::function<void()> interrupt;
};

TEST_F(RecordFightTest, AReplayShowsTheFightThatWasComputed) {
    size_t casts = 0;
    for (int seed = 0; seed < 60; ++seed) {
        FightInfo record = randomRecord(tables, seed);
        // Half of the records carry 300 frames and half 0; the elapsed time below varies between
        // 0, 2 and 4 seconds, so the replays start at different points.
        record.frames = seed % 2 * 300;
        const FightInfo outcome = CalculateFightInfo(tables, record);
        ASSERT_NE(outcome.result, FightInfo::OutOfSteps) << "somebody is stuck with seed " << seed;

        BusyScene scene;
        FightInfo shown = replayOf(record, outcome);
        shown.time = seed % 3 * 2000;
        RecordFight replay(tables, shown, &scene);
        scene.stage = &replay.battle().stage();
        scene.interrupt = [&] { EXPECT_EQ(CalculateFightInfo(tables, record), outcome); };
        replay.fastForward();
        while (replay.step() == StageResult::Running) {
        }
        EXPECT_EQ(replay.calc_result(), outcome) << "seed " << seed;
        casts += scene.casts.size();
    }
    // Guards against the comparison passing on fights in which hardly a skill was shown.
    EXPECT_GT(casts, 60u);
}

TEST_F(RecordFightTest, MirrorArmiesWinAboutEquallyOften) {
    for (const int teams : {1, 5}) {
        int attackerWins = 0;
        for (int seed = 0; seed < 400; ++seed)
            attackerWins +=
                CalculateFightInfo(tables, mirrorRecord(tables, teams, seed)).result == FightInfo::AttackerWon;
        // For 400 even fights the standard deviation is 10 wins, so 30 allows three of them. The
        // seeds are fixed, which makes the count repeatable.
        EXPECT_NEAR(attackerWins, 200, 30) << teams << " teams";
    }
}

TEST_F(RecordFightTest, EachCounterWinsItsMatchUpFromEitherSide) {
    // Offsets into the three types: spears beat shields (2 against 0.5), shields beat bows (2
    // against 0.3) and bows beat spears (2 against 0.7). Swapping the sides shows that the place
    // on the field does not decide it.
    for (const auto& [strong, weak] : {std::pair{0, 1}, {1, 2}, {2, 0}}) {
        for (int seed = 0; seed < 5; ++seed) {
            FightInfo record{.seed = seed};
            for (const int row : {6, 11}) {
                record.attacker.teams.push_back(team(SpearHero + strong, Spearman + strong, row, 17));
                record.defender.teams.push_back(team(SpearHero + weak, Spearman + weak, row, 17));
            }
            EXPECT_EQ(CalculateFightInfo(tables, record).result, FightInfo::AttackerWon) << strong;
            std::swap(record.attacker, record.defender);
            EXPECT_EQ(CalculateFightInfo(tables, record).result, FightInfo::DefenderWon) << strong;
        }
    }
}

TEST_F(RecordFightTest, AFormationStageBuildsBothSides) {
    // The pairs are id and level, and the later entry for 5002 counts: level 4 means three steps
    // up, 6400 + 3 * 80 = 6640 hit points and 800 + 3 * 10 = 830 attack.
    tables._PVPDataManager.set(170, {170, "(5002,9)(10004,3)(5001,1)(5002,4)"});
    tables._PVPLevelConfigDataManager.set(170, {{ShieldHero, Cavalry, 19, 22, 50}, {SpearHero, 0, 1, 1}});
    const FormationTeam own[] = {{BowHero, {500, 50, 90}, Catapult, {116.5, 20.25, 80, 7, 10012}, 19, 22},
                                 {SpearHero, {1, 1, 1}, Spearman, {1, 1, 1}, 1, 1}};

    const FightInfo record = formationStageRecord(tables, 170, own);
    // The player's teams come out in the reverse of the order given and keep their places, while
    // the stage's first team moves from 19, 22 to 18, 21.
    EXPECT_THAT(record.attacker.teams,
                ElementsAre(FightTeam{SpearHero, 1, 1, 1, 1, Spearman, 1, 1, 1, 20, 0, 0, 1, 1},
                            FightTeam{BowHero, 50, 90, 500, 500, Catapult, 20.25, 80, 116.5, 2, 7, 10012, 19, 22}));
    EXPECT_THAT(record.defender.teams,
                ElementsAre(FightTeam{ShieldHero, 830, 100, 6640, 6640, Cavalry, 520, 100, 4160, 4, 0, 0, 18, 21},
                            FightTeam{SpearHero, 800, 100, 6400, 6400}));
    EXPECT_EQ(record.defender.vip, -170);
    EXPECT_EQ(record.frames, 600);
    // The first team has a hero of 1 and 20 soldiers of 1; the second has a hero of 500 and 2
    // Catapults of 116.5.
    EXPECT_EQ(record.attacker.totalHp(), 21 + 500 + 233);
}

} // namespace
} // namespace velmora::fight
