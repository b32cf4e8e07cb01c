/*
 * Plays battles through taps, drags and game events, and checks what the player sees and what the
 * lord's progress becomes. enter() asks the server for a stage and opens its battle; the other
 * helpers then read the running level and the hero and soldier slots on the screen. Many tests end
 * a battle with hurtBases() instead of fighting it out. Progress and table rows are set before the
 * battle opens, and the result screen is waited for, since a story or a level-up show can hold it
 * back.
 */
#include "main/Config/TableDataManager.h"
#include "main/Logic/ActorEntity.h"
#include "main/Logic/GameLevel.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Battle/NewSoldierMessage.h"
#include "main/UI/Battle/UIBattlePVE.h"
#include "main/UI/Battle/UIBattleRes.h"
#include "main/UI/Framework/Settings.h"
#include "main/Utility/ArtResourceUtility.h"
#include "protocol/messages/Stages.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

using engine::input;

class StageScreens : public test::ScreenRun {
protected:
    StageScreens() { logIn(); }

    /// Leaves the battle with its banner gone and its controls in place.
    void enter(int stageIndex) {
        // The server numbers the stage from 1000: stage 3 is asked for as 1003 but opened as 3.
        // The request comes before the screen.
        ask<msg::Stage>({1000 + stageIndex});
        open(UIType_BattleUI, {stageIndex});
        run(2);
    }
    void setCleared(int stages) {
        server().command(fmt::format("set demo stages {}", stages));
        // The change comes back through the server, so the model is awaited. _MaxLevel is the next
        // stage to win: 4 cleared stages make it 5.
        runUntil([=] { return GetPlayer()._MaxLevel == stages + 1; });
    }
    void tapThroughStory() {
        // The limit of 20 ends the loop if the panel should stay. Without a story the loop does
        // nothing.
        for (int line = 0; line < 20 && shown("Panel_1"); ++line) {
            tap("Panel_1");
            run(0.1);
        }
    }

    // Needs an open battle, since the level is dereferenced without a check.
    static fight::LiveStage& stage() { return GetGameLevel()->liveStage(); }
    static HeroSlot& hero(size_t index) { return node<ListView>("_warriorListView").item(index).as<HeroSlot>(); }
    static SoldierSlot& soldier(size_t index) {
        return node<ListView>("_soldierListView").item(index).as<SoldierSlot>();
    }
    // In these tests a count of at least 1 means the skill is still unspent, and 0 that it has
    // fired.
    static int chargeOf(const HeroSlot& slot) { return stage().GetLeaderSkillInfo(slot.heroId())->chargedStages(); }

    HeroSlot& deploy(size_t index) {
        tap(hero(index));
        // The slot changes its state some time after the tap, and it is looked up again by index
        // at each poll.
        runUntil([&] { return hero(index).state() == HeroSlot::State::Deployed; });
        return hero(index);
    }
    void dragSkill(const HeroSlot& slot, Vec2 point) {
        // Press, move, hold, release: the point of the release decides whether the skill is fired.
        input().touchDown(slot.worldBounds().center());
        input().touchMove(point);
        run(0.3);
        shot("aiming");
        input().touchUp(point);
    }
    // Reports a base's health, out of 1000, without a fight. Guids 3 and 4 pass true and 1 and 2
    // false. Bringing 3 or 4 to 0 is how the tests win.
    static void hurtBases(int guid, int hp) {
        DispatchEvent(GameEvent_BuildHPChange, {guid, guid > 2, double(hp), 1000});
    }
};

TEST_F(StageScreens, AFourthSoldierLineReplacesTheOneSelectedLongestAgo) {
    enter(3);
    const auto selection = [] {
        std::string marks;
        for (size_t index = 0; index < 4; ++index)
            marks += stage().isSelected(soldier(index).soldierId()) ? 'x' : '-';
        return marks;
    };
    for (const size_t index : {1, 0, 2, 3})
        tap(soldier(index));
    EXPECT_EQ(selection(), "x-xx");
    tap(soldier(2));
    EXPECT_EQ(selection(), "x--x");
}

