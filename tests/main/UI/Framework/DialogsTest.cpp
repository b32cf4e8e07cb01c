/*
 * Covers the shared dialog, the network wait and the ways back to login, with probes standing in
 * for the real screens. Most tests raise an event or open the dialog, let stepped time run to just
 * before and just after a deadline, and look at what is shown or open. The dialog is one screen
 * that is styled anew for each use, so several tests check that nothing from an earlier showing
 * leaks into the next.
 */
#include "main/GameEvent/AppEvents.h"
#include "main/GameEvent/NetEvents.h"
#include "main/UI/Framework/UITip.h"
#include "main/UI/Toolkit/Background.h"
#include "main/UI/Toolkit/Community.h"
#include "platform/Host.h"
#include "platform/desktop/Script.h"
#include "tests/main/UI/Framework/ProbeScreens.h"

namespace velmora {
namespace {

using Dialogs = test::ProbeScreens;

// A desktop has no help desk and no group to join: a dialog says what the phone opens, where a phone asks its own side.
TEST_F(Dialogs, TheWaysOutToPeopleAnswerOnEveryPlatform) {
    for (const auto way : {openHelpDesk, openCommunity}) {
        // Drops the calls recorded so far, so the counts below belong to this pass alone.
        platform::script().takeCalls();
        platform::host().system = platform::System::Windows;
        way();
        run(Settled);
        EXPECT_TRUE(shows("在手机上，这里会")) << "desktop";
        EXPECT_THAT(platform::script().takeCalls(), testing::IsEmpty());
        tap("_confirmButton");
        run(Settled);

        platform::host().system = platform::System::Android;
        way();
        run(Settled);
        EXPECT_FALSE(shows("在手机上")) << "phone";
        EXPECT_THAT(platform::script().takeCalls(), testing::SizeIs(1));
    }
    // The loop ends on Android, so the desktop is put back before the fixture is torn down.
    platform::host().system = platform::System::Windows;
}

TEST_F(Dialogs, EachButtonAnswersOnceAndCloses) {
    const std::pair<const char*, const char*> cases[] = {
        {"_confirmButton", "yes"}, {"_cancellButton", "no"}, {"_closeButton", "no"}};
    for (const auto& [button, expected] : cases) {
        std::string answer;
        // The text between the @ marks is an emphasised part, and the marks themselves must not be
        // shown. The answers append instead of assigning, so a button that answered twice would
        // give "yesyes".
        showConfirm(
            "是否花费@20元宝@购买军令？", [&] { answer += "yes"; }, [&] { answer += "no"; });
        settle();
        EXPECT_EQ(textOf("_content"), "是否花费20元宝购买军令？");
        shot("dialog-question");
        tap(button);
        EXPECT_FALSE(isUIOpen(UIType_TipUI));

        // The same dialog is shown again without callbacks. If it kept the old ones, its close
        // button would add "no" to the answer.
        open(UIType_TipUI).SetStyle(TipStyle::ConfirmOnly, "服务器正在维护");
        EXPECT_FALSE(shown("_cancellButton"));
        shot("dialog-message");
        tap("_closeButton");
        EXPECT_EQ(answer, expected);
    }
}

TEST_F(Dialogs, ABriefOneClosesItselfButNotItsSuccessor) {
    open(UIType_TipUI).SetStyle(TipStyle::Brief, "保存成功");
    // A brief message lasts about a second: it still stands at 0.9 and is gone at 1.1.
    run(0.9);
    EXPECT_TRUE(shows("保存成功") && !shown("_confirmButton"));
    shot("dialog-brief");
    run(0.2);
    EXPECT_FALSE(isUIOpen(UIType_TipUI));

    open(UIType_TipUI).SetStyle(TipStyle::Brief, "保存成功");
    // The question takes over the dialog while the brief message's timer is pending, and that
    // timer must not close it.
    showConfirm("是否出售该道具", {});
    run(2);
    EXPECT_TRUE(shown("_confirmButton"));
}

TEST_F(Dialogs, ExtrasLastOnlyForOneShowing) {
    bool ticked = false;
    UITip& dialog = open(UIType_TipUI);
    dialog.SetStyle(TipStyle::ConfirmAndCancel, "是否出售");
    dialog.addToMessage("青龙偃月刀", engine::color::Green);
    dialog.setConfirmBtnName("前往");
    dialog.showCheckBox([&](bool checked) { ticked = checked; });
    tap("_checkBoxButton");
    EXPECT_TRUE(ticked);
    shot("dialog-check-box");
    dialog.setContentNode(engine::make<Text>("附件"));
    tap("_confirmButton");

    // An ordinary message right after must show none of the additions, neither the text, the node
    // and the renamed button nor the check box.
    showMessage("服务器正在维护");
    EXPECT_FALSE(shows("青龙偃月刀") || shows("附件") || shows("前往") || shown("_checkBoxButton"));
}

TEST_F(Dialogs, ALostRequestBlocksAtOnceSpinsAfterHalfASecondAndReconnectsTenLater) {
    logIn();
    run(2); // the login has a wait of its own
    int taps = 0;
    show(Plain).onTap("_button", [&] { ++taps; });
    // The server holds back its answer to this one message, so the request stays open and the wait
    // begins.
    server().command(fmt::format("stall {}", msg::MapTeam::id));
    _sendMsg<msg::MapTeam>({});
    // The wait swallows this tap although no spinner is visible yet.
    tap("_button");
    run(0.4);
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(shown("_spinner"));
    run(0.2);
    EXPECT_TRUE(shown("_spinner"));
    shot("waiting");

    // Now 0.4 + 0.2 + 9.7 = 10.3 seconds have passed since the request, just short of the
    // spinner's half second plus ten.
    run(9.7);
    EXPECT_EQ(logins, 1);
    runUntil([&] { return logins == 2; }, 5);
    run(2.1);
    tap("_button");
    EXPECT_EQ(taps, 1);
}

TEST_F(Dialogs, ANewWaitStartsTheSpinnersDelayAfresh) {
    // The number is the delay before the spinner. The second wait replaces the first at 0.3, so
    // nothing may appear at 0.5, and the spinner comes 3 seconds after the second event.
    DispatchEvent(GameEvent_NetWaitStarted, 0.5);
    run(0.3);
    DispatchEvent(GameEvent_NetWaitStarted, 3.0);
    run(2.9);
    EXPECT_FALSE(shown("_spinner"));
    run(0.2);
    EXPECT_TRUE(shown("_spinner"));
    DispatchEvent(GameEvent_NetWaitEnded);
    EXPECT_FALSE(shown("_networkWaiting"));
}

TEST_F(Dialogs, ALostConnectionLeadsBackThroughLoadingOrLogin) {
    // The guide step decides the way back: at 30 the player goes through loading, at 1 to login.
    for (const auto& [step, target] : {std::pair{30, Loading}, std::pair{1, Login}}) {
        session().gGuideStep = step;
        show(City);
        show(Full);
        DispatchEvent(GameEvent_NetLost);
        settle();
        tap("_confirmButton");
        settle();

        // The target must be the only screen left in the scene, with the hub, the full screen and
        // the HUD gone.
        EXPECT_THAT(uiSystem().GetUIRootNode().childrenInDrawOrder(), testing::ElementsAre(&probe(target)));
        EXPECT_EQ(probe(target).opens, 1);
        EXPECT_FALSE(shown("_confirmButton"));
        uiSystem().UnloadAllUI();
    }
}

TEST_F(Dialogs, TheKickNoticeStandsAboveAWaitAndEitherButtonLeadsToLogin) {
    for (const auto* button : {"_confirmButton", "_closeButton"}) {
        show(City);
        DispatchEvent(GameEvent_NetKicked);
        // The wait starts after the notice and would swallow taps if it lay above it, which would
        // leave the player stuck.
        DispatchEvent(GameEvent_NetWaitStarted, 9.0);
        settle();
        shot("dialog-kick");
        tap(button);
        run(0.4);
        // The dialog goes first, and the change to login follows between 0.4 and 0.5 seconds after
        // the tap.
        EXPECT_TRUE(isUIOpen(City) && !shown("_confirmButton"));
        run(0.1);
        EXPECT_TRUE(isUIOpen(Login) && !uiSystem().find(City));
    }
}

TEST_F(Dialogs, OnlyALongAbsenceOutsideAnSdkScreenLeadsToLogin) {
    const struct {
        int seconds;
        bool sdk, relogin;
    } cases[] = {{179, false, false}, {600, true, false}, {180, false, true}, {100000, false, false}};
    for (const auto& [seconds, sdk, relogin] : cases) {
        SCOPED_TRACE(seconds);
        uiSystem().UnloadAllUI();
        uiSystem().LoadUI(Plain);
        if (sdk) setSdkState();
        DispatchEvent(EVENT_COME_TO_BACKGROUND);
        // Going to the background releases a screen that is loaded but not open, unless an SDK
        // screen caused it.
        EXPECT_EQ(uiSystem().find(Plain) != nullptr, sdk);
        surroundings.time += seconds;
        DispatchEvent(EVENT_COME_TO_FOREGROUND);
        EXPECT_EQ(isUIOpen(Login), relogin);
    }
}

} // namespace
} // namespace velmora
