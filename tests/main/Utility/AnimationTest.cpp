/*
 * Advances the director's clock by hand to check when timed nodes finish, call back and remove
 * themselves. Handles are used because they turn false once their node is gone, and one counter
 * tells how often the completion ran.
 */
#include "main/Utility/Animation.h"

#include "engine/Director.h"
#include "main/Utility/SizeTo.h"
#include "tests/support/FreshRun.h"

namespace velmora {
namespace {

using engine::director;

constexpr auto Effect = "csb/texiao/ui/T_u_pingmudianji.csb";

struct AnimationTest : test::FreshRun {
    engine::Node& scene = director().scene();
    int completions = 0;
    engine::Callback complete = [this] { ++completions; };
};

TEST_F(AnimationTest, RemovesItselfAfterTheClipsOwnLengthAtAnySpeed) {
    const engine::Handle animation = scene.add<Animation>(Effect);
    animation->setTimeSpeed(4);
    animation->palyAndRemove("animation0", complete);
    // At speed 4 the clip has long ended 0.1 seconds before its normal length, yet the node stays
    // until that length has passed.
    director().advance(animation->getAnimationInfo("animation0").value().seconds() - 0.1);
    EXPECT_TRUE(animation->isDone());
    director().advance(0.2);
    EXPECT_FALSE(animation);
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationTest, ACompletionEndsWithTheNodeAndAMissingClipHoldsNothingUp) {
    Animation::playAt(scene, Effect, "animation0", {.completion = complete}).remove();
    director().advance(2);
    EXPECT_EQ(completions, 0);

    // An unknown clip is reported by name and still completes on the next step, so whoever waits
    // for it goes on.
    Animation::playAt(scene, Effect, "absent", {.completion = complete});
    EXPECT_THAT(takeFailures(), testing::ElementsAre(testing::HasSubstr("absent")));
    director().step();
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationTest, SizeToResizesEvenlyAndOutlivesItsTarget) {
    auto& bar = scene.add();
    bar.setSize({100, 10});
    const engine::Handle tween = scene.add<SizeTo>(engine::Size{50, 10}, 0.2f);
    tween->actionFor(bar, complete);
    director().advance(0.1);
    EXPECT_NEAR(bar.size().width, 75, 0.01);
    // The target goes halfway through, at width 75 between 100 and 50; the tween still runs its
    // time and completes.
    bar.remove();
    director().advance(0.2);
    EXPECT_FALSE(tween);
    EXPECT_EQ(completions, 1);
}

} // namespace
} // namespace velmora
