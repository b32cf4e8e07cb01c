/*
 * Checks which drill replies raise the redraw event and for which unit. The fixture logs in and
 * records the ids it hears; the test asks the server for a level-up, a drill and a speed-up and
 * compares the list.
 */
#include "main/NetSystem/NetSystem.h"
#include "main/ServerData/ModelEvents.h"
#include "protocol/messages/Units.h"
#include "server/Server.h"
#include "tests/support/OnlineRun.h"

namespace velmora {
namespace {

/// The drill board redraws on its event whoever sent the request, a screen or not.
class DrillReplies : public test::OnlineRun {
protected:
    DrillReplies() {
        // Logging in first keeps the login's own pushes out of the record.
        logIn();
        AddEvent(GameEvent_UITrain_Update, _scope, [this](int32_t armyId) { _heard.push_back(armyId); });
    }

    engine::Scope _scope;
    std::vector<int32_t> _heard;
};

TEST_F(DrillReplies, AGrantedLevelUpOrSpeedUpRedrawsTheUnitTheValuePushNamed) {
    ASSERT_EQ(ask<msg::ExpUp>({5455, 1}).result, PacketState::Success);
    EXPECT_THAT(_heard, testing::ElementsAre(5455));

    _heard.clear();
    EXPECT_NE(ask<msg::ExpUp>({5455, 0}).result, PacketState::Success);
    EXPECT_NE(ask<msg::TrainCancel>({5447}).result, PacketState::Success) << "not in drill";
    EXPECT_THAT(_heard, testing::IsEmpty()) << "a refusal redraws nothing";

    ASSERT_EQ(ask<msg::Train>({{{5447, 1}}}).result, PacketState::Success);
    // Whatever the start of the drill raised is dropped, so the two entries below come from the
    // speed-up.
    _heard.clear();
    ASSERT_EQ(ask<msg::TrainCancel>({5447}).result, PacketState::Success);
    EXPECT_THAT(_heard, testing::Contains(5447)) << "the drill push, then the reply";
    EXPECT_GE(_heard.size(), 2u);
}

} // namespace
} // namespace velmora
