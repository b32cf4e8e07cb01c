#include "engine/TickPace.h"

#include <gtest/gtest.h>

namespace velmora::engine {
namespace {

using namespace std::chrono_literals;
using Time = TickPace::Time;

/// The frame loop on a clock of its own: each frame takes `draw` and each of its ticks `step` more, and the loop waits
/// for the next tick when a frame ends early.
class TickPaceTest : public testing::Test {
protected:
    struct Frame {
        std::chrono::nanoseconds draw, step = 0ns;
    };

    /// Plays frames until `seconds` of wall time have gone by; returns the ticks run.
    long play(std::chrono::duration<double> seconds, Frame frame) {
        const Time end = now + std::chrono::duration_cast<std::chrono::nanoseconds>(seconds);
        long ticks = 0;
        while (now < end) {
            const int due = pace.ticksFor(now);
            ticks += due;
            ++frames;
            mostInAFrame = std::max(mostInAFrame, due);
            now = std::max(now + frame.draw + due * frame.step, pace.due());
        }
        return ticks;
    }

    Time now{1h};
    TickPace pace{now};
    long frames = 0;
    int mostInAFrame = 0;
};

TEST_F(TickPaceTest, SteadyFramesKeepTheWallClockDownToTwoASecond) {
    for (const auto draw : {5ms, 40ms, 100ms, 300ms, 500ms}) {
        SCOPED_TRACE(testing::Message() << "a frame of " << draw.count() << " ms");
        now = Time{1h};
        pace = TickPace(now);
        play(1s, {draw});
        // The ten seconds end within the last frame, which runs the ticks due at its start.
        EXPECT_NEAR(play(10s, {draw}), 300, draw / TickPace::Tick + 1) << "ticks in 10 s of wall time";
    }
}

TEST_F(TickPaceTest, AStallIsNotRacedThroughButAHitchIsCaughtUp) {
    struct Case {
        std::chrono::milliseconds stall;
        long ticksAfter; ///< in the second after it
    };
    for (const auto [stall, ticksAfter] : {Case{800ms, 30 + 24}, Case{5s, 30}, Case{60s, 30}}) {
        SCOPED_TRACE(testing::Message() << "a stall of " << stall.count() << " ms");
        now = Time{1h};
        pace = TickPace(now);
        play(1s, {10ms});
        now += stall;
        EXPECT_NEAR(play(1s, {10ms}), ticksAfter, 4);
    }
}

TEST_F(TickPaceTest, StepsDearerThanATickDoNotSpiral) {
    // Each tick costs two of wall time, so no frame ever catches up: the frames still come, and run the most ticks.
    play(60s, {10ms, 2 * TickPace::Tick});
    EXPECT_LE(mostInAFrame, TickPace::MostTicksPerFrame);
    EXPECT_GE(frames, 60);
}

} // namespace
} // namespace velmora::engine
