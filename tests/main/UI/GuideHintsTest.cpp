// The fingers that the tutorial offers between its chapters: the main city's on its battle button, which stands once
// the button rests whatever passed before, and the battle's, which go as soon as a chapter is engaged.

#include "main/Guide/GuideHints.h"
#include "main/Guide/GuideScreens.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Battle/UIBattlePVE.h"
#include "main/UI/City/UIBottomList.h"
#include "main/UI/City/UIMaincity.h"
#include "main/Utility/Animation.h"
#include "protocol/messages/Stages.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

class GuideHints : public test::ScreenRun {
protected:
    void SetUp() override {
        engine::director().setFrameSize({960, 540});
        logIn();
        guide::clearBattleHints();
        guide::takeDownMainUIHint();
    }

    /// Frames of the game with the tutorial's check after each, as the driver runs it.
    void frames(int count, bool engaged = false) {
        for (int k = 0; k < count; ++k) {
            run(1.0 / 30);
            guide::checkMainUI(engaged);
        }
    }

    /// The fingers that stand within a node.
    static int fingersIn(engine::Node& root) {
        int count = 0;
        root.forEach([&count](engine::Node& node) {
            const auto* effect = dynamic_cast<const Animation*>(&node);
            if (effect && effect->fileName().find("T_u_xs_xinshoudianji") != std::string::npos) ++count;
        });
        return count;
    }

    static engine::Widget& battleButton() {
        engine::Widget* button = guide::targetOf(UIType_MaincityUI, "_enterBattleButton").get();
        if (!button) throw engine::Error("the city has no battle button");
        return *button;
    }
};

TEST_F(GuideHints, TheCityPointsAtItsBattleOnceTheStageChapterComes) {
    GetPlayer()._MaxLevel = 7;
    struct Case {
        const char* what;
        int before;       ///< the progress while the city slides in
        bool engagedThen; ///< a chapter is engaged while it slides in
    };
    for (const Case& c : {Case{"a push of the stage chapter's progress", 12, false},
                          Case{"a chapter that was engaged as the city came", 13, true},
                          Case{"the stage chapter from the start", 13, false}}) {
        SCOPED_TRACE(c.what);
        session().gGuideStep = c.before;
        OpenUI(UIType_MaincityUI);
        OpenUI(UIType_BottomList, {});
        frames(60, c.engagedThen);
        EXPECT_EQ(fingersIn(battleButton()), c.before == 13 && !c.engagedThen ? 1 : 0);
        session().gGuideStep = 13;
        frames(2);
        EXPECT_EQ(fingersIn(battleButton()), 1);
        // An engaged chapter takes it down; it comes back once nothing of a chapter is on the city.
        frames(1, true);
        EXPECT_EQ(fingersIn(battleButton()), 0);
        frames(2);
        EXPECT_EQ(fingersIn(battleButton()), 1);
        guide::takeDownMainUIHint();
        CloseUI(UIType_BottomList, Closing::AtOnce);
        CloseUI(UIType_MaincityUI, Closing::AtOnce);
        settle();
    }

    // Past the stage that the chapter waits for, no finger.
    session().gGuideStep = 15;
    GetPlayer()._MaxLevel = 8;
    OpenUI(UIType_MaincityUI);
    OpenUI(UIType_BottomList, {});
    frames(60);
    EXPECT_EQ(fingersIn(battleButton()), 0);
}

TEST_F(GuideHints, TheBattleFingersGoOnceAChapterIsEngaged) {
    server().command("set demo stages 6");
    runUntil([] { return GetPlayer()._MaxLevel == 7; });
    ask<msg::Stage>({1007});
    OpenUI(UIType_BattleUI, {7});
    auto* battle = guide::guideScreen<guide::BattleGuide>(UIType_BattleUI);
    ASSERT_TRUE(battle);
    runUntil([&] { return battle->battleStart(); });
    // Its opening line holds the battle, its rounds with it; once the line is read and the controls are in place, the
    // stage that teaches the slots points at one while no chapter is engaged.
    tap("Panel_1");
    run(3);
    engine::Node& screen = *guide::screenInstance(UIType_BattleUI);
    ASSERT_GE(fingersIn(screen), 1);
    guide::checkMainUI(true);
    EXPECT_EQ(fingersIn(screen), 0);
}

} // namespace
} // namespace velmora
