/*
 * Sends system messages as game events and watches the scene for the animation that a lord's fall
 * should start. The tests tell by the first id of the message which clip must play, then step the
 * clock to check its place, speed and length. Finding the effect by its file name among the
 * scene's children also shows when it has been removed.
 */
#include "main/UI/Toolkit/LordDeath.h"
#include "main/ServerData/ModelEvents.h"
#include "main/Utility/Animation.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

class LordDeath : public test::ScreenRun {
protected:
    static void systemMessage(std::vector<int32_t> ids) {
        BroadcastRecord record;
        record.guid = 24;
        record.ids = std::move(ids);
        DispatchEvent(GameEvent_SystemMessage, record);
    }

    /// The lords' falls now in the scene.
    static std::vector<Animation*> falls() {
        // Only direct children of the scene are searched, so an effect attached deeper would not
        // be counted.
        std::vector<Animation*> found;
        for (const auto& child : engine::director().scene().children())
            if (auto* effect = dynamic_cast<Animation*>(child.get());
                effect && effect->fileName().find("T_gz_zhugongjisha") != std::string::npos)
                found.push_back(effect);
        return found;
    }
};

TEST_F(LordDeath, EachLordPlaysHisOwnFallInTheMiddleAtHalfSpeedAndItGoes) {
    const engine::Size window = engine::director().visibleSize();
    for (const int32_t lord : {30, 31, 32}) {
        // The first id picks the clip: 30 plays animation0, 31 animation1 and 32 animation2. The 7
        // after it must make no difference.
        systemMessage({lord, 7});
        run(0);
        const auto playing = falls();
        ASSERT_EQ(playing.size(), 1u) << lord;
        Animation& fall = *playing.front();
        EXPECT_EQ(fall.position(), engine::Vec2(window.width / 2, window.height / 2)) << lord;

        const auto clip = fall.getAnimationInfo(fmt::format("animation{}", lord - 30));
        ASSERT_TRUE(clip) << lord;
        EXPECT_EQ(fall.getStartFrame(), clip->startIndex) << lord;
        EXPECT_EQ(fall.getEndFrame(), clip->endIndex) << lord;

        // Half way through its length at full speed, half speed has played a quarter of the clip.
        const double length = clip->seconds();
        run(length / 2);
        const int quarter = clip->startIndex + (clip->endIndex - clip->startIndex) / 4;
        EXPECT_NEAR(fall.getCurrentFrame(), quarter, 3) << lord;
        // At half speed the clip lasts two of its lengths. 0.5 + 1.4 = 1.9 lengths is just before
        // the end, and the next 0.2 brings it to 2.1, just after.
        run(length * 1.4);
        EXPECT_EQ(falls().size(), 1u) << lord << " ended before its time";
        run(length * 0.2);
        EXPECT_TRUE(falls().empty()) << lord << " stays after its end";
    }
}

TEST_F(LordDeath, AnyOtherMessagePlaysNothing) {
    // No ids at all, the neighbours on both sides of 30 to 32, zero, a negative, and a lord's id
    // that stands second, where it must not be looked at.
    for (const auto& ids : std::vector<std::vector<int32_t>>{{}, {29}, {33}, {0}, {-30}, {5444, 31}}) {
        systemMessage(ids);
        run(0);
        // An empty list has no front to read, so -1 stands for it in the failure message.
        EXPECT_TRUE(falls().empty()) << (ids.empty() ? -1 : ids.front());
    }
}

} // namespace
} // namespace velmora
