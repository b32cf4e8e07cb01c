/*
 * Checks by rectangles that the mark of a free turn covers neither the order count nor the recruit
 * button. The recruit times are set before the screen opens, so that it finds them already past.
 */
#include "engine/base/Clock.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

struct UIRecruitTest : test::ScreenRun {
    UIRecruitTest() { logIn(); }
};

TEST_F(UIRecruitTest, TheMarkOfAFreeTurnLeavesTheCountOfOrdersReadable) {
    GetPlayer()._VIPLevel = 3;
    const auto past = int64_t(engine::wallClock().now()) - 60;
    for (int entry = 4; entry <= 6; ++entry)
        GetGlobalData()._RecruitTime[entry] = past;
    open(UIType_UIRecruit);
    for (const int grade : {2, 3}) {
        engine::Node& time = node(fmt::format("_time{}", grade));
        // The mark is taken as the only child of the time node, so this must hold before front()
        // is used.
        ASSERT_EQ(time.children().size(), 1u) << "grade " << grade << " has its mark";
        const engine::Rect mark = time.children().front()->worldBounds();
        EXPECT_FALSE(mark.intersects(node(fmt::format("_num{}", grade)).worldBounds())) << "grade " << grade;
        EXPECT_FALSE(mark.intersects(node(fmt::format("_recruitBtn{}", grade)).worldBounds())) << "grade " << grade;
    }
}

} // namespace
} // namespace velmora
