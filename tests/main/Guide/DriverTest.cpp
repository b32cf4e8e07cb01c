/*
 * Runs the tutorial driver against a fake game, in which tests set the state of each control by
 * name and read back the reports, the log and the end-of-run calls. Waits are counted in ticks, so
 * tests let time pass by calling tick(), and take() plays the player's tap. After the tap that
 * ends a chapter, a further tick brings the next one. start(), clear(), skip(), setStep() and
 * battleEnded() bring in what happens around a chapter. The skip gesture is tested apart from the
 * driver, with clock values passed in by hand.
 */
#include "main/Guide/GuideDriver.h"
#include "main/Guide/SkipGesture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace velmora::guide {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A game with controls that tests show and hide by name.
class Game : public Surroundings {
public:
    void report(int step) override { reports.push_back(step); }
    TargetState target(const std::string& name) override { return controls[name]; }
    bool inBattleOrLoading() const override { return battle; }
    bool replyAwaited() const override { return awaiting; }
    void log(const std::string& line) override { logged.push_back(line); }
    void runEnded() override { ++ended; }
    void gaveUp() override { ++givenUp; }

    // Sets the three flags that a step needs before it can be shown: shown, enabled and reachable.
    void ready(const std::string& name) { controls[name] = {true, true, true}; }

    std::map<std::string, TargetState> controls;
    std::vector<int> reports;
    std::vector<std::string> logged;
    bool battle = false;
    bool awaiting = false;
    int ended = 0;
    int givenUp = 0;
};

class DriverTest : public testing::Test {
protected:
    // Chapter 3's first step has no target and needs no take() here: once its condition holds, the
    // same tick goes on to the hero step.
    DriverTest() {
        // Chapter 3: opens when the city is ready, points at the hero button, then at the save button.
        driver.setChapter(std::make_unique<Chapter>(
            3, std::vector<Step>{{.condition = [this] { return cityReady; }},
                                 {.target = "hero", .effect = [this] { taken.push_back("hero"); }},
                                 {.target = "save", .effect = [this] { taken.push_back("save"); }}}));
        // The fixture never makes "march" ready, so chapter 4 stays at its only step and gives the
        // tests a place to arrive at.
        driver.setChapter(std::make_unique<Chapter>(4, std::vector<Step>{{.target = "march"}}));
        driver.setStep(3);
    }

    void ticks(int count) {
        for (int i = 0; i < count; ++i)
            driver.tick();
    }

    Game game;
    Driver driver{game};
    bool cityReady = true;
    std::vector<std::string> taken;
};

TEST_F(DriverTest, AStepShowsOnlyWhileItsTargetIsShownEnabledAndReachable) {
    driver.start();
    EXPECT_THAT(game.reports, ElementsAre(3));
    // Each state lacks exactly one of the three flags, so any one missing flag has to keep the
    // step down.
    for (const TargetState half : {TargetState{false, true, true}, {true, false, true}, {true, true, false}}) {
        game.controls["hero"] = half;
        driver.tick();
        EXPECT_EQ(driver.shownStep(), nullptr);
        EXPECT_TRUE(driver.waitingBlocker());
        driver.take();
        EXPECT_THAT(taken, IsEmpty()) << "a tap on a step that is not shown takes nothing";
    }

    game.ready("hero");
    driver.tick();
    ASSERT_NE(driver.shownStep(), nullptr);
    EXPECT_EQ(driver.shownStep()->target, "hero");
    EXPECT_FALSE(driver.waitingBlocker());

    game.controls["hero"].reachable = false; // a pop-up came over it
    driver.tick();
    EXPECT_EQ(driver.shownStep(), nullptr) << "taken down";
    driver.take();
    EXPECT_THAT(taken, IsEmpty());

    game.ready("hero");
    driver.tick();
    driver.take();
    EXPECT_THAT(taken, ElementsAre("hero"));
    // Taking the last step ends the chapter; the tick after it moves on to chapter 4 and reports
    // it.
    game.ready("save");
    driver.tick();
    driver.take();
    driver.tick();
    EXPECT_THAT(taken, ElementsAre("hero", "save"));
    EXPECT_THAT(game.reports, ElementsAre(3, 4));
    EXPECT_EQ(driver.step(), 4);
}

