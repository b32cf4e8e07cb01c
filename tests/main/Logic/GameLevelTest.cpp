/*
 * Runs fights in a GameLevel on simulated time and checks what is drawn and what the events
 * report. A test opens a level in the fixture's scroll view, starts a fight from a record, a push
 * or a live stage, lets time pass and reads the level's driver, actors and nodes. The mode of a
 * fight and its end callback are global and not kept in the level, so the level is opened first,
 * the mode set next and the record started last.
 */
#include "main/Logic/GameLevel.h"

#include "main/Logic/ActorEntity.h"
#include "protocol/messages/Fight.h"
#include "tests/main/Logic/Armies.h"
#include "tests/support/ScreenRun.h"

namespace velmora::test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int GuanYu = 5444;

class DrawnBattle : public ScreenRun {
protected:
    // The outcome arrives as a number: 1 when the attacker won, 0 for a loss and also for a fight
    // without a winner.
    DrawnBattle() {
        AddEvent(GameEvent_UIBattle_BattleResult, scope,
                 [this](const BattleOutcome& outcome) { results.push_back(outcome.battleResult); });
    }

    // The old level is destroyed before the next is created, so the two do not share the view. The
    // pointer may be null, before the first call or after a listener has taken the level away.
    GameLevel& enter(int levelId, float scrolledPercent = 50) {
        if (level) level->Destroy();
        level = GameLevel::Create(levelId, view);
        view.scrollToPercent(scrolledPercent);
        return *level;
    }

    // The CalculateFightInfo called here starts the record in the open level and returns whether
    // it was accepted; the one in the fight namespace computes a result without a level. A failed
    // ASSERT_TRUE leaves just this helper, and the calling test goes on.
    void replay(const FightInfo& record) {
        enter(GameLevel::ServerFight);
        GlobalLevelState(fight::GlobalLevelState_Pvp);
        ASSERT_TRUE(CalculateFightInfo(record));
    }

    // GetEndFight is true while a fight is on, so this waits for it to turn false. 320 is the
    // limit for the wait.
    void runToTheEnd() {
        runUntil([] { return !GetEndFight(); }, 320);
    }
    // Thirty frames make a second of play, as the pause test below shows: run(1) takes the count
    // from 0 to 30.
    int steps() { return level->driver().battle().stage().stage_frames(); }

    ScrollView& view = director().scene().add<ScrollView>(Size{960, 540}, ScrollView::Direction::Horizontal);
    std::shared_ptr<GameLevel> level;
    std::vector<int> results;
};

TEST_F(DrawnBattle, ReplaysAgreeWithComputedFightsThoughTheServerAsksForAnotherMeanwhile) {
    logIn();
    for (int seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        const FightInfo record = skirmish(seed);
        const FightInfo computed = fight::CalculateFightInfo(tables(), record);
        FightInfo shown = fight::replayOf(record, computed);
        // Every third replay joins its fight 3000 ms in, and must still arrive at the whole
        // computed result.
        if (seed % 3 == 0) shown.time = 3000;
        replay(shown);
        run(2);
        // Even seeds ask for a server fight in the middle of the replay: seed 2 sends "fight demo
        // 10 2", seed 24 sends "fight demo 120 24". That makes twelve, the number looked for
        // below.
        if (seed % 2 == 0) server().command(fmt::format("fight demo {} {}", seed / 2 * 10, seed));
        runToTheEnd();

        EXPECT_EQ(level->driver().replay()->calc_result(), computed);
        EXPECT_THAT(std::exchange(results, {}), ElementsAre(computed.result == FightInfo::AttackerWon));
    }
    settle();
    const std::string verdicts = server().command("fights");
    EXPECT_THAT(verdicts, HasSubstr("fight 12:"));
    EXPECT_THAT(verdicts, testing::Not(testing::ContainsRegex("differs|unanswered")));
}