TEST_F(StageScreens, ASkillFiresOnlyWhenItIsDroppedOnTheField) {
    enter(24);
    HeroSlot& slot = deploy(0);
    // One point on either side of the field in height; y 200, used next, lies within it.
    for (const Vec2 outside : {Vec2{480, 100}, Vec2{480, 450}}) {
        dragSkill(slot, outside);
        EXPECT_GE(chargeOf(slot), 1);
    }
    dragSkill(slot, {480, 200});
    EXPECT_EQ(chargeOf(slot), 0);

    HeroSlot& second = deploy(1);
    // The other way to aim: a tap on the slot spends nothing yet, and the next tap on the field
    // fires.
    tap(second);
    EXPECT_GE(chargeOf(second), 1);
    input().tap({600, 300});
    EXPECT_EQ(chargeOf(second), 0);
}

TEST_F(StageScreens, AHeroWhoFallsWhileHeAimsFiresNothing) {
    enter(24);
    HeroSlot& slot = deploy(0);
    tap(slot);
    // The hero falls between the aiming tap and the tap on the field. Neither that tap nor a fresh
    // drag may then spend the charge.
    DispatchEvent(GameEvent_LeaderDie, slot.heroId());
    input().tap({600, 300});
    dragSkill(slot, {480, 200});
    EXPECT_GE(chargeOf(slot), 1);
    EXPECT_TRUE(shown("_faultSprite"));
}

TEST_F(StageScreens, ANewLordIsKeptFromTopSpeedAutomaticBattleAndQuitting) {
    constexpr Setting<int> SpeedTick{"SpeedTick"};
    // The saved speed is the top one, yet three taps give 2, 3 and 2, so 4 is not offered to this
    // lord.
    SaveDate(SpeedTick, 4);
    setCleared(1);
    enter(1);
    for (const int expected : {2, 3, 2}) {
        tap("_speed");
        EXPECT_EQ(GetDate(SpeedTick), expected);
    }
    // With one stage cleared he is short of both gates: stage 2 for automatic battle and stage 12
    // for quitting.
    tap("_autoButton");
    EXPECT_TRUE(shows("通过2关开启自动战斗"));
    tap("_backButton");
    EXPECT_TRUE(shows("通过12关开启"));
}

TEST_F(StageScreens, OnAutomaticBattleTheViewFollowsTheFrontTillThePlayerLooksAround) {
    // A bare army without research, whose battle lasts while the view is looked at.
    server().command("research demo none");
    for (const int hero : {5444, 5447, 5449, 5455})
        server().command(fmt::format("worn demo {} none", hero));
    enter(19);
    tapThroughStory();
    const ScrollView& field = node<ScrollView>("_mapScrollview");
    // How far the front is from the middle of the view, in widths of the view.
    const auto stray = [&] {
        const auto front = GetGameLevel()->actors().front();
        // 0 is the middle of the view and 0.5 its edge, so a limit of 0.35 keeps the front between
        // 15% and 85% of the width. Without a front it counts as 0.
        return front ? std::abs(field.toLocal({*front, 0}).x / field.size().width - 0.5f) : 0.f;
    };
    const auto worstStray = [&](int seconds) {
        float worst = 0;
        // Looks once a second and keeps the largest distance, so one good moment at the end cannot
        // hide a lag before it.
        for (int second = 0; second < seconds; ++second) {
            run(1);
            worst = std::max(worst, stray());
        }
        return worst;
    };
    tap("_autoButton");
    run(2);
    EXPECT_LT(worstStray(6), 0.35f);

    // By a drag, and by the wheel.
    for (const bool wheel : {false, true}) {
        if (wheel)
            input().wheel(field.worldBounds().center(), 6);
        else
            drag("_mapScrollview", {400, 0});
        // Lets the movement of the drag or the wheel come to rest before the offset is remembered.
        run(0.5);
        const Vec2 lookedAt = field.offset();
        // The view must still be untouched 2.5 seconds after the gesture, and follow the front
        // again after 5.5.
        run(2);
        EXPECT_EQ(field.offset(), lookedAt) << wheel;
        run(3);
        EXPECT_LT(worstStray(2), 0.35f) << wheel;
    }
    // Had the battle ended on the way, the view would have been measured without a moving front.
    EXPECT_FALSE(GetGameLevel()->_Finished);
}