TEST_F(DriverTest, AChapterGivesUpAfterFifteenSecondsAtAStepPastItsFirst) {
    cityReady = false;
    driver.start();
    // Twice the limit passes at the first step without a give-up, since only later steps are
    // counted.
    ticks(GiveUpTicks * 2);
    EXPECT_EQ(driver.step(), 3) << "the trigger waits as long as it takes";

    cityReady = true;
    game.battle = true;
    ticks(GiveUpTicks);
    game.battle = false;
    game.awaiting = true;
    ticks(GiveUpTicks);
    EXPECT_EQ(driver.step(), 3) << "battles, loading and replies do not count";

    game.awaiting = false;
    // Neither the battle nor the awaited reply has used up any of the limit, so the full count
    // still lies ahead: one tick short of it nothing happens, and the next tick gives up. Steps
    // are logged counting from 1, so the hero step is step 2.
    ticks(GiveUpTicks - 1);
    EXPECT_EQ(driver.step(), 3);
    EXPECT_THAT(game.logged, IsEmpty());
    driver.tick();
    EXPECT_EQ(driver.step(), 4);
    EXPECT_THAT(game.reports, ElementsAre(3, 4));
    ASSERT_EQ(game.logged.size(), 1u);
    EXPECT_THAT(game.logged[0], HasSubstr("chapter 3"));
    EXPECT_THAT(game.logged[0], HasSubstr("step 2"));
    EXPECT_THAT(game.logged[0], HasSubstr("hero"));
}

TEST_F(DriverTest, InABattleOnlyAControlItsScreenDoesNotHaveIsGivenUp) {
    driver.start();
    game.battle = true;
    // A control that exists but is hidden is not counted in a battle, because it may still appear.
    // One marked absent is counted, because waiting cannot bring it.
    game.controls["hero"] = {.shown = false}; // not shown yet, as a timer before the battle starts
    ticks(GiveUpTicks * 2);
    EXPECT_EQ(driver.step(), 3) << "a battle waits for what it shows later";
    EXPECT_EQ(game.givenUp, 0);

    game.controls["hero"] = {.absent = true}; // a troop line the team lacks
    // The count begins here from nothing: the earlier ticks with a hidden control have added
    // nothing to it, although they were twice the limit.
    ticks(GiveUpTicks - 1);
    EXPECT_EQ(driver.step(), 3);
    driver.tick();
    EXPECT_EQ(driver.step(), 4) << "a paused battle must not stand for ever";
    EXPECT_EQ(game.givenUp, 1) << "and what the chapter held goes on";
    ASSERT_EQ(game.logged.size(), 1u);
    EXPECT_THAT(game.logged[0], HasSubstr("hero"));
}

TEST_F(DriverTest, AFingerOnScreenWaitsForItsTapAndANewStepStartsTheCountAgain) {
    driver.start();
    game.ready("hero");
    // A step on screen is waiting for the player, not for the game, so twice the limit passes
    // without a give-up.
    ticks(GiveUpTicks * 2);
    EXPECT_EQ(driver.step(), 3);
    // "save" was never made ready, so the wait for it begins with this tap. It gets the whole
    // limit, whatever time the hero step took.
    driver.take();
    ticks(GiveUpTicks - 1);
    EXPECT_EQ(driver.step(), 3) << "the save step's wait starts from nothing";
    driver.tick();
    EXPECT_EQ(driver.step(), 4);
}

