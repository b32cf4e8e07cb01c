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
            const Time start = now;
            int due = 0;
            for (pace.frame(now); pace.tick(now); now += frame.step)
                ++due;
            ticks += due;
            ++frames;
            mostInAFrame = std::max(mostInAFrame, due);
            longestTicks = std::max(longestTicks, now - start);
            now = std::max(now + frame.draw, pace.due());
        }
        return ticks;
    }

    void restart() {
        now = Time{1h};
        pace = TickPace(now);
        frames = 0;
        mostInAFrame = 0;
        longestTicks = {};
    }

    Time now{1h};
    TickPace pace{now};
    long frames = 0;
    int mostInAFrame = 0;
    std::chrono::nanoseconds longestTicks{};
};

TEST_F(TickPaceTest, SteadyFramesKeepTheWallClockDownToTwoASecond) {
    for (const Frame frame :
         {Frame{5ms}, Frame{40ms}, Frame{100ms, 2ms}, Frame{300ms}, Frame{300ms, 10ms}, Frame{500ms}}) {
        SCOPED_TRACE(testing::Message() << "a frame of " << frame.draw.count() / 1'000'000 << " ms and ticks of "
                                        << frame.step.count() / 1'000'000 << " ms");
        restart();
        play(1s, frame);
        // The ten seconds end within the last frame, which runs the ticks due at its start.
        EXPECT_NEAR(play(10s, frame), 300, frame.draw / TickPace::Tick + 1) << "ticks in 10 s of wall time";
    }
}

TEST_F(TickPaceTest, AStallIsNotRacedThroughButAHitchIsCaughtUp) {
    struct Case {
        std::chrono::milliseconds stall;
        long ticksAfter; ///< in the second after it
    };
    for (const auto [stall, ticksAfter] : {Case{800ms, 30 + 24}, Case{5s, 30}, Case{60s, 30}}) {
        SCOPED_TRACE(testing::Message() << "a stall of " << stall.count() << " ms");
        restart();
        play(1s, {10ms});
        now += stall;
        EXPECT_NEAR(play(1s, {10ms}), ticksAfter, 4);
    }
}

TEST_F(TickPaceTest, TicksDearerThanTheirTimeDoNotSpiralAndLetTheFramesCome) {
    // Each tick takes two of wall time: the game cannot keep the clock, but runs as many ticks as the machine affords
    // while the frames still come some four times a second.
    const auto step = 2 * TickPace::Tick;
    const long ticks = play(60s, {10ms, step});
    EXPECT_GE(ticks, 60s * 9 / 10 / step);
    EXPECT_LE(longestTicks, TickPace::TickBudget + step);
    EXPECT_GE(frames, 60 * 3);
}

} // namespace
} // namespace velmora::engine