TEST_F(StageScreens, TheStoryHoldsTheBattleAndTheReportOfItsEnd) {
    setCleared(0);
    enter(1);
    const int people = stage().people();
    // Ten seconds in which soldiers would otherwise arrive; the count may only grow once the story
    // is read.
    run(10);
    EXPECT_EQ(stage().people(), people);
    shot("story");
    tapThroughStory();
    runUntil([&] { return stage().people() > people; });

    // 491 of 1000 is 49.1 percent, and the bar shows 50 rather than 49.
    hurtBases(3, 491);
    EXPECT_EQ(node<ProgressBar>("_loadingBar2").percent(), 50);
    hurtBases(4, 0);
    // The lord's own base falls after the enemy's. The first fall has decided the battle, so it
    // stays a win.
    hurtBases(1, 0);
    run(3);
    // The win is not yet counted while the closing story waits to be read.
    EXPECT_EQ(GetPlayer()._MaxLevel, 1);
    tapThroughStory();
    runUntil([] { return isUIOpen(UIType_BattleResUI); });
    EXPECT_EQ(GetPlayer()._MaxLevel, 2);
    EXPECT_TRUE(GetUIInstance(UIType_BattleResUI)->won());
}

TEST_F(StageScreens, AtTopSpeedABattleStandsStillFromItsOpeningTillItsStoryHasBeenReadAndItsControlsShow) {
    // The fifth stage opens with two lines, and in the tutorial the chapter of that stage leaves its battle to the
    // player, who may have chosen the top speed a stage before.
    constexpr Setting<int> SpeedTick{"SpeedTick"};
    const auto front = [] {
        // Polled while the battle is still being set up, so a missing level or enemy gives an
        // empty value.
        const fight::Unit* enemy = GetGameLevel() ? stage().oldestEnemy() : nullptr;
        return enemy ? std::optional(enemy->position.x) : std::nullopt;
    };
    for (const int step : {guide::FinishedStep, 11}) {
        SCOPED_TRACE(step);
        SaveDate(SpeedTick, 4);
        setCleared(4);
        session().gGuideStep = step;
        ask<msg::Stage>({1005});
        // Opened without enter(), whose two seconds would run past the moments watched here.
        open(UIType_BattleUI, {5});
        // Where the first enemy stood when he entered.
        std::optional<double> entered;
        // The condition is polled, and on the way it notes the place of the first enemy at the
        // first poll that finds one.
        runUntil([&] {
            if (!entered) entered = front();
            return shows("留下马匹粮草，饶你们不死！");
        });
        // Two empty values are equal, so this also holds when no enemy has entered yet.
        EXPECT_EQ(front(), entered) << "the enemy has marched before the story";
        tapThroughStory();
        runUntil([] { return shown("_panelBottom") != nullptr; });
        if (!entered) entered = front();
        EXPECT_EQ(front(), entered) << "the enemy has marched before the controls show";
        EXPECT_EQ(stage().round(), 1);
        // Closed without a transition, so that the second step starts with no battle on the
        // screen.
        CloseUI(UIType_BattleUI, Closing::AtOnce);
        run(1);
    }
}

