/*
 * Checks how the stored guide step of a new lord moves, through his own reports and through
 * console commands, and what his client hears about it. Reports can only keep the step or raise
 * it, up to 23, while the console can also lower it. The helpers read the stored state directly
 * from the world, so a test can compare it with the reply and with the order of the pushed values.
 */
#include "protocol/messages/Player.h"
#include "protocol/messages/Stages.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr int32_t GiftItem = 20016;

class GuideTest : public test::ServerRun {
protected:
    int32_t report(int32_t step) { return lord.ask<msg::Guide>({step}).result; }

    LordState state() {
        // The Lord exists only inside the transaction, so its state is copied out to outlive it.
        LordState state;
        world().transact([&] { state = Lord({world(), lord.uid()}).state(); });
        return state;
    }

    int64_t gifts() {
        int64_t count = 0;
        world().transact([&] { count = Lord({world(), lord.uid()}).count(GiftItem); });
        return count;
    }

    /// The value codes pushed since the last request, in order, with the reply's place marked by -1.
    std::vector<std::pair<int32_t, int32_t>> pushedValuesThenReply() {
        std::vector<std::pair<int32_t, int32_t>> seen;
        for (const auto& frame : lord.frames()) {
            // A reply has the same frame id as its request. Only the two requests whose order is
            // tested here are marked.
            if (frame.id == msg::Guide::id || frame.id == msg::StageEnd::id) seen.emplace_back(-1, 0);
            if (frame.id != msg::ValueNotify::id) continue;
            for (const auto& [type, value] : protocol::decode<msg::ValueNotify>(frame.body).entries)
                seen.emplace_back(type, value);
        }
        return seen;
    }

    test::Visitor lord = registerLord("novice");
};

TEST_F(GuideTest, ProgressOnlyGoesForwardAndEveryReportRefusedOrNotHearsTheStoredStepFirst) {
    world().runCommand("set novice guide 3");
    using Seen = std::vector<std::pair<int32_t, int32_t>>;
    // The rows run in order on one lord, and each starts from the step the row before left stored.
    // From 5, a report of 4 is refused as a step back and 24 as past the end, but 23 is accepted,
    // so steps may be skipped.
    const struct {
        int32_t step;
        int32_t result;
        int32_t stored;
        Seen seen;
    } cases[] = {
        {5, Success, 5, Seen{{G_VALUE_GUIDE, 5}, {-1, 0}}},
        {5, Success, 5, Seen{{G_VALUE_GUIDE, 5}, {-1, 0}}}, // a repeat is answered like a step forward
        {4, GX_EPARAM, 5, Seen{{G_VALUE_GUIDE, 5}, {-1, 0}}},
        {-1, GX_EPARAM, 5, Seen{{G_VALUE_GUIDE, 5}, {-1, 0}}},
        {24, GX_EPARAM, 5, Seen{{G_VALUE_GUIDE, 5}, {-1, 0}}},
        {INT32_MIN, GX_EPARAM, 5, Seen{{G_VALUE_GUIDE, 5}, {-1, 0}}},
        {INT32_MAX, GX_EPARAM, 5, Seen{{G_VALUE_GUIDE, 5}, {-1, 0}}},
        {23, Success, 23, Seen{{G_VALUE_GUIDE, 23}, {-1, 0}}},
        {22, GX_EPARAM, 23, Seen{{G_VALUE_GUIDE, 23}, {-1, 0}}},
        {23, Success, 23, Seen{{G_VALUE_GUIDE, 23}, {-1, 0}}},
    };
    for (const auto& [step, result, stored, seen] : cases) {
        EXPECT_EQ(report(step), result) << step;
        EXPECT_EQ(pushedValuesThenReply(), seen) << step;
        EXPECT_EQ(state().value(G_VALUE_GUIDE), stored) << step;
    }
}

TEST_F(GuideTest, TheConsolePutsALordAtAnyStepAndHisClientHearsItEvenUnchanged) {
    size_t heard = lord.frames().size();
    // Goes back from 13 to 4, repeats 4 and drops to 0, none of which but the repeat a report
    // could do. Each command must add exactly one frame, even when the step stays the same.
    for (const int32_t step : {13, 4, 4, 0, 23}) {
        world().runCommand(fmt::format("guide novice {}", step));
        const auto& frames = lord.frames();
        ASSERT_EQ(frames.size(), heard + 1) << step;
        const auto pushed = protocol::decode<msg::ValueNotify>(frames.back().body).entries;
        ASSERT_EQ(pushed.size(), 1u) << step;
        EXPECT_EQ(std::pair(pushed[0].type, pushed[0].value), std::pair(G_VALUE_GUIDE, step));
        heard = frames.size();
        EXPECT_EQ(state().value(G_VALUE_GUIDE), step);
    }
    // Past the last step, below zero, without a step, and for an unknown lord: each throws and
    // leaves the stored 23 alone.
    for (const char* wrong : {"guide novice 24", "guide novice -1", "guide novice", "guide nobody 3"})
        EXPECT_THROW(world().runCommand(wrong), engine::Error) << wrong;
    EXPECT_EQ(state().value(G_VALUE_GUIDE), 23);
}

TEST_F(GuideTest, AMalformedReportIsRefused) {
    world().runCommand("set novice guide 3");
    // Sent as raw bytes because ask would encode a proper request. Step 5 would be a valid move
    // from 3, so the unchanged 3 shows that the short body was not taken as a step. The refusal
    // still arrives as an ordinary reply.
    lord.send(protocol::PacketFrame{msg::Guide::id, "\x05"}.bytes());
    EXPECT_EQ(protocol::decode<msg::Guide::Reply>(lord.frames().back().body).result, GX_EPARAM);
    EXPECT_EQ(state().value(G_VALUE_GUIDE), 3);
}

TEST_F(GuideTest, TheGiftOfTheTwelfthChapterComesOnceWhateverTheStepDoes) {
    world().runCommand("set novice guide 10");
    EXPECT_EQ(report(11), Success);
    EXPECT_EQ(gifts(), 0);
    EXPECT_EQ(report(12), Success);
    EXPECT_EQ(gifts(), 1);
    EXPECT_EQ(report(12), Success);
    // Putting the step back to 11 lets the lord reach 12 a second time by a real step forward. The
    // count stays at 1, so the gift does not depend on the stored step alone.
    world().runCommand("set novice guide 11");
    EXPECT_EQ(report(12), Success);
    EXPECT_EQ(report(13), Success);
    EXPECT_EQ(gifts(), 1);
}

TEST_F(GuideTest, AStageWonPastTheTutorialPushesTheStageAndThenTheStep) {
    // 23 is the last step, so the guide value expected after the win can't come from any further
    // progress.
    world().runCommand("set novice guide 23");
    world().runCommand("set novice energy 50");
    ASSERT_EQ(lord.ask<msg::Stage>({1001}).result, Success);
    lord.ask<msg::StageEnd>({.won = true});
    std::vector<int32_t> order;
    for (const auto& [type, value] : pushedValuesThenReply())
        if (type == G_VALUE_STAGE || type == G_VALUE_GUIDE || type == -1) order.push_back(type);
    EXPECT_EQ(order, (std::vector<int32_t>{G_VALUE_STAGE, G_VALUE_GUIDE, -1}));
}

} // namespace
} // namespace velmora::server