TEST_F(DriverTest, ARestartDropsTheStepOnScreenAndAClearSendsChaptersBack) {
    driver.start();
    game.ready("hero");
    driver.tick();
    driver.take();
    game.ready("save");
    driver.tick();
    // Starting again while a run is going on takes the shown step down but keeps the chapter's
    // place, so the next tick shows "save" and not "hero".
    driver.start();
    EXPECT_EQ(driver.shownStep(), nullptr);
    driver.tick();
    ASSERT_NE(driver.shownStep(), nullptr);
    EXPECT_EQ(driver.shownStep()->target, "save") << "its chapter shows it again";

    // Unlike a restart, clear() ends the run and sends the chapter back to its first step, so the
    // start below leads to "hero" again. The tap in between must not run the effect of "save".
    driver.clear();
    EXPECT_FALSE(driver.running());
    driver.take();
    driver.tick();
    EXPECT_THAT(taken, ElementsAre("hero")) << "nothing after the run has ended";
    driver.start();
    driver.tick();
    EXPECT_EQ(driver.shownStep()->target, "hero");
}

TEST_F(DriverTest, ProgressValuesAreBoundedAndTheEndRunsNoChapter) {
    // Pushed values are held to the range 0 to 23: -5 becomes 0 and 41 becomes 23, while 7 and 23
    // stay as they are.
    for (const auto& [pushed, step] : {std::pair{-5, 0}, {7, 7}, {23, 23}, {41, 23}}) {
        driver.setStep(pushed);
        EXPECT_EQ(driver.step(), step) << pushed;
    }
    // The loop leaves the driver at 23, the end. Starting there still reports the step, but no run
    // begins.
    driver.start();
    EXPECT_FALSE(driver.running());
    EXPECT_THAT(game.reports, ElementsAre(23));
}

TEST_F(DriverTest, ChapterTwelveFinishingIsFollowedByThirteenWhetherOrNotThePushCameFirst) {
    // Both cases must arrive at 13. If finishing simply added one to the pushed step, a push of 13
    // would lead to 14 and skip a chapter.
    for (const int pushed : {12, 13}) {
        Game game;
        Driver driver(game);
        driver.setChapter(std::make_unique<Chapter>(12, std::vector<Step>{{.target = "bag"}}));
        driver.setStep(12);
        driver.start();
        game.ready("bag");
        driver.tick();
        // The push arrives while chapter 12 still has its step on screen, before the tap that
        // finishes it.
        driver.setStep(pushed);
        driver.take();
        driver.tick();
        EXPECT_EQ(driver.step(), 13) << pushed;
        EXPECT_THAT(game.reports, ElementsAre(12, 13)) << pushed;
    }
}

TEST_F(DriverTest, APushOfTheEarlyReportLeavesTheRunningChapterAndItsStepOnScreen) {
    driver.start();
    game.ready("hero");
    driver.tick();
    // The push changes the stored progress, not the chapter being played. Chapter 3 goes on to its
    // last step, and its end then leads to 4, not to 5.
    driver.setStep(4); // the chapter reported its end early, and the server pushed it back
    driver.tick();
    ASSERT_NE(driver.entered(), nullptr);
    EXPECT_EQ(driver.entered()->number(), 3);
    ASSERT_NE(driver.shownStep(), nullptr);
    EXPECT_EQ(driver.shownStep()->target, "hero");
    driver.take();
    game.ready("save");
    driver.tick();
    driver.take();
    driver.tick();
    EXPECT_EQ(driver.step(), 4);
    EXPECT_EQ(driver.entered()->number(), 4);
}

TEST_F(DriverTest, AChapterEndingAsItsSuccessorIsFollowedByTheOneAfterOnlyOnceItsReportHasComeBack) {
    // The chapter is number 10 but ends as 11. With 10 pushed the driver goes to 11; with 11
    // pushed, the report has come back and 11 counts as done, so it goes to 12.
    for (const auto& [pushed, next] : {std::pair{10, 11}, {11, 12}}) {
        Game game;
        Driver driver(game);
        Chapter* chapter = nullptr;
        auto made = std::make_unique<Chapter>(10, std::vector<Step>{{.condition = [&chapter] {
                                                  chapter->finishAs(11);
                                                  return false;
                                              }}});
        // The condition reads this pointer through a reference, so it has to be set before the
        // first tick, and taken before the chapter is moved into the driver.
        chapter = made.get();
        driver.setChapter(std::move(made));
        driver.setStep(10);
        driver.start();
        driver.tick();
        driver.setStep(pushed);
        driver.tick();
        EXPECT_EQ(driver.step(), next) << pushed;
    }
}