TEST_F(StageScreens, AnArenaResultTellsTheRankBeforeAndAfter) {
    const auto told = [this](bool won, RankChange ranks, std::optional<PvpOriginTag> origin) {
        // The ranks are handed over only together with an origin; the last case has neither and
        // shows no text.
        open(UIType_BattleResUI, {.won = won, .origin = origin, .ranks = origin ? std::optional(ranks) : std::nullopt});
        const std::string text = shown("_rankChange") ? textOf("_rankChange") : "";
        CloseUI(UIType_BattleResUI, Closing::AtOnce);
        return text;
    };
    // A smaller number is the better rank, so 61 to 51 is a rise and 51 to 53 a fall.
    EXPECT_EQ(told(true, {61, 51}, PvpOriginTag::ArenaChallenge), "排名 61 升至 51");
    EXPECT_EQ(told(false, {61, 61}, PvpOriginTag::ArenaChallenge), "排名 61 未变");
    EXPECT_EQ(told(false, {51, 53}, PvpOriginTag::ArenaChallenge), "排名 51 降至 53");
    EXPECT_EQ(told(true, {}, std::nullopt), "");
}

TEST_F(StageScreens, AWinThatTheServerRefusesIsADefeat) {
    enter(3);
    // Aimed at the packet that reports the end of the stage. The base does fall, but the server's
    // answer decides what the result shows.
    server().command(fmt::format("refuse 2 {}", int(PacketDefine_StageEnd_Send)));
    hurtBases(3, 0);
    runUntil([] { return isUIOpen(UIType_BattleResUI); });
    EXPECT_FALSE(GetUIInstance(UIType_BattleResUI)->won());
}

TEST_F(StageScreens, AResultWaitsForTheLevelUpShowAndRepeatsTheLevel) {
    enter(3);
    // Sent before the base falls, so the level-up show is already due when the battle ends. The
    // tap below dismisses it, and the result then names the new level, 29.
    DispatchEvent(GameEvent_LordLevelUp, {28, 29});
    hurtBases(3, 0);
    run(3);
    EXPECT_FALSE(isUIOpen(UIType_BattleResUI));
    input().tap({480, 100});
    run(2);
    EXPECT_TRUE(isUIOpen(UIType_BattleResUI));
    EXPECT_EQ(textOf("_level"), "29");
    shot("level-up");
}

TEST_F(StageScreens, ANewEnemyIsIntroducedUntilTheCardIsTapped) {
    LevelRow row = tables()._LevelDataManager.at(26);
    // Round 2 brings character 10076, as the round text and the name on the card confirm. The
    // changed row must be in the table before enter() reads it.
    row.newList = "2,10076";
    // Without a story, nothing has to be tapped away before the card comes up.
    row.dialogid = {};
    editableTables()._LevelDataManager.set(26, row);
    enter(26);
    runUntil([] { return shown("Button_1"); });
    run(1);
    EXPECT_EQ(textOf("_roundText"), "第二回合");
    EXPECT_EQ(textOf("Text_1"), tables()._CharacterDataManager.at(10076).name);
    shot("new-soldier");
    // The first tap moves the card out past the right edge at x 960, and the second brings it
    // back.
    for (const bool onDisplay : {false, true}) {
        tap("Button_1");
        run(1);
        EXPECT_EQ(node("Text_1").worldPosition().x < 960, onDisplay);
    }
}

TEST_F(StageScreens, TheNewEnemyWearsTheLookOfHisLineOnTheFieldAndNeverTheLordsRed) {
    const CharacterRow& shieldman = tables()._CharacterDataManager.at(10076);
    const auto figureOnCard = [](const LevelRow& stage) {
        const auto card = createNewSoldierMessage(10076, stage);
        return card->get("Node_2").children().front()->as<Animation>().fileName();
    };
    LevelRow stage = tables()._LevelDataManager.at(26);
    // No soldier in this list lends the new enemy a look, so the card falls back on his figure for
    // the defending side.
    stage.bingList = "(30026,15,4)(30101,15,4)";
    EXPECT_EQ(figureOnCard(stage), figureOf(shieldman, fight::Side::Defender));
    EXPECT_NE(figureOnCard(stage), GetArmyCSBName(shieldman));
    // Here 30076 is on the field, and the card takes that soldier's figure instead, not that of
    // 30026 or 5417 beside him.
    stage.bingList = "(30026,15,4)(30076,15,4)(5417,15,1)";
    EXPECT_EQ(figureOnCard(stage), GetArmyCSBName(tables()._CharacterDataManager.at(30076)));
}