TEST_F(DrawnBattle, ARejectedRecordLeavesTheRunningReplayAlone) {
    replay(skirmish(1));
    run(1);
    FightInfo broken = skirmish(2);
    broken.attacker.teams.front().hero_id = 1;
    EXPECT_FALSE(CalculateFightInfo(broken));
    EXPECT_EQ(takeFailures().size(), 1u);
    runToTheEnd();
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(DrawnBattle, TheServerNoticesAWrongReport) {
    logIn();
    for (const int id : tables()._CharacterDataManager.keys()) {
        CharacterRow slowed = tables()._CharacterDataManager.at(id);
        slowed.moveSpeed /= 2;
        editableTables()._CharacterDataManager.set(id, slowed);
    }
    server().command("fight demo");
    settle();
    EXPECT_THAT(server().command("fights"), HasSubstr("differs"));
    EXPECT_NE(ask<msg::FightResult>({{.fightID = 99}}).result, PacketState::Success);
}

TEST_F(DrawnBattle, AFightWithoutAWinnerEndsAsNotWon) {
    FightInfo record;
    record.attacker.teams = record.defender.teams = {fullTeam(tables(), GuanYu, 10151, 10, 30)};
    for (FightSide* side : {&record.attacker, &record.defender})
        side->teams[0].hero_attack = side->teams[0].soldier_num = 0;
    replay(record);
    runToTheEnd();
    EXPECT_THAT(results, ElementsAre(0));
}

TEST_F(DrawnBattle, PushedRecordsPlayInTheOpenSceneOneAfterAnother) {
    enter(GameLevel::ServerFight);
    GlobalLevelState(fight::GlobalLevelState_MapWar);
    int ends = 0;
    AddEvent(GameEvent_GuoZhan_NextBattle, scope, [&] { ++ends; });

    msg::FightInfoNotify push{skirmish(1)};
    push.record.time = 3000;
    deliver(push);
    // The record starts during delivery, before any time runs, and 3000 ms at 30 frames a second
    // is 90 frames.
    EXPECT_EQ(steps(), 90);
    // The handle turns false once its actor is gone, which tells the first record's actor 1 from
    // one with the same id in the second.
    const Handle<> earlier = level->actors().find(1);
    ASSERT_TRUE(earlier);

    deliver(msg::ChallengeFightInfoNotify{.first = skirmish(2).attacker, .second = skirmish(2).defender});
    run(0.4);
    EXPECT_FALSE(earlier);
    // The count stood at 90, so a small number means a new stage that started from zero.
    EXPECT_LT(steps(), 10);
    runToTheEnd();
    // Two records but one end: the fight that was cut short by the second push announces none.
    EXPECT_EQ(ends, 1);
}

TEST_F(DrawnBattle, OverlappingShakesLiftTheSceneAsFarAsOneAndLeaveItWhereItWas) {
    enter(GameLevel::ServerFight);
    Node& root = level->GetRootNode();
    const float rest = root.y();
    int done = 0;
    level->Shake(0.1f, [&] { ++done; });
    float highest = 0;
    for (int tick = 0; tick < 12; ++tick) {
        // A second shake starts while the first is near its top, and a third as the first ends.
        if (tick == 2 || tick == 6) level->Shake(0.1f, [&] { ++done; });
        run(Tick);
        highest = std::max(highest, root.y() - rest);
        EXPECT_GE(root.y() - rest, -0.01f) << tick;
    }
    EXPECT_NEAR(highest, GameLevel::ShakeLift, 0.01f) << "as far as one shake";
    EXPECT_EQ(done, 3);
    EXPECT_NEAR(root.y(), rest, 0.01f);
}

TEST_F(DrawnBattle, ASkillLabelLiftsOnlyItsOwnPause) {
    replay(skirmish(1));
    // Two pauses are held under separate owners. The label's end releases the one marked Skill,
    // and the stage stays still until the other is released too.
    setPvePause(true);
    setPvePause(true, PausedBy::Skill);
    const Vec2 restingPlace = level->GetRootNode().position();
    level->AddLeaderPvpSkill(tables()._CharacterDataManager.at(GuanYu).skill2, {800, 200}, fight::Side::Defender, 77);
    // Waiting for the label to appear comes first; the wait for it to vanish would otherwise be
    // over at once.
    runUntil([] { return shown("_skillHurtNode"); });
    runUntil([] { return !shown("_skillHurtNode"); });
    run(1);
    EXPECT_EQ(steps(), 0);
    EXPECT_NEAR(level->GetRootNode().y(), restingPlace.y, 0.01);

    setPvePause(false);
    run(1);
    EXPECT_EQ(steps(), 30);
}

TEST_F(DrawnBattle, AListenerMayDestroyTheLevelInMidStep) {
    replay(pitchedBattle(2, 1));
    AddEvent(GameEvent_UIBattle_HpChange, scope, [this] {
        // The exchange clears the pointer before Destroy runs, so another HpChange raised
        // meanwhile finds null and does not destroy twice.
        if (level) std::exchange(level, nullptr)->Destroy();
    });
    runUntil([] { return !GetGameLevel(); });
    run(5);
    EXPECT_THAT(view.content().children(), testing::IsEmpty());
    EXPECT_EQ(GlobalLevelState(), fight::GlobalLevelState_None);
}

TEST_F(DrawnBattle, ALiveStageIsWonWithSoldiersAndAHeroSkill) {
    logIn();
    fight::LiveStage& stage = enter(21, 60).liveStage();
    std::optional<BuildHpChange> lastBlow;
    AddEvent(GameEvent_BuildHPChange, scope, [&](const BuildHpChange& blow) {
        lastBlow = blow;
        level->playHomeBeAttacked(blow.Hp <= 0 ? "animation3" : "animation2", blow.isEnemy);
    });
    for (const int id : {GuanYu, 10156, 10081, 10006})
        stage.SetSelected(id, true);
    EXPECT_FALSE(level->AddLeaderSkill(GuanYu, {}));
    view.scrollToPercent(0);
    run(2);
    shot("live-0");
    view.scrollToPercent(60);
    run(3);

    const fight::Unit& victim = *stage.oldestEnemy();
    stage.battle().setSpeed(level->actors().find(victim.id)->unit(), 0);
    run(0.2);
    ASSERT_TRUE(level->AddLeaderSkill(GuanYu, *level->actors().getOneUnit()));
    EXPECT_FALSE(level->AddLeaderSkill(GuanYu, {}));
    EXPECT_EQ(victim.values.hp, victim.values.maxHp);
    run(0.9);
    shot("live-1");
    EXPECT_LT(victim.values.hp, victim.values.maxHp);

    stage.changeSpeed(3);
    runUntil([&] { return stage.result() != fight::StageResult::Running; }, 120);
    view.scrollToPercent(100);
    run(0.5);
    shot("live-2");
    ASSERT_TRUE(lastBlow);
    // A stage that is no longer running may be lost as well as won. The last blow on a building
    // tells: it fell on the enemy's and left no health.
    EXPECT_TRUE(lastBlow->isEnemy);
    EXPECT_LE(lastBlow->Hp, 0);
}

TEST_F(DrawnBattle, TheTotalsOfSkillsThatLandTogetherStandApart) {
    // Gives the extent of each total as the union of its parts' world bounds, starting from the
    // first part, so a label must have at least one child.
    const auto labels = [this] {
        std::vector<Rect> extents;
        for (const auto& label : level->GetRootNode().children())
            if (label->name() == "_skillHurtNode") {
                Rect extent = label->children().front()->worldBounds();
                for (const auto& part : label->children())
                    extent = Rect::between({std::min(extent.left(), part->worldBounds().left()),
                                            std::min(extent.bottom(), part->worldBounds().bottom())},
                                           {std::max(extent.right(), part->worldBounds().right()),
                                            std::max(extent.top(), part->worldBounds().top())});
                extents.push_back(extent);
            }
        return extents;
    };
    const auto expectApart = [](const std::vector<Rect>& extents) {
        for (size_t one = 0; one < extents.size(); ++one)
            for (size_t other = one + 1; other < extents.size(); ++other)
                EXPECT_FALSE(extents[one].intersects(extents[other])) << one << " and " << other;
    };

    replay(skirmish(1));
    const int skill = tables()._CharacterDataManager.at(GuanYu).skill2;
    // Two at once and one a moment later, which finds the first two still rising.
    level->AddLeaderPvpSkill(skill, {1200, 240}, fight::Side::Attacker, 804);
    level->AddLeaderPvpSkill(skill, {1230, 250}, fight::Side::Defender, 944);
    run(0.3);
    level->AddLeaderPvpSkill(skill, {1210, 230}, fight::Side::Attacker, 0);
    runUntil([&] { return labels().size() == 3; }, 10);
    expectApart(labels());
    run(0.4);
    EXPECT_EQ(labels().size(), 3u);
    expectApart(labels());

    // Near the top the later one goes below, clear of the top bar even once it has risen.
    runUntil([&] { return labels().empty(); }, 10);
    // The height is meant for the screen, 230 below its top, while the skill takes a place in the
    // root's own coordinates; hence the conversion.
    const Vec2 high = level->GetRootNode().toLocal({480, director().visibleSize().height - 230});
    level->AddLeaderPvpSkill(skill, high, fight::Side::Attacker, 804);
    level->AddLeaderPvpSkill(skill, high + Vec2{20, 0}, fight::Side::Attacker, 944);
    runUntil([&] { return labels().size() == 2; }, 10);
    run(0.6);
    expectApart(labels());
    for (const Rect& label : labels())
        EXPECT_LE(label.top(), director().visibleSize().height - 90);
}

TEST_F(DrawnBattle, AFormationStageBuildsItsRecordOnTheFirstFrameAndEndsThroughTheCallback) {
    logIn();
    enter(20);
    // The record is empty until a frame has run, so it must not be read for a fight straight after
    // enter().
    EXPECT_THAT(level->formationRecord().attacker.teams, testing::IsEmpty());
    run(Tick);
    // The stage is carried as a negative number: level 20 gives -20.
    EXPECT_EQ(level->formationRecord().defender.vip, -20);
    EXPECT_THAT(level->formationRecord().attacker.teams, testing::Not(testing::IsEmpty()));

    int ends = 0, earlier = 0;
    // Left by an earlier fight, as a novice map's whose fight never ended.
    fightState().g_CallBack = [&] { ++earlier; };
    const FightInfo record = level->formationRecord();
    ASSERT_TRUE(CalculateFightInfo(record));
    EXPECT_FALSE(fightState().g_CallBack) << "a fight's start forgets the end of any before it";
    fightState().gEnterPveBoss = true;
    // Set after the start, because starting a fight clears the callback; set before, it would be
    // lost like the earlier one.
    fightState().g_CallBack = [&] { ++ends; };
    run(5);
    shot("formation");
    runToTheEnd();
    run(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(earlier, 0);
    EXPECT_FALSE(fightState().g_CallBack) << "the end takes it: a later stage reports its own";
    EXPECT_TRUE(level->_Finished);
}

TEST_F(DrawnBattle, TheFallenLeaveTheFieldAndTheLivingStay) {
    replay(pitchedBattle(5, 3));
    for (int moment = 0; GetEndFight(); ++moment) {
        run(1.5);
        if (moment < 9) shot(fmt::format("battle-{}", moment));
    }
    run(6);
    for (const fight::Unit& unit : level->driver().battle().stage().units())
        EXPECT_EQ(level->actors().find(unit.id) != nullptr, unit.alive()) << unit.id;
}

TEST_F(DrawnBattle, InACrowdTheLowerOfTwoFiguresDrawsInFront) {
    replay(pitchedBattle(5, 3));
    run(4);
    std::vector<const Node*> figures;
    for (const auto& child : level->GetRootNode().children())
        if (child->kind() == "ActorEntity") figures.push_back(child.get());
    ASSERT_GT(figures.size(), 20u);
    for (const Node* lower : figures)
        for (const Node* upper : figures) {
            // Figures less than 1 apart in height are skipped, as their order is not fixed here.
            // At 100 and 101 the one at 100 must have the greater z order.
            if (lower->y() + 1 <= upper->y()) {
                EXPECT_GT(lower->zOrder(), upper->zOrder()) << lower->y() << " " << upper->y();
            }
        }
}

TEST_F(DrawnBattle, ATestShotFliesFromShooterToTargetAtItsSpeed) {
    Character& archer = enter(GameLevel::TestField).AddSoldier(10001);
    Character& target = level->AddEnemySoldier(10151);
    archer.SetPosition({200, 270});
    target.SetPosition({700, 270});
    archer._CharacterTargetClientID = target.GetClientGUID();
    archer.SetState(Character::Attacking);
    level->skills().GetSkillEditorSkill()->_BulletMoveSpeed = 250;
    // The way is 700 - 200 = 500, which takes 2 seconds at speed 250: the shot is still there at
    // 1.9 and gone at 2.3.
    run(1.9);
    EXPECT_TRUE(level->skills().GetSkillEditorSkill());
    run(0.4);
    EXPECT_FALSE(level->skills().GetSkillEditorSkill());
}

} // namespace
} // namespace velmora::test