TEST_F(DriverTest, NoviceMapChaptersWaitForTheirBattleAndGiveUpIntoTheLast) {
    driver.setChapter(std::make_unique<Chapter>(19, std::vector<Step>{{.target = "city"}}));
    driver.setChapter(
        std::make_unique<Chapter>(20, std::vector<Step>{{}, {.target = "attack"}})); // the second never comes
    driver.setStep(19);
    driver.start();
    game.ready("city");
    driver.tick();
    driver.take();
    // The finished chapter has no step left to wait for, so this time does not count towards
    // giving up. Only battleEnded() lets the driver go on.
    ticks(GiveUpTicks * 2);
    EXPECT_EQ(driver.step(), 19) << "finished, but its battle goes on";
    driver.battleEnded();
    driver.tick();
    EXPECT_EQ(driver.step(), 20);
    // The empty first step passes by itself and "attack" never becomes ready. Giving up in chapter
    // 20 leads straight to 22, past 21.
    ticks(GiveUpTicks);
    EXPECT_EQ(driver.step(), 22);
    // One report each comes from entering 19, 20 and 22, and all three carry 22. The step that the
    // driver keeps therefore differs from the one it reports.
    EXPECT_THAT(game.reports, ElementsAre(22, 22, 22)) << "the novice map's battles report the last chapter";
}

TEST_F(DriverTest, APopUpOrAScreenOverAStepsControlIsLeftToThePlayerForAsLongAsItStands) {
    // The novice map's attack, with the panel open before the stronghold: a late credit's award comes over it.
    driver.setChapter(std::make_unique<Chapter>(18, std::vector<Step>{{.target = "city"}, {.target = "attack"}}));
    driver.setStep(18);
    driver.start();
    game.ready("city");
    driver.tick();
    driver.take();
    game.ready("attack");
    driver.tick();
    ASSERT_NE(driver.shownStep(), nullptr);
    // The control is shown and enabled but not reachable, and underScreen says that a screen or
    // pop-up is what covers it. That flag alone separates this case from the one further down,
    // where the blocker goes up.
    game.controls["attack"] = {.shown = true, .enabled = true, .underScreen = true};
    ticks(GiveUpTicks * 2);
    EXPECT_EQ(driver.shownStep(), nullptr) << "the finger goes while its control is covered";
    EXPECT_FALSE(driver.waitingBlocker()) << "a blocker would keep the player from the award's button";
    EXPECT_EQ(driver.step(), 18) << "nor does the chapter give up into the last one meanwhile";
    EXPECT_THAT(game.logged, IsEmpty());

    // What else covers it, neither a pop-up nor a screen, is no answer of the player's: the blocker keeps him from
    // playing on it until the wait gives up, as for a control that is not there.
    game.controls["attack"] = {.shown = true, .enabled = true};
    driver.tick();
    EXPECT_TRUE(driver.waitingBlocker());

    game.ready("attack");
    driver.tick();
    ASSERT_NE(driver.shownStep(), nullptr) << "the finger comes back once nothing covers it";
    EXPECT_EQ(driver.shownStep()->target, "attack");
    driver.take();
    // Like chapters 19 and 20, chapter 18 goes on only once its battle has ended, even with its
    // last step taken.
    driver.battleEnded();
    driver.tick();
    EXPECT_EQ(driver.step(), 19);
}

TEST_F(DriverTest, ANoviceMapChapterLeadsToTheNextOneAlsoOnceItsReportOfTheLastHasComeBack) {
    driver.setChapter(std::make_unique<Chapter>(19, std::vector<Step>{{.target = "city"}}));
    driver.setChapter(std::make_unique<Chapter>(20, std::vector<Step>{{.target = "attack"}}));
    driver.setStep(19);
    driver.start();
    // Chapter 19 reported 22 when it started, so 22 is what comes back. The driver must still go
    // from 19 to 20 and not take the push as a jump to the last chapter.
    driver.setStep(22); // the server's push after the report
    game.ready("city");
    driver.tick();
    driver.take();
    driver.battleEnded();
    driver.tick();
    EXPECT_TRUE(driver.running());
    EXPECT_EQ(driver.step(), 20);
}