TEST_F(StageScreens, ABossFightEndsWithTheLosersBarEmptyAndARefusedOneNeverStarts) {
    GlobalLevelState(fight::GlobalLevelState_Stage);
    open(UIType_BattleUI_PVE_PVP, {10, 1});
    run(6);
    shot("boss");
    // The fight is really fought out, so it gets up to 120 seconds.
    runUntil([] { return isUIOpen(UIType_BattleResUI); }, 120);
    EXPECT_TRUE(GetUIInstance(UIType_BattleResUI)->won());
    EXPECT_NEAR(node<ProgressBar>("_defenderHpLoadingBar").percent(), 0, 1);
    EXPECT_GT(node<ProgressBar>("_attackHpLoadingBar").percent(), 1);
    UnloadUI(UIType_BattleResUI);
    CloseUI(UIType_BattleUI_PVE_PVP, Closing::AtOnce);

    open(UIType_BattleUI_PVE_PVP, {30, 1});
    // The refusal shows as a message, and the battle screen must not be left open behind it.
    runUntil([] { return shows("暂时无法进入该关卡"); });
    EXPECT_FALSE(isUIOpen(UIType_BattleUI_PVE_PVP));
}

// A boss stage that is won again can raise the lord's level: its result waits for the show, and the clock stands.
TEST_F(StageScreens, AWonBossStageFoughtAgainEndsBehindTheLevelUpShowWithItsClockStopped) {
    // Ten cleared stages put _MaxLevel at 11, and winning stage 10 again must leave it there.
    setCleared(10);
    GlobalLevelState(fight::GlobalLevelState_Stage);
    open(UIType_BattleUI_PVE_PVP, {10, 1});
    run(6);
    DispatchEvent(GameEvent_LordLevelUp, {10, 11});
    // Waits for the end of the fight and not for the result screen, which the level-up show holds
    // back.
    runUntil([] { return GetGameLevel()->_Finished; }, 120);
    const std::string stopped = textOf("_battleTimeLabel");
    run(5);
    EXPECT_EQ(textOf("_battleTimeLabel"), stopped);
    EXPECT_FALSE(isUIOpen(UIType_BattleResUI));
    input().tap({480, 480});
    runUntil([] { return isUIOpen(UIType_BattleResUI); });
    EXPECT_TRUE(GetUIInstance(UIType_BattleResUI)->won());
    EXPECT_EQ(GetPlayer()._MaxLevel, 11);
}

TEST_F(StageScreens, OnlyAnArenaChallengeShowsHonour) {
    const std::tuple<bool, PvpOriginTag, std::string> cases[] = {{true, PvpOriginTag::ArenaChallenge, "+50"},
                                                                 {false, PvpOriginTag::ArenaChallenge, "+20"},
                                                                 {true, PvpOriginTag::OfficeFight, ""},
                                                                 {false, PvpOriginTag::ArenaReport, ""}};
    // The same rewards go into all four cases, yet a lost challenge shows +20 and not 50, and the
    // other two origins show nothing.
    for (const auto& [won, origin, honour] : cases) {
        open(UIType_BattleResUI, {.won = won, .rewards = {{2, 9}, {4, 50}}, .origin = origin});
        EXPECT_EQ(shown("_rongyu") ? textOf("_rongyu") : "", honour);
        EXPECT_FALSE(shown("_nextLevelButton"));
        // A win and a defeat have different buttons for leaving the result.
        tap(won ? "_homeButton1" : "Button_3");
        EXPECT_FALSE(isUIOpen(UIType_BattleResUI));
        settle();
    }
}

} // namespace
} // namespace velmora
