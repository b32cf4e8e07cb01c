// The chapters from the bag to the mini map over screens that stand in for the real ones: the conditions they wait
// on, the early ends that keep a player from being held, and what they leave set behind them.

#include "main/Guide/GuideLending.h"
#include "main/Guide/GuideTarget.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Framework/ScreenState.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "tests/main/Guide/ChapterStandIns.h"

namespace velmora::guide {
namespace {

class LateChapters : public ChapterRun {
protected:
    LateChapters() {
        supplyPlain({UIType_TipUI, UIType_BuZhen, UIType_SoldierSelectListUI, UIType_MiniMap, UIType_WarriorUI});
        screenState().gIsMainActionEnd = true;
    }
};

TEST_F(LateChapters, TheBagsChapterEndsRatherThanOpenWhatIsNoGiftOrWaitForAHeroNotMade) {
    // A _MaxLevel of 5 still leaves stage 5 to be won, so the chapter stays at its trigger. With 6
    // the same chapter object gets as far as step 9.
    GetPlayer()._MaxLevel = 5;
    show(UIType_BottomList).answer("_bagBottom");
    auto chapter = makeGuideActor12();
    EXPECT_EQ(pollUntilShown(*chapter).kind, Progress::Trigger) << "stage 5 is not won yet";

    GetPlayer()._MaxLevel = 6;
    takeUpTo(*chapter, 9);
    auto& bag = show<Bag>(UIType_BagUI);
    bag.answer("_gridView[0].nameSpace._btn1");
    bag.answer("_commandBtn");
    takeStep(*chapter);
    // Switched off only after the step at 9 has been taken, so it is the next poll that meets an
    // item that is no gift and ends the chapter.
    bag.gift = false;
    EXPECT_EQ(pollUntilShown(*chapter), (Progress{Progress::Finished, 12})) << "the first item is no gift";

    chapter->reset();
    bag.gift = true;
    home();
    takeUpTo(*chapter, 9);
    show<Bag>(UIType_BagUI);
    bag.answer("_tabButtons[3]");
    takeUpTo(*chapter, 11);
    // The reward popup has to appear while the chapter stands at step 11. The two seconds let it
    // run before the steps up to 16 are taken.
    showGetProps({{20016, 1}});
    run(2);
    takeUpTo(*chapter, 16);
    bag.failed = true;
    EXPECT_EQ(pollUntilShown(*chapter), (Progress{Progress::Finished, 12})) << "the bag refused to make the hero";
}

TEST_F(LateChapters, TheResearchChapterEndsEarlyOnTooLittleCopperOrGold) {
    struct Case {
        int copper, gold;
        int endsAt; ///< 0: runs to its last step
    };
    // Each limit is tried on both sides. One copper short of 7000 ends the chapter at step 4
    // however much gold there is; with 7000 copper, 1 gold gets as far as step 7 and 2 gold gets
    // through.
    for (const auto [copper, gold, endsAt] : {Case{6999, 10, 4}, Case{7000, 1, 7}, Case{7000, 2, 0}}) {
        SCOPED_TRACE(fmt::format("{} copper, {} gold", copper, gold));
        GetPlayer()._MaxLevel = 8;
        GetPlayer()._Silver = copper;
        GetPlayer()._Gold = gold;
        auto& city = show<City>(UIType_MaincityUI);
        city.answer("_teachButton");
        home();
        auto chapter = makeGuideActor15();
        takeUpTo(*chapter, 3);
        // By step 3 the chapter has already moved the city to its button and given that button the
        // touches, before the research screen exists.
        EXPECT_EQ(city.scrolled, 100);
        EXPECT_EQ(city.swallowing, "_teachButton");
        auto& technology = show<Technology>(UIType_Technology);
        for (const char* name :
             {"_checkBox2", "_items[_curTechType]._ns._touchPanel", "_researchBtn", "_speedupBtn", "_closeBtn"})
            technology.answer(name);
        show(UIType_TipUI).answer("_confirmButton");
        // The 0 of the last case is no step to stop at, so it becomes 8, the step that a run with
        // enough of both must reach.
        const int stop = endsAt ? endsAt : 8;
        takeUpTo(*chapter, stop);
        if (endsAt) {
            EXPECT_EQ(pollUntilShown(*chapter).kind, Progress::Finished);
        } else {
            EXPECT_EQ(chapter->step(), 8);
        }
    }
}

TEST_F(LateChapters, TheFormationsChapterLocksTheUnitOnlyBetweenItsStepsAndEndsWhenTheSaveAsksNothing) {
    GetPlayer()._MaxLevel = 10;
    auto& bar = show(UIType_BottomList);
    bar.answer("_fomationButton");
    auto chapter = makeGuideActor16();
    takeUpTo(*chapter, 5);
    auto& formation = show(UIType_BuZhen);
    formation.answer("_WuJiangTableView[0].nameSpace._button", {200, 300});
    // Takes the step on the unit's cell while the screen has no answer for "_guideNode" yet. That
    // missing node is how the chapter learns that nothing was placed.
    takeStep(*chapter);

    // No unit was placed: the chapter ends and the units stay free.
    EXPECT_EQ(pollUntilShown(*chapter), (Progress{Progress::Finished, 16}));
    EXPECT_EQ(gGuideTouchStop(), GuideTouchStop::Anything);

    chapter->reset();
    home();
    takeUpTo(*chapter, 5);
    show(UIType_BuZhen);
    takeStep(*chapter);
    // The one difference from the first run: with this node found the chapter goes on, and each
    // step sets its own lock. The order checked is drag only, then tap only, then anything once
    // the soldier list has its step on screen.
    formation.answer("_guideNode");
    pollUntilShown(*chapter);
    EXPECT_EQ(gGuideTouchStop(), GuideTouchStop::DragOnly);
    chapter->nextGuide();
    pollUntilShown(*chapter);
    EXPECT_EQ(gGuideTouchStop(), GuideTouchStop::TapOnly);
    chapter->nextGuide();
    takeStep(*chapter);
    show(UIType_SoldierSelectListUI).answer("_gridView[2].nameSpace._button1");
    pollUntilShown(*chapter);
    EXPECT_EQ(gGuideTouchStop(), GuideTouchStop::Anything);
    chapter->nextGuide();
    formation.answer("Button_Save");
    show(UIType_BuZhen);
    takeStep(*chapter);
    // The chapter waits a while for a question that may follow the save, so the poll gets three
    // seconds of ticks to see it give up and finish.
    EXPECT_EQ(pollUntilShown(*chapter, 3 * TicksPerSecond), (Progress{Progress::Finished, 16}))
        << "a full formation saves without asking";
}

TEST_F(LateChapters, TheNovicesMapIsLaidOnceTheWorldIsUpAndTheLastChapterTakesAwayOneLeftBehind) {
    GetPlayer()._MaxLevel = 13;
    auto& city = show<City>(UIType_MaincityUI);
    city.answer("_customMapButton");
    show(UIType_BottomList);
    auto chapter = makeGuideActor18();
    takeUpTo(*chapter, 4);
    auto& world = show<WorldMap>(UIType_WorldMap);
    show(UIType_BottomList);
    pollUntilShown(*chapter);
    // Exactly one novice map may be laid, although pollUntilShown can poll the chapter many times
    // while the world map is up.
    ASSERT_EQ(world.laid, 1);
    ASSERT_NE(world.novice(), nullptr);
    world.novice()->taken();
    // The novice map's callback is the driver's: it is what lets a chapter of the novice map go on.
    EXPECT_TRUE(gBattleFlag());

    // A chapter that gave up left the novice map; the last one works on the world map itself.
    auto last = makeGuideActor22();
    // The x of this button tells whether the panel has arrived: at 18 the last chapter stays at
    // its trigger, at 19 its step shows. The left-over novice map is gone by the first of these
    // polls, so its removal does not wait for the panel.
    auto& add = world.answer("_addButton", {18, 200});
    world.answer("_addButton1");
    EXPECT_EQ(pollUntilShown(*last).kind, Progress::Trigger) << "the panel is still sliding in";
    EXPECT_EQ(world.novice(), nullptr);
    add.setPosition({19, 200});
    pollUntilShown(*last);
    EXPECT_TRUE(last->onScreen());
}

TEST_F(LateChapters, AScreenThatThePlayerMayCloseOverAStepsControlIsHisToCloseButNotTheHudBarNorOneOverABattle) {
    supplyPlain({UIType_UIMapBattleRes});
    // A panel of the screen's over the whole window, which takes every touch there.
    const auto backdrop = [](engine::Node& screen) {
        // Reaches 2000 units to every side of the screen's origin, so the window is covered
        // whatever the position of the control under test.
        auto& panel = screen.add<engine::Panel>(engine::Size{4000, 4000});
        panel.setPosition({-2000, -2000});
        panel.setTouchable(true);
    };
    // A covered control is out of reach in all three cases below. What differs is underScreen,
    // which says whether the cover is a screen the player may close himself.
    const auto covered = [](engine::Widget& control) {
        const TargetState state = targetState(engine::Handle<engine::Widget>(&control), nullptr);
        EXPECT_FALSE(state.reachable);
        return state.underScreen;
    };
    auto& world = show<WorldMap>(UIType_WorldMap);
    auto& refill = world.answer("_addButton1", {100, 300});
    // Shows that the control is ready with nothing over it, so that the backdrop alone accounts
    // for the results that follow.
    ASSERT_TRUE(targetState(engine::Handle<engine::Widget>(&refill), nullptr).ready());
    backdrop(show(UIType_UIMapBattleRes));
    EXPECT_TRUE(covered(refill)) << "a war's settlement over the world map";
    // Closed at once, since a settlement screen still on its way out would cover the button too
    // and blur the check of the HUD bar.
    CloseUI(UIType_UIMapBattleRes, Closing::AtOnce);
    backdrop(show(UIType_BottomList));
    EXPECT_FALSE(covered(refill)) << "the HUD bar stays";
    home();

    auto& slot = show<Battle>(UIType_BattleUI).answer("_items[1].nameSpace._headImage", {100, 300});
    backdrop(show(UIType_TipUI));
    EXPECT_FALSE(covered(slot)) << "a battle's step keeps its bound under a screen";
}

TEST_F(LateChapters, TheSecondLentHeroGoesBackWhenTheResultLeadsHomeAfterADefeatAsAfterAVictory) {
    lending().lend(5);
    // The hero of row 5 must be there first, or finding him gone at the end would prove nothing.
    ASSERT_NE(GetCharacterServerDataManager().GetLeader(5731), nullptr);
    show<Battle>(UIType_BattleUI).answer("_warriorListView[0].nameSpace._warriorImage");
    auto chapter = makeGuideActor13();
    screenState().gActionTime = false; // the battle's entrance has ended
    takeUpTo(*chapter, 3);

    auto& result = show<Result>(UIType_BattleResUI);
    // Both ways home are on offer before the outcome is set, so the chapter has to choose by the
    // outcome and not by which button exists.
    result.answer("_nameSpace._homeButton");
    const engine::Widget& back = result.answer("_nameSpace.Button_3");
    EXPECT_FALSE(pollUntilShown(*chapter).kind == Progress::Engaged) << "no step before the result is known";
    result.outcome = 0;
    pollUntilShown(*chapter);
    ASSERT_TRUE(chapter->onScreen());
    EXPECT_EQ(chapter->current()->find().get(), &back) << "a defeat leads home by its own button";
    // He is gone as soon as the step on the button shows, before nextGuide takes it, so the return
    // does not depend on the tap.
    EXPECT_EQ(GetCharacterServerDataManager().GetLeader(5731), nullptr) << "the lent hero is taken back";
    chapter->nextGuide();
    EXPECT_EQ(poll(*chapter), (Progress{Progress::Finished, 13}));
}

TEST_F(LateChapters, TheLastCitysLeaderSpeaksOnlyOnceItsBattleIsOver) {
    auto& world = show<WorldMap>(UIType_WorldMap);
    world.showNoviceMap({});
    for (const char* name : {"_level2004", "_build.nameSpace._buildButton_3", "_build.nameSpace._buildButton_1"})
        world.answer(name);
    auto chapter = makeGuideActor21();
    takeUpTo(*chapter, 7);
    // Polling through three whole seconds shows that step 7 neither goes on nor gives up by
    // itself; only pvpBattleEnd releases it.
    for (int tick = 0; tick < 3 * TicksPerSecond; ++tick)
        EXPECT_EQ(poll(*chapter), (Progress{Progress::Waiting, 7}));
    pvpBattleEnd();
    takeStep(*chapter);
    takeStep(*chapter);
    EXPECT_EQ(poll(*chapter), (Progress{Progress::Finished, 21}));
}

TEST_F(LateChapters, TheArenasChapterWaitsWithoutABlockerWhileTheFormationIsOpen) {
    GetPlayer()._MaxLevel = 11;
    auto& city = show<City>(UIType_MaincityUI);
    city.answer("_ShaChangButton");
    show(UIType_BuZhen);
    auto chapter = makeGuideActor17();
    // Nothing, rather than Trigger, is the answer that puts up no blocker, so the player can still
    // use the formation he has open. The city is not scrolled either until home() has closed that
    // screen.
    EXPECT_EQ(poll(*chapter), (Progress{Progress::Nothing, 1}));
    EXPECT_EQ(city.scrolled, -1);

    home();
    pollUntilShown(*chapter);
    ASSERT_TRUE(chapter->onScreen());
    EXPECT_EQ(std::tuple(city.scrolled, city.swallowing), std::tuple(100.f, "_ShaChangButton"));
    takeUpTo(*chapter, 4);
    EXPECT_TRUE(city.scrolling) << "the city scrolls again once the arena was shown";
}

TEST_F(LateChapters, TheDrillsChapterEndsWithoutTheChoiceWhenAHeroDrillsInTheFirstSlotAlready) {
    for (const bool busy : {true, false}) {
        SCOPED_TRACE(busy ? "slot taken" : "slot free");
        GetPlayer()._MaxLevel = 7;
        auto& city = show<City>(UIType_MaincityUI);
        city.answer("_trainButton");
        home();
        auto chapter = makeGuideActor14();
        takeUpTo(*chapter, 2);
        EXPECT_EQ(std::tuple(city.scrolled, city.swallowing), std::tuple(50.f, "_trainButton"));
        takeUpTo(*chapter, 5);
        auto& drill = show<Drill>(UIType_TrainUI);
        // Read once the chapter stands at step 5: a taken slot finishes it there, while a free one
        // lets it go on to 10 and finish with the next poll.
        drill.busy = busy;
        for (const char* name :
             {"_warriors[1]._shadomBtn", "_items[getIds()[1]]._ns._touchPanel", "_trainNs._trainBtn1"})
            drill.answer(name);
        if (busy) {
            EXPECT_EQ(pollUntilShown(*chapter), (Progress{Progress::Finished, 14}));
        } else {
            takeUpTo(*chapter, 10);
            EXPECT_EQ(poll(*chapter), (Progress{Progress::Finished, 14}));
        }
    }
}

// stepsOfRows gives one step for each row of the sheet, not for each named entry. Rows without an
// entry get a step with an empty target, and an entry without a row is reported and dropped.
TEST_F(LateChapters, AChaptersStepsStandAtTheRowsTheyNameAndANameWithNoRowIsReported) {
    const auto rows = guideRows(5);
    const auto steps = stepsOfRows(5, {{5, {.target = "_soliderButton"}}, {8, {.target = "_closeButton"}}, {99, {}}});
    ASSERT_EQ(steps.size(), rows.size());
    for (size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE(fmt::format("row {}", rows[k].id));
        EXPECT_EQ(steps[k].target, rows[k].id == 5 ? "_soliderButton" : rows[k].id == 8 ? "_closeButton" : "");
    }
    EXPECT_THAT(takeFailures(), testing::ElementsAre("chapter 5 has no row 99"));
}

TEST_F(LateChapters, StepsAndJumpsFindTheirRowsByIdNotByPlace) {
    // A sheet whose ids are not the places of its rows.
    std::vector<GuideStepRecord> rows(3);
    for (size_t k = 0; k < rows.size(); ++k) {
        rows[k].id = int(k + 1) * 10;
        rows[k].type = 1;
    }
    // The ids are 10, 20 and 30, so key 20 lands on the second step. Key 2 would hit that step too
    // if it were taken as a place, hence "_byPlace" must turn up nowhere.
    auto steps = stepsOfRows(40, rows, {{20, {.target = "_second"}}, {2, {.target = "_byPlace"}}});
    ASSERT_EQ(steps.size(), rows.size());
    EXPECT_EQ(steps[0].target, "");
    EXPECT_EQ(steps[1].target, "_second");
    EXPECT_EQ(steps[2].target, "");
    EXPECT_THAT(takeFailures(), testing::ElementsAre("chapter 40 has no row 2"));

    Chapter chapter(40, std::move(steps), rows);
    chapter.goToRow(30);
    // Steps count from 1, so row 30 is step 3 and one past stepCount() means that the chapter is
    // over.
    EXPECT_EQ(chapter.step(), 3);
    chapter.goToRow(20);
    EXPECT_EQ(chapter.step(), 2);
    // A jump to a row that is not there ends the chapter rather than hold the player.
    chapter.goToRow(3);
    EXPECT_EQ(chapter.step(), chapter.stepCount() + 1);
    // Only row 3 is listed because takeFailures empties the list when it is read; row 2 went with
    // the call above.
    EXPECT_THAT(takeFailures(), testing::ElementsAre("chapter 40 has no row 3"));
}

TEST_F(LateChapters, EveryChapterOfTheGameKeysItsStepsByRowsOfItsOwnSheet) {
    // Building the pool comes before the failures are read, since that is when a step keyed by an
    // absent row would be reported.
    const auto pool = GuideActorPool();
    ASSERT_EQ(pool.size(), size_t(LastChapter + 1));
    for (const auto& chapter : pool) {
        ASSERT_TRUE(chapter);
        EXPECT_EQ(chapter->stepCount(), int(guideRows(chapter->number()).size())) << chapter->number();
    }
    EXPECT_THAT(takeFailures(), testing::IsEmpty());
}

} // namespace
} // namespace velmora::guide
