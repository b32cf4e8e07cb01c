/*
 * Handles the two ways a session breaks off: a lost connection and a login from elsewhere.
 * RelinkTip closes the screens and lets enterAgain choose between loading the game and the login
 * screen, while showKickNotice leads to reLoginGame and so always to the login. Both announce
 * GameEvent_LeavingScreens before the screens go, so that listeners can clean up first.
 */
#include "main/UI/Toolkit/NetworkDialogs.h"

#include "engine/base/Signal.h"
#include "main/GameEvent/ScreenEvents.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/ScreenState.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Framework/UITip.h"
#include "main/UI/Toolkit/InfoPopups.h"
#include "protocol/GuideSteps.h"

namespace velmora {

using namespace engine;

namespace {

void openLoginScreen() {
    screenState().gActionTime = false;
    screenState().gMainUIVisible = true;
    OpenUI(UIType_LoginUI);
}

/// The showing of the dialog that says the connection was lost.
Lifetime givenUpDialog;

void enterAgain() {
    const auto hub = uiSystem().managerType();
    const int step = session().gGuideStep;
    const bool wasInGame = hub == UIType_MaincityUI.number || hub == UIType_WorldMap.number;
    // Loading needs a hub and a guide step that has a city. Outside the main city and the world
    // map, it also needs the last novice battle to be still ahead; otherwise the player logs in
    // again.
    if (hub && guide::hasCity(step) && (wasInGame || !guide::lastNoviceBattleReached(step)))
        OpenUI(UIType_LoadingUI);
    else
        openLoginScreen();
}

} // namespace

void RelinkTip() {
    engine::notify(guideHook().clearGuid);
    DispatchEvent(GameEvent_ConnectionGivenUp);
    // Closing the message leads back as well: nothing else is left to do.
    const auto back = [] {
        DispatchEvent(GameEvent_LeavingScreens);
        uiSystem().CloseAllUI(Closing::WithTransition, enterAgain);
    };
    UITip& tip = showConfirm({}, {}, back);
    tip.SetStyle(TipStyle::ConfirmOnly, "你被网络打败了，请回城！", back);
    tip.setLocalZOrder();
    // Kept so that connectionGivenUp can tell whether this dialog is still open.
    givenUpDialog = tip.whileOpen();
}

bool connectionGivenUp() {
    return givenUpDialog.alive();
}

void showKickNotice() {
    const auto leave = [] {
        constexpr double Delay = 0.45;
        // The wait is tied to no view, because the dialog that starts it may be gone before the
        // 0.45 seconds are over.
        scheduler().after(Delay, Lifetime::forever(), reLoginGame);
    };
    UITip& dialog = UITip::getInstacne();
    dialog.RegisteDelegate({}, {}, leave);
    dialog.SetStyle(TipStyle::ConfirmOnly, "你的账号在其它设备登录，请尽快修改密码！", leave);
}

void reLoginGame() {
    DispatchEvent(GameEvent_LeavingScreens);
    // The information box hangs on the UI root and is no screen, so it is closed separately.
    closeInfoPopup();
    uiSystem().UnloadAllUI();
    // Comes last, or the unloading would take the login screen with it.
    openLoginScreen();
}

} // namespace velmora