TEST_F(DriverTest, APreDelayHoldsItsStepOnceAndOnlyWhileItsTargetIsReady) {
    driver.setChapter(std::make_unique<Chapter>(
        5, std::vector<Step>{{.target = "a"}, {.target = "b", .delayTicks = 10}, {.target = "c"}}));
    driver.setStep(5);
    // The numbers are the ticks of delay expected in each run. In the first, nine ticks hold the
    // step and the tenth shows it. In the second the inner loop does not run, and a single tick
    // shows it, because clear() does not forget spent delays.
    for (const int delayed : {10, 0}) { // played again in the same run of the game, it shows at once
        driver.start();
        game.ready("a");
        driver.tick();
        driver.take();
        // This tick finds "b" missing, so it uses up none of the ten: a delay begins only once its
        // target is ready.
        driver.tick();
        EXPECT_FALSE(driver.delaying()) << "its target is not there yet";
        game.ready("b");
        for (int tick = 1; tick < delayed; ++tick) {
            driver.tick();
            EXPECT_TRUE(driver.delaying());
            EXPECT_EQ(driver.shownStep(), nullptr);
        }
        driver.tick();
        EXPECT_FALSE(driver.delaying());
        ASSERT_NE(driver.shownStep(), nullptr) << delayed;
        EXPECT_EQ(driver.shownStep()->target, "b");
        driver.clear();
        // Without this, "b" would still be ready in the second run, and the check that a missing
        // target starts no delay would not test that.
        game.controls.clear();
    }
}

TEST_F(DriverTest, AChapterWaitingForItsTriggerBlocksBrieflyOnceForEachEntry) {
    cityReady = false;
    driver.start();
    int blocked = 0;
    // The loop has to outlast TriggerBlockerTicks, or it could not show that the blocker goes away
    // and stays away. Each tick with the blocker up adds one to the sum.
    for (int tick = 0; tick < 100; ++tick) {
        driver.tick();
        blocked += driver.triggerBlocker();
    }
    EXPECT_EQ(blocked, TriggerBlockerTicks);
    EXPECT_FALSE(driver.waitingBlocker()) << "the player is free until the trigger holds";
}

TEST_F(DriverTest, LocksAreFreedWheneverARunEndsOrIsReset) {
    // With no run there is nothing to stop, yet the game is told, so locks left over from earlier
    // are freed as well.
    driver.clear();
    EXPECT_EQ(game.ended, 1) << "also with no run";
    driver.start();
    driver.start();
    EXPECT_EQ(game.ended, 1) << "a restart is no end";
    driver.clear();
    EXPECT_EQ(game.ended, 2);
    driver.start();
    driver.skip();
    EXPECT_EQ(game.ended, 3);
}

TEST_F(DriverTest, SkippingEndsTheTutorialOnceAndForAll) {
    driver.start();
    driver.skip();
    EXPECT_FALSE(driver.running());
    EXPECT_EQ(driver.step(), FinishedStep);
    // The second skip finds the tutorial already finished and adds no report.
    driver.skip();
    EXPECT_THAT(game.reports, ElementsAre(3, 23));
}

TEST_F(DriverTest, TheEndIsToldOnceAsTheLastChapterFinishesOrASkipComesAndNotAtALaterStart) {
    // Counts the closing log line, so a repeat shows as 2 and a missing one as 0.
    const auto told = [](const Game& game) { return std::ranges::count(game.logged, "the tutorial is over"); };
    for (const bool skipped : {false, true}) {
        Game game;
        Driver driver(game);
        driver.setChapter(std::make_unique<Chapter>(LastChapter, std::vector<Step>{{.target = "map"}}));
        driver.setStep(LastChapter);
        driver.start();
        game.ready("map");
        driver.tick();
        EXPECT_EQ(told(game), 0) << skipped;
        if (skipped) {
            driver.skip();
        } else {
            // Without a skip, the end is told on the tick after the last tap, once the driver sees
            // the chapter finished.
            driver.take();
            driver.tick();
        }
        EXPECT_FALSE(driver.running()) << skipped;
        EXPECT_EQ(told(game), 1) << skipped;
        // The next login starts a run at the end, which runs no chapter and tells nothing new.
        driver.start();
        driver.skip();
        EXPECT_EQ(told(game), 1) << skipped;
    }
}

