#include "tools/drive/WayBack.h"
#include "app/config/BuildSettings.h"
#include "engine/Engine.h"
#include "main/GameEvent/NetEvents.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Framework/UITip.h"
#include "main/UI/Framework/WaitingIndicator.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/UnitCard.h"
#include "protocol/PacketDefine.h"
#include "tests/support/PlayedRun.h"
#include "tools/drive/Target.h"

namespace velmora {
namespace {

using namespace engine;
using testing::HasSubstr;
using testing::ThrowsMessage;

class WayBackTest : public test::PlayedRun {
protected:
    void SetUp() override {
        start();
        play("include common/login-demo.journey");
    }

    /// Two buttons that take turns on a panel over the whole window: each leads to the other, and nowhere else.
    static void addCircle() {
        auto& panel = director().scene().addChild(warpTouchPanel(nullptr), layer::Tip);
        auto& circle = panel.addChild(layouts().build("circle", R"(<Layout size="960,540">
            <Button name="_east" pos="300,270" size="120,60"/><Button name="_west" pos="660,270" size="120,60"/>
            </Layout>)"));
        auto& east = circle.get<Button>("_east");
        auto& west = circle.get<Button>("_west");
        west.setVisible(false);
        const auto swap = [&east, &west](const Touch& touch) {
            if (touch.phase != TouchPhase::Ended) return;
            east.setVisible(!east.visible());
            west.setVisible(!west.visible());
        };
        east.setTouchHandler(swap);
        west.setTouchHandler(swap);
    }

    /// A question over the whole window whose only answer, `_quitButton`, does what is given with the question.
    static void addQuestion(std::function<void(Node& question)> answer) {
        auto& panel = director().scene().addChild(warpTouchPanel(nullptr), layer::Tip);
        panel
            .addChild(layouts().build("quit", R"(<Layout size="960,540">
            <Button name="_quitButton" pos="480,270" size="120,60"/></Layout>)"))
            .get<Button>("_quitButton")
            .setTouchHandler([&panel, answer = std::move(answer)](const Touch& touch) {
                if (touch.phase == TouchPhase::Ended) answer(panel);
            });
    }

    static void quit(Node&) { director().quit(); }
};

TEST_F(WayBackTest, ScreensDialogsAStallAndAKickLeadBackToAStart) {
    play("way-back");
    EXPECT_TRUE(drive::atStart());

    for (const UIType screen : std::initializer_list<UIType>{UIType_Setting, UIType_PlayerInfo, UIType_SoldierUI,
                                                             UIType_ShaChangDianBing, UIType_CustomMap}) {
        SCOPED_TRACE(screenName(screen));
        OpenUI(screen);
        play("wait 2");
        ASSERT_TRUE(isUIOpen(screen));
        play("way-back");
        EXPECT_TRUE(drive::atStart());
    }

    showMessage("出征之前，先整顿兵马。");
    play("way-back");
    EXPECT_TRUE(drive::atStart());

    // The reply never comes, the client gives up on it and goes back in through the loading screen.
    play("server stall");
    OpenUI(UIType_ShaChangDianBing);
    play("way-back");
    EXPECT_TRUE(drive::atStart());

    testing::internal::CaptureStdout();
    play("server kick demo\nway-back");
    EXPECT_TRUE(isUIOpen(UIType_LoginUI));
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                HasSubstr("way-back: at the login screen, after the server's kick"));
}

TEST_F(WayBackTest, LeavingTheGameAfterTheServerEndedTheSessionLeadsToItsLogin) {
    // The lost connection's dialog stands, and over it a question whose only answer leaves the game: the session is
    // over already, and the login after the launch is where the lost connection left the player.
    play("server offline");
    OpenUI(UIType_ShaChangDianBing);
    play("until \"你被网络打败了，请回城！\" 40\nserver online");
    addQuestion(quit);
    testing::internal::CaptureStdout();
    play("way-back");
    EXPECT_TRUE(isUIOpen(UIType_LoginUI));
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                HasSubstr("way-back: at the login screen, after the lost connection"));
}

// A monkey whose walk back ends at the login screen after a kick or a lost connection fails unless a fault set since
// the lord was last admitted brings such an end: a refused request ends no session. A stall set before that admission
// which no request had met by then still brings it, unless it was lifted.
TEST_F(WayBackTest, AMonkeyThatEndsAtTheLoginAfterALossThatNoFaultBringsFails) {
    const std::string heartbeatStall = fmt::format("server stall {}", int(PacketDefine_HeartBeat_Send));
    const struct {
        std::string fault;
        bool loginAfter;
        bool explained;
    } cases[] = {{"", false, false},
                 {"server refuse", false, false},
                 {"server stall", false, true},
                 {"server stall\nserver lift", false, false},
                 {heartbeatStall, true, true},
                 {heartbeatStall + "\nserver lift", true, false}};
    for (const auto& chain : cases) {
        SCOPED_TRACE(fmt::format("{}{}", chain.fault, chain.loginAfter ? ", then a login" : ""));
        if (!chain.fault.empty()) play(chain.fault);
        // The heartbeat meets the stall after that login.
        if (chain.loginAfter) DispatchEvent(GameEvent_UILogin_Succeed);
        // As for a newcomer, whose lost connection's dialog leads to the login.
        session().gGuideStep = 0;
        DispatchEvent(GameEvent_NetLost);
        play("tap \"确定\"\nuntil @UIType_LoginUI 10");
        if (chain.explained) {
            EXPECT_NO_THROW(play("monkey 1 0"));
        } else {
            EXPECT_THAT(
                [&] { play("monkey 1 0"); },
                ThrowsMessage<Error>(HasSubstr("the way back ended at the login screen after the lost "
                                               "connection, which neither the player nor the server's faults")));
        }
        SetUp();
    }
    // The console's kick brings its own end, and the player's relaunch keeps it.
    play("server kick demo\nmonkey 1 0\nrestart\nmonkey 1 0");
    EXPECT_TRUE(isUIOpen(UIType_LoginUI));
}

TEST_F(WayBackTest, AReconnectionThatComesInWhileTheScreensCloseForTheLoginLeavesTheLostConnectionItsCause) {
    // As for a newcomer in the opening, whose lost connection's dialog leads to the login: a reconnection tried before
    // admits him while the screens close, and the login screen opens after it all the same.
    session().gGuideStep = 0;
    DispatchEvent(GameEvent_NetLost);
    play("tap \"确定\"");
    DispatchEvent(GameEvent_UILogin_Succeed);
    testing::internal::CaptureStdout();
    play("until @UIType_LoginUI 10\nway-back");
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                HasSubstr("way-back: at the login screen, after the lost connection"));
}

TEST_F(WayBackTest, WhileTheServerIsOfflineTheWalkStopsAtTheDialogThatComesBackAndGoesHomeOnceItIsUp) {
    // The request goes unanswered, the client fails to log in again and says that the network is lost; each answer to
    // that, which goes in again, fails in the same way for as long as the server is down.
    const auto loseTheNetwork = [this] {
        play("server offline");
        OpenUI(UIType_ShaChangDianBing);
        play("until \"你被网络打败了，请回城！\" 40");
    };
    loseTheNetwork();
    EXPECT_THAT([&] { play("way-back"); },
                ThrowsMessage<Error>(HasSubstr("no start is within reach while the server is offline")));
    EXPECT_TRUE(drive::Target("\"你被网络打败了，请回城！\"").shows());
    EXPECT_FALSE(drive::atStart());

    play("server online\nway-back");
    EXPECT_TRUE(drive::atStart());

    // The server's being down excuses no trap of the client's own.
    SetUp();
    loseTheNetwork();
    director().scene().addChild(warpTouchPanel(nullptr), layer::Broadcast);
    EXPECT_THAT([&] { play("way-back"); }, ThrowsMessage<Error>(HasSubstr("no way out from")));
}

TEST_F(WayBackTest, ATutorialsStandingFingerIsFollowedFirst) {
    // A mask over the window, with a close button that does nothing and, under the finger, the one that goes on.
    auto& mask = director().scene().addChild(warpTouchPanel(nullptr), layer::Tip);
    auto& controls = mask.addChild(layouts().build("mask", R"(<Layout size="960,540">
        <Button name="_closeButton" pos="900,500" size="60,60"/><Button name="_next" pos="480,270" size="120,60"/>
        </Layout>)"));
    int closeTaps = 0;
    controls.get<Button>("_closeButton").setTouchHandler([&](const Touch& touch) {
        if (touch.phase == TouchPhase::Ended) ++closeTaps;
    });
    auto& next = controls.get<Button>("_next");
    next.setTouchHandler([&mask](const Touch& touch) {
        if (touch.phase == TouchPhase::Ended) mask.remove();
    });
    CreateAnimation(next, "csb/texiao/ui/T_u_xs_xinshoudianji.csb", "animation0", {.loop = true});

    play("way-back");
    EXPECT_TRUE(drive::atStart());
    EXPECT_EQ(closeTaps, 0);
}

TEST_F(WayBackTest, AFingerThatAScreenCoversIsNotFollowed) {
    // As a developer's editor opened over a step: under the finger lies the editor's save, and its close leads back to
    // the step, whose finger then goes on.
    auto& step = director().scene().addChild(warpTouchPanel(nullptr), layer::Tip);
    auto& next = step.addChild(layouts().build("step", R"(<Layout size="960,540">
        <Button name="_next" pos="900,40" size="120,60"/></Layout>)"))
                     .get<Button>("_next");
    next.setTouchHandler([&step](const Touch& touch) {
        if (touch.phase == TouchPhase::Ended) step.remove();
    });
    CreateAnimation(next, "csb/texiao/ui/T_u_xs_xinshoudianji.csb", "animation0", {.loop = true});
    auto& editor = director().scene().addChild(warpTouchPanel(nullptr), layer::Tip);
    auto& controls = editor.addChild(layouts().build("editor", R"(<Layout size="960,540">
        <Button name="_save" pos="900,40" size="120,60"/><Button name="_closeButton" pos="900,500" size="60,60"/>
        </Layout>)"));
    int saves = 0;
    controls.get<Button>("_save").setTouchHandler([&saves](const Touch& touch) {
        if (touch.phase == TouchPhase::Ended) ++saves;
    });
    controls.get<Button>("_closeButton").setTouchHandler([&editor](const Touch& touch) {
        if (touch.phase == TouchPhase::Ended) editor.remove();
    });

    play("way-back");
    EXPECT_TRUE(drive::atStart());
    EXPECT_EQ(saves, 0);
}

TEST_F(WayBackTest, AWayOutThatAnswersOnlyAfterAWhileIsTriedAgain) {
    // As the result screen's way home, which takes taps a second after the screen opens: tapped before, it does
    // nothing, and nothing else leads anywhere.
    auto& panel = director().scene().addChild(warpTouchPanel(nullptr), layer::Tip);
    auto& controls = panel.addChild(layouts().build("late", R"(<Layout size="960,540">
        <Button name="_homeButton" pos="480,270" size="120,60"/></Layout>)"));
    auto& home = controls.get<Button>("_homeButton");
    panel.after(4, [&home, &panel] {
        home.setTouchHandler([&panel](const Touch& touch) {
            if (touch.phase == TouchPhase::Ended) panel.remove();
        });
    });

    play("way-back");
    EXPECT_TRUE(drive::atStart());
}

TEST_F(WayBackTest, AControlThatATapRenamesIsTheMoveTriedAlready) {
    // As the VIP offers, where each purchase names the offer of the next level: the purchase leads nowhere, and the
    // way out lies behind it.
    auto& panel = director().scene().addChild(warpTouchPanel(nullptr), layer::Tip);
    auto& controls = panel.addChild(layouts().build("offers", R"(<Layout size="960,540">
        <Button name="_leave" pos="300,270" size="160,60"/>
        <Button name="_buy" pos="660,270" size="160,60" text="VIP1特惠"/></Layout>)"));
    int bought = 0;
    auto& buy = controls.get<Button>("_buy");
    buy.setTouchHandler([&bought, &buy](const Touch& touch) {
        if (touch.phase == TouchPhase::Ended) buy.setTitleText(fmt::format("VIP{}特惠", ++bought + 1));
    });
    controls.get<Button>("_leave").setTouchHandler([&panel](const Touch& touch) {
        if (touch.phase == TouchPhase::Ended) panel.remove();
    });

    play("way-back");
    EXPECT_TRUE(drive::atStart());
    EXPECT_LE(bought, 1);
}

TEST_F(WayBackTest, AControlTitledToLeaveInTheEditionsScriptIsTriedBeforeAnyOther) {
    // As the boss's end and the online gift, whose ways out say so only in their titles. Beside them a control that
    // does something else, in front, is tried only when nothing that leaves leads anywhere.
    struct Case {
        std::string_view edition, title;
    };
    for (const Case& leave : {Case{"cn", "确定"}, Case{"tw", "確定"}, Case{"tw", "離開"}, Case{"tw", "關閉"}}) {
        SCOPED_TRACE(fmt::format("{} {}", leave.edition, leave.title));
        start({.edition = editionNamed(leave.edition)});
        play("include common/login-demo.journey");
        auto& panel = director().scene().addChild(warpTouchPanel(nullptr), layer::Tip);
        auto& controls = panel.addChild(layouts().build("end", fmt::format(R"(<Layout size="960,540">
            <Button name="_okButton2" pos="300,270" size="160,60" text="{}"/>
            <Button name="_share" pos="660,270" size="160,60"/></Layout>)",
                                                                           leave.title)));
        int shared = 0;
        controls.get<Button>("_share").setTouchHandler([&shared](const Touch& touch) {
            if (touch.phase == TouchPhase::Ended) ++shared;
        });
        controls.get<Button>("_okButton2").setTouchHandler([&panel](const Touch& touch) {
            if (touch.phase == TouchPhase::Ended) panel.remove();
        });
        play("way-back");
        EXPECT_TRUE(drive::atStart());
        EXPECT_EQ(shared, 0);
    }
}

TEST_F(WayBackTest, ConfirmingAHeroCardThatAnIdenticalOneLiesUnderLeadsOn) {
    // As the tavern's hires in quick succession: each card is the same hero, and its confirm shows the one beneath.
    constexpr int Hero = 5449, Cards = 35; // more than a story's pages
    for (int card = 0; card < Cards; ++card)
        ASSERT_NE(playSyntheticWarriorEffect(Hero, {.title = true}), nullptr);
    play("wait 3");

    play("way-back");
    EXPECT_TRUE(drive::atStart());
    EXPECT_FALSE(drive::Target("_confirmButton").shows());
}

TEST_F(WayBackTest, ATrapFailsWithWhatWasTried) {
    struct Case {
        std::string_view trap;
        std::function<void()> lay;
        std::string_view failure;
    };
    const Case cases[] = {
        {"a shade that a dialog left behind", [] { director().scene().addChild(warpTouchPanel(nullptr), layer::Tip); },
         "no way out from UIType_MaincityUI, UIType_BottomList; tried tap beside at 4,4"},
        {"controls that lead only to each other", addCircle, "no way back from UIType_MaincityUI"},
        // The player starts the game again and stands at its login, which is no way back: the session was his.
        {"a question whose only answer leaves the game", [] { addQuestion(quit); },
         "no way back but leaving the game from UIType_MaincityUI, UIType_BottomList; tried tap _quitButton"},
        // The question goes at once, and the game leaves while the move settles: the main city that shows then is no
        // start.
        {"a question whose only answer leaves the game a moment later",
         [] {
             addQuestion([](Node& question) {
                 question.setVisible(false);
                 question.after(0.5, [] { director().quit(); });
             });
         },
         "no way back but leaving the game from UIType_MaincityUI, UIType_BottomList; tried tap _quitButton"},
        // A tutorial's finger stands over a control that leads nowhere: following it is the first move, and when it
        // does nothing the player is stranded.
        {"a tutorial's finger over a control that does nothing",
         [] {
             auto& mask = director().scene().addChild(warpTouchPanel(nullptr), layer::Tip);
             auto& next = mask.addChild(layouts().build("mask", R"(<Layout size="960,540">
                 <Button name="_next" pos="480,270" size="120,60"/></Layout>)"))
                              .get<Button>("_next");
             CreateAnimation(next, "csb/texiao/ui/T_u_xs_xinshoudianji.csb", "animation0", {.loop = true});
         },
         "no way out from UIType_MaincityUI, UIType_BottomList; tried tap the finger's target at 480,270"},
        // The heartbeat's wait comes and goes, and gives back the same trap: no move on, however often it comes.
        {"a shade while the heartbeat waits now and then",
         [] {
             auto& shade = director().scene().addChild(warpTouchPanel(nullptr), layer::Tip);
             const auto beat = [&shade](const auto& again) -> void {
                 shade.after(9, [&shade, again] {
                     waitingIndicator().start(3);
                     shade.after(1, [] { waitingIndicator().clear(); });
                     again(again);
                 });
             };
             beat(beat);
         },
         "no way out from UIType_MaincityUI, UIType_BottomList; tried tap beside at 4,4"},
    };
    for (const Case& trap : cases) {
        SCOPED_TRACE(trap.trap);
        trap.lay();
        EXPECT_THAT([&] { play("way-back"); }, ThrowsMessage<Error>(HasSubstr(trap.failure)));
        SetUp();
    }
}

} // namespace
} // namespace velmora
