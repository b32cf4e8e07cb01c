/*
 * Drives a single chapter tick by tick, without the driver that normally polls it, and checks how
 * it moves between waiting, showing a step and going on. Each tick hands the chapter the state of
 * the current step's control and the shared set of spent delays, and gets back a progress kind
 * with a number. Steps are numbered from 1. Hooks count their calls in the fixture, so a test can
 * tell a step that stayed up from one that was shown again.
 */
#include "main/Guide/GuideChapter.h"

#include <gtest/gtest.h>

#include <map>

namespace velmora::guide {
namespace {

GuideStepRecord row(int type, double delaySeconds = 0) {
    GuideStepRecord record;
    record.type = type;
    record.delaytime = delaySeconds;
    return record;
}

/// A chapter of three rows: a dialog, a pointer at "save" that reports when shown, and a dialog that sends the chapter
/// back to its start when taken.
class ChapterTest : public testing::Test {
protected:
    // The hooks reach the fixture through `this`, and the last one calls the chapter that is being
    // built here, which works because it runs only when its step is taken.
    ChapterTest()
        : chapter(7,
                  {{.condition = [this] { return ++polls > 1; }},
                   {.target = "save", .shown = [this] { ++shown; }},
                   {.effect = [this] { chapter.reset(); }}},
                  {row(2), row(1, 0.5), row(2)}) {}

    // A name that no test has set yields a default state, which does not count as ready.
    Progress tick() {
        return chapter.updateGuide([this](const Step& step) { return controls[step.target]; }, spent);
    }

    std::map<std::string, TargetState> controls;
    SpentDelays spent;
    int polls = 0;
    int shown = 0;
    Chapter chapter;
};

TEST_F(ChapterTest, ARowIsShownUntilTakenAndItsConditionIsNotAskedAgainMeanwhile) {
    // The condition counts its own calls: the first makes polls 1 and fails, the second makes it 2
    // and holds. A third call would show up in the count below.
    EXPECT_EQ(tick(), (Progress{Progress::Trigger, 1}));
    EXPECT_EQ(tick(), (Progress{Progress::Engaged, 1}));
    EXPECT_TRUE(chapter.onScreen()) << "a row without a target waits to be taken";
    ASSERT_NE(chapter.row(), nullptr);
    EXPECT_EQ(chapter.row()->type, 2);
    EXPECT_EQ(tick(), (Progress{Progress::Engaged, 1}));
    EXPECT_EQ(polls, 2) << "once shown, a step stays though its condition held only once";
    chapter.nextGuide();
    EXPECT_EQ(chapter.step(), 2);
}

TEST_F(ChapterTest, TheRowsDelayIsSpentOnceAndTheShownHookRunsEachTimeTheStepGoesUp) {
    chapter.goTo(2);
    controls["save"] = {true, true, true};
    // The tick that shows the step ends the loop uncounted, hence one less than the full delay.
    int held = 0;
    while (tick() == Progress{Progress::Engaged, 2} && !chapter.onScreen())
        ++held;
    EXPECT_EQ(held, TicksPerSecond / 2 - 1) << "half a second of the row's delay, counted in ticks";
    EXPECT_EQ(shown, 1);

    controls["save"].reachable = false;
    tick();
    EXPECT_FALSE(chapter.onScreen());
    controls["save"].reachable = true;
    tick();
    EXPECT_TRUE(chapter.onScreen()) << "no second delay";
    EXPECT_EQ(shown, 2);
}

TEST_F(ChapterTest, AFingerWhoseTargetMovedGoesDownAndComesBackOnceTheTargetKeepsStill) {
    chapter.goTo(2);
    // Marks the delay of chapter 7, step 2 as spent, so the first tick shows the step.
    spent.insert({7, 2});
    TargetState& save = controls["save"];
    save = {true, true, true, {300, 200}};
    tick();
    ASSERT_TRUE(chapter.onScreen());
    save.centre = {300.3f, 200};
    EXPECT_EQ(tick(), (Progress{Progress::Engaged, 2})) << "a fraction of a pixel is no move";

    // The pop-in of its screen carries it away: each tick it stands elsewhere is a wait, bounded as any other.
    for (const engine::Vec2 at : {engine::Vec2{340, 220}, engine::Vec2{380, 240}, engine::Vec2{420, 260}}) {
        save.centre = at;
        EXPECT_EQ(tick(), (Progress{Progress::Waiting, 2}));
        EXPECT_FALSE(chapter.onScreen());
    }
    // The target stands where the previous tick saw it, at 420, 260, so one tick without movement
    // is enough.
    EXPECT_EQ(tick(), (Progress{Progress::Engaged, 2})) << "at rest again";
    EXPECT_TRUE(chapter.onScreen());
    EXPECT_EQ(shown, 2);
}

TEST_F(ChapterTest, AnEffectThatMovesTheChapterIsNotFollowedByAStepForward) {
    chapter.goTo(3);
    tick();
    // The effect resets the chapter to step 1. Had the usual advance followed, the chapter would
    // now be at step 2.
    chapter.nextGuide();
    EXPECT_EQ(chapter.step(), 1);
    EXPECT_FALSE(chapter.onScreen());

    chapter.finish();
    // A finished chapter reports its own number, 7, where the other kinds carry the step.
    EXPECT_EQ(tick(), (Progress{Progress::Finished, 7}));
}

} // namespace
} // namespace velmora::guide