TEST(SkipGestureTest, AHoldOfThreeSecondsAndTenTapsWithinThreeMore) {
    // Plays one hold and then ten taps, and tells whether any touch completed the gesture. Times
    // are whole seconds.
    const auto play = [](SkipGesture& gesture, int64_t hold, int64_t tapsTake, float x = 10, float y = 530) {
        bool done = false;
        int64_t clock = 100;
        done |= gesture.touch(SkipGesture::Began, x, y, 540, clock);
        clock += hold;
        done |= gesture.touch(SkipGesture::Ended, x, y, 540, clock);
        for (int tap = 0; tap < 10; ++tap) {
            // Spreads the taps so that the tenth falls exactly tapsTake seconds after the hold
            // ends. With 3, integer division puts taps 1 to 3 at 0, 4 to 6 at 1, 7 to 9 at 2 and
            // the tenth at 3.
            const int64_t at = clock + tapsTake * (tap + 1) / 10;
            done |= gesture.touch(SkipGesture::Began, x, y, 540, at);
            done |= gesture.touch(SkipGesture::Ended, x, y, 540, at);
        }
        return done;
    };
    // The rows sit on both sides of each limit. A hold of 3 passes and 2 fails; taps within 3 pass
    // and 4 fails. With a height of 540, the corner reaches to x 200 and down to y 340, so 201 and
    // 339 fall outside.
    for (const auto& [hold, tapsTake, x, y, done] : {std::tuple{3, 3, 10.f, 530.f, true},
                                                     {5, 2, 200.f, 340.f, true},
                                                     {2, 3, 10.f, 530.f, false},
                                                     {3, 4, 10.f, 530.f, false},
                                                     {3, 3, 201.f, 530.f, false},
                                                     {3, 3, 10.f, 339.f, false}}) {
        SkipGesture gesture;
        EXPECT_EQ(play(gesture, hold, tapsTake, x, y), done) << hold << " " << tapsTake << " " << x << " " << y;
    }
}

TEST(SkipGestureTest, TouchesOutsideTheCornerDoNotBreakACountAndACancelledOneGoesOnCounting) {
    SkipGesture gesture;
    gesture.touch(SkipGesture::Began, 10, 530, 540, 0);
    // This touch begins outside the corner in the middle of the hold. It must be ignored, so that
    // the hold still runs from 0 to 3.
    gesture.touch(SkipGesture::Began, 500, 300, 540, 1);
    gesture.touch(SkipGesture::Ended, 10, 530, 540, 3);
    bool done = false;
    for (int tap = 0; tap < 10; ++tap) {
        // Each round overwrites the result, so the check after the loop holds only if the tenth
        // tap itself completes the gesture.
        done = gesture.touch(SkipGesture::Began, 10, 530, 540, 4);
        // The call stands before the `||` so that it is made in any case; the other way round, a
        // true `done` would keep the touch from reaching the gesture.
        done = gesture.touch(SkipGesture::Ended, 10, 530, 540, 4) || done;
    }
    EXPECT_TRUE(done);
    // An eleventh tap does not complete the gesture again: its two touches push the start and end
    // of the hold out of what the gesture remembers.
    EXPECT_FALSE(gesture.touch(SkipGesture::Began, 10, 530, 540, 4));
    EXPECT_FALSE(gesture.touch(SkipGesture::Ended, 10, 530, 540, 4)) << "the oldest two went: the hold is no more";
}

} // namespace
} // namespace velmora::guide
