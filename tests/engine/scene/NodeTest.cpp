/*
 * Drives nodes through their actions with a director whose clock moves only when a test calls step
 * or advance, then checks the exact state they end in. The cases cover coordinates and drawing
 * order, how long actions live when nodes are removed, detached or paused, and the order of work
 * inside one frame. Failures thrown inside callbacks do not reach the test; they are gathered and
 * read back through takeFailures.
 */
#include "tests/engine/EngineTest.h"

namespace velmora::test {
namespace {

using NodeTest = EngineTest;
using testing::ElementsAre;

TEST_F(NodeTest, ConvertsThroughAnchorMirrorAndRotation) {
    Node& parent = scene().add();
    parent.setPosition({100, 50});
    parent.setScale({-2, 2});
    Node& child = parent.add();
    child.setSize({20, 10});
    child.setAnchor(anchor::Center);
    child.setPosition({10, 10});
    child.setRotation(90);

    // The lower-left corner is (-10, -5) from the anchor; a clockwise quarter turn takes that to (-5, 10).
    const Vec2 corner = child.toWorld({});
    // From (-5, 10), the child's position gives (5, 20), the parent's mirrored scale (-10, 40) and
    // the parent's position (90, 90). The order matters: adding a position before its scale or
    // rotation would land elsewhere.
    EXPECT_NEAR(corner.x, 90, 1e-3);
    EXPECT_NEAR(corner.y, 90, 1e-3);
    EXPECT_NEAR(child.toLocal(corner).length(), 0, 1e-3);
}

TEST_F(NodeTest, EqualZOrdersKeepTheOrderOfAdding) {
    Node &first = scene().add(), &second = scene().add(), &third = scene().add();
    first.setZOrder(1);
    third.setZOrder(-1);
    EXPECT_THAT(scene().childrenInDrawOrder(), ElementsAre(&third, &second, &first));
    // Now first ties with second at 0 and must go back ahead of it, because it was added earlier.
    // Sorting the last drawn order stably would wrongly leave second in front.
    first.setZOrder(0);
    EXPECT_THAT(scene().childrenInDrawOrder(), ElementsAre(&third, &first, &second));
}

TEST_F(NodeTest, RemovedInsideItsOwnActionItEndsEverythingBelowIt) {
    Node& parent = scene().add();
    Node& child = parent.add();
    const Handle<> handle = child;
    std::vector<std::string> calls;
    child.run(act::sequence(act::call([&] {
                                // Removing the parent takes the child along while the child's own
                                // action is still running. The node must therefore outlive this
                                // callback, although its handle is already empty once the tick is
                                // over.
                                parent.remove();
                                child.setName("still safe to touch");
                                calls.push_back("removed");
                            }),
                            act::call([&] { calls.push_back("rest of the sequence"); })));
    child.after(0, [&] { calls.push_back("second action"); });
    // The child is the timer's owner, so the removal also has to cancel work held by the
    // scheduler, not just the node's actions.
    scheduler().after(0.1, child, [&] { calls.push_back("timer"); });

    director().advance(1);
    EXPECT_THAT(calls, ElementsAre("removed"));
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->setVisible(true), Error);
}

TEST_F(NodeTest, ADetachedNodeKeepsItsActionsUntilItReturns) {
    Node& node = scene().add();
    std::string hooks;
    // The node is already in the scene when the hooks are set, so its first entry leaves no trace
    // and the record starts with the exit.
    node.onEnter([&] { hooks += "enter "; });
    node.onExit([&] { hooks += "exit "; });
    node.run(act::moveTo(1, {300, 0}));
    director().advance(0.5);
    // Half of the one-second move is done, so x is 150. The detached node is owned by kept, and
    // the five seconds that follow must not count towards the move; the remaining half second runs
    // after addChild.
    auto kept = node.detach();
    director().advance(5);
    EXPECT_NEAR(node.x(), 150, 0.01);

    scene().addChild(std::move(kept));
    director().advance(0.5);
    EXPECT_EQ(node.x(), 300);
    EXPECT_EQ(hooks, "exit enter ");
}

TEST_F(NodeTest, MovesEndExactlyOnTheirTargetWhateverTheEasing) {
    for (const Ease curve : {ease::linear, ease::sineOut, ease::expoIn, ease::expoOut, ease::rateIn(2),
                             ease::rateOut(2), ease::rateInOut(3), ease::backOut}) {
        Node& node = scene().add();
        // These starting values don't divide evenly in floating point, so adding a full delta to
        // the start could miss the target by a rounding error. The comparisons below are exact,
        // which requires the last step to set the target itself, even for a curve such as backOut
        // that overshoots on its way.
        node.setPosition({0.1, 1234.567});
        node.run(act::moveTo(0.37f, {874.5, 0.3}, curve));
        node.run(act::rotateTo(0.37f, -93.25f, curve));
        node.run(act::tintTo(0.37f, Color{12, 200, 77}, curve));
        director().advance(0.4);
        EXPECT_EQ(node.position(), Vec2(874.5, 0.3));
        EXPECT_EQ(node.rotation(), -93.25f);
        EXPECT_EQ(node.tint(), (Color{12, 200, 77}));
        EXPECT_FALSE(node.hasActions());
    }
}

TEST_F(NodeTest, CombinedActionsCarryOverTheRestOfATick) {
    Node& node = scene().add();
    bool done = false;
    // Each round lasts as long as its longer part, 0.05 s, so ten rounds take 0.5 s, or 15 ticks
    // of 1/30 s. If every round started on a fresh tick it would need two, 20 in all. The move
    // must also add up to exactly 10.
    node.run(act::sequence(act::repeat(10, act::parallel(act::moveBy(0.05f, {1, 0}), act::delay(0.02f))),
                           act::call([&] { done = true; })));
    director().advance(14 / 30.0);
    EXPECT_FALSE(done);
    director().step();
    EXPECT_TRUE(done);
    EXPECT_EQ(node.x(), 10);
}

TEST_F(NodeTest, AFailingCallIsReportedAndAnEndlessInstantActionDoesNotHang) {
    int rounds = 0;
    // Neither call takes any time, so a tick could never be used up by repeating them. One step
    // therefore runs a single round, and the throwing first call doesn't keep the second from
    // running.
    scene().run(act::forever(act::sequence(act::call([] { scene().get("_missing"); }), act::call([&] { ++rounds; }))));
    director().step();
    EXPECT_EQ(rounds, 1);
    EXPECT_THAT(takeFailures(), ElementsAre(testing::HasSubstr("_missing")));
}

TEST_F(NodeTest, PausingAllResumesOnlyWhatItPaused) {
    Node &running = scene().add(), &pausedBefore = scene().add(), &startedLater = scene().add();
    running.run(act::moveTo(1, {30, 0}));
    pausedBefore.run(act::moveTo(1, {30, 0}));
    pausedBefore.setPaused(true);

    // The result remembers just what this call paused. A node paused earlier is not in it and
    // stays still after resumeActions, while an action started after the call runs normally.
    const auto paused = pauseAllActions();
    startedLater.run(act::moveTo(1, {30, 0}));
    director().advance(1);
    EXPECT_EQ(running.x(), 0);
    EXPECT_EQ(startedLater.x(), 30);

    resumeActions(paused);
    director().advance(1);
    EXPECT_EQ(running.x(), 30);
    EXPECT_EQ(pausedBefore.x(), 0);
}

/// A call asked for late in the frame from the action of a node that the animator steps first sees what the actions of
/// those it steps after, and the timers before them, did in that frame, and a stack that it changes lines up again
/// before the frame is drawn.
TEST_F(NodeTest, ALateCallRunsOnceAfterTheActionsOfItsFrameAndBeforeTheNodesSettle) {
    Node &asker = scene().add(), &mover = scene().add();
    auto& row = scene().add<Stack>(Stack::row(0));
    row.add().setSize({10, 10});
    Node& hidden = row.add();
    hidden.setSize({10, 10});
    hidden.setVisible(false);
    // Settles the row once with the hidden child left out, so the later width of 20 can come only
    // from the late call.
    director().step();
    ASSERT_EQ(row.size().width, 10);

    std::vector<std::string> calls;
    const auto late = [&](std::string name) {
        // The name is copied because the parameter is gone by the time the call runs; the rest are
        // locals that outlast the steps.
        lateInFrame(asker, [&, name] {
            calls.push_back(fmt::format("{} at {}", name, mover.x()));
            hidden.setVisible(true);
        });
    };
    asker.after(0, [&] {
        late("from an action");
        late("again");
    });
    scheduler().nextFrame(asker, [&] { late("from a timer"); });
    // The move fills exactly one tick. A late call that ran straight from the asker's action would
    // still see x at 0, not 5.
    mover.run(act::moveBy(Director::TickSeconds, {5, 0}));
    director().step();
    EXPECT_THAT(calls, ElementsAre("from a timer at 5", "from an action at 5", "again at 5"));
    EXPECT_EQ(row.size().width, 20) << "lined up in the same frame";
    director().advance(1);
    EXPECT_EQ(calls.size(), 3u);
}

/// One asked between two frames, or from inside another such call, runs late in the next frame; none runs once its
/// owner has gone, and one that fails is reported while the rest run. Each knows that it runs late, as nothing else
/// does, after one that failed too.
TEST_F(NodeTest, ALateCallAskedOutsideTheFramesActionsRunsLateInTheNext) {
    Scope owner, gone;
    std::vector<std::string> calls;
    const auto note = [&](std::string_view call) {
        calls.push_back(fmt::format("{}{}", call, runningLateInFrame() ? "" : " not knowing it runs late"));
    };
    lateInFrame(owner, [&] {
        note("asked between frames");
        lateInFrame(owner, [&] { note("asked late"); });
    });
    lateInFrame(gone, [&] { calls.push_back("its owner gone"); });
    lateInFrame(owner, [] { throw Error("no such node"); });
    // The call is already queued here, so ownership has to be checked when it runs, not just when
    // it is asked for.
    gone.reset();
    EXPECT_THAT(calls, testing::IsEmpty());
    director().step();
    EXPECT_THAT(calls, ElementsAre("asked between frames"));
    EXPECT_THAT(takeFailures(), ElementsAre("no such node"));
    EXPECT_FALSE(runningLateInFrame());
    scene().add().after(0, [&] { note("an action"); });
    director().step();
    // The action comes first because the call queued during the previous frame waits for the late
    // part of this one.
    EXPECT_THAT(calls, ElementsAre("asked between frames", "an action not knowing it runs late", "asked late"));
    director().advance(1);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(NodeTest, ParallaxLayersFollowAtTheirRatio) {
    auto& parallax = scene().add<Parallax>();
    Node& far = parallax.add();
    parallax.follow(far, {0.25, 1}, {10, 0});
    parallax.run(act::moveTo(0.1f, {-400, 0}));
    // A quarter of -400 is -100, and the offset of 10 makes it -90 in world space, not relative to
    // the moved parent.
    director().advance(0.1);
    EXPECT_EQ(far.worldPosition(), Vec2(-90, 0));
}

} // namespace
} // namespace velmora::test
