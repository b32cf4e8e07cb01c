/*
 * Steps the scheduler by hand at thirty frames a second and counts the calls it makes, to pin down
 * on which frame each comes and when it is dropped.
 */
#include "engine/base/Scheduler.h"

#include "tests/support/FreshRun.h"

namespace velmora::engine {
namespace {

class SchedulerTest : public test::FreshRun {
protected:
    void frames(int count) {
        while (count--)
            scheduler().update(1.0 / 30);
    }

    Scope owner;
    int calls = 0;
};

TEST_F(SchedulerTest, DelayEndsOnItsExactFrame) {
    // 0.3 s is nine frames, though 0.3f is slightly more than 0.3: the ninth frame must still fire
    // it.
    scheduler().after(0.3f, owner, [&] { ++calls; });
    frames(8);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, IntervalDoesNotDriftAndCancelsItself) {
    // An interval of a frame and a half: 30 frames hold 20 calls, so the intervals are not rounded
    // up to whole frames.
    TimerHandle timer = scheduler().every(0.05, owner, [&] {
        if (++calls == 25) timer.cancel();
    });
    frames(30);
    EXPECT_EQ(calls, 20);
    frames(30);
    EXPECT_EQ(calls, 25);
}

TEST_F(SchedulerTest, CallEndsWithItsOwnerEvenInTheFrameItIsDue) {
    scheduler().nextFrame(owner, [&] { owner.reset(); });
    scheduler().nextFrame(owner, [&] { ++calls; });
    frames(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(SchedulerTest, FailingCallIsReportedAndTheRestRun) {
    scheduler().nextFrame(owner, [] { throw Error("no such row"); });
    // A call queued from within a call waits for the next frame, hence 0 after the first and 1
    // after the second.
    scheduler().nextFrame(owner, [&] { scheduler().nextFrame(owner, [&] { ++calls; }); });
    frames(1);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(takeFailures(), testing::ElementsAre("no such row"));
}

} // namespace
} // namespace velmora::engine
