/*
 * Connects game events to the dialogs, tips and effects that answer them, so that the senders need
 * not know the UI. startScreenServices registers all listeners in one scope held by a service,
 * which keeps them beyond the call. Network events come first, then game messages, then the
 * music's pause and return as the app leaves and regains the foreground.
 */
#include "main/UI/Toolkit/ScreenServices.h"

#include "main/GameEvent/AppEvents.h"
#include "main/GameEvent/NetEvents.h"
#include "main/ServerData/ModelEvents.h"
#include "main/UI/Framework/BroadcastBar.h"
#include "main/UI/Framework/Tips.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Framework/UITip.h"
#include "main/UI/Framework/WaitingIndicator.h"
#include "main/UI/Toolkit/Background.h"
#include "main/UI/Toolkit/Escort.h"
#include "main/UI/Toolkit/LevelUp.h"
#include "main/UI/Toolkit/LordDeath.h"
#include "main/UI/Toolkit/NetworkDialogs.h"
#include "main/UI/Toolkit/RewardPopup.h"

namespace velmora {

namespace {

struct Listeners {
    engine::Scope scope;
};

} // namespace

void startScreenServices() {
    uiSystem().GetUIRootNode();
    engine::Scope& scope = engine::service<Listeners>().scope;
    // Drops the listeners of an earlier start; without this, a second call would make each event
    // act twice.
    scope.reset();

    // The sender of the event decides how long to wait before the spinner shows.
    AddEvent(GameEvent_NetWaitStarted, scope, [](double spinnerDelay) { waitingIndicator().start(spinnerDelay); });
    AddEvent(GameEvent_NetWaitEnded, scope, [] { waitingIndicator().clear(); });
    AddEvent(GameEvent_NetTip, scope, [](const std::string& text) { CreateTipAction(text); });
    AddEvent(GameEvent_NetNotice, scope, [](const std::string& text) { showMessage(text); });
    AddEvent(GameEvent_NetSdkScreen, scope, setSdkState);
    AddEvent(GameEvent_NetLost, scope, RelinkTip);
    AddEvent(GameEvent_NetKicked, scope, showKickNotice);

    AddEvent(GameEvent_BroadcastQueued, scope, showBroad);
    AddEvent(GameEvent_SystemMessage, scope, playMaterDieMsg);
    AddEvent(GameEvent_EscortInvitation, scope, createProtect);
    AddEvent(GameEvent_LordLevelUp, scope, showMaxLevel);
    // Wrapped in a lambda because showGetProps has a title and a callback too, whose defaults do
    // not apply when the function itself is passed as a listener.
    AddEvent(GameEvent_RewardsGranted, scope, [](const std::vector<ItemAmount>& rewards) { showGetProps(rewards); });

    AddEvent(EVENT_COME_TO_BACKGROUND, scope, PauseMusic);
    AddEvent(EVENT_COME_TO_FOREGROUND, scope, ResumeMusic);
}

} // namespace velmora
