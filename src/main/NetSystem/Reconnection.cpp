#include "main/NetSystem/Reconnection.h"

#include "engine/base/Log.h"
#include "engine/services/KeyValueStore.h"
#include "main/NetSystem/NetSystem.h"
#include "main/ServerData/ModelResets.h"
#include "main/ServerData/Session.h"
#include "platform/CredentialStore.h"
#include "platform/Host.h"

namespace velmora {

void RelinkLogin(Credentials credentials, OnRetry onRetry) {
    DispatchEvent(GameEvent_Relogin);
    GetNetSystem().packets().resetMsgPacket();
    session().gRelinkStart = true;
    initServerManager();
    GetNetSystem().CloseConnect();
    SendLoginMsg(std::move(credentials), onRetry);
}

void RelinkGame(bool quiet) {
    if (GetNetSystem().endedByServer()) {
        // Only the wait ends: the requests are given up, and the kept ones go again after the player's own login.
        // A journey of the kick looks for this line.
        engine::logInfo("no reconnection: the server has ended the session");
        return GetNetSystem().packets().resetMsgPacket();
    }
    RelinkLogin({engine::store().getString(UsernameSetting), platform::host().credentials->password(), session().gAuth},
                quiet ? OnRetry::StaySilent : OnRetry::Tell);
}

void initConnectData() {
    GetNetSystem().setEndedByServer(false);
    GetNetSystem().packets().resetMsgPacket();
    GetNetSystem().CloseConnect();
    dropSessionModels();
    DispatchEvent(GameEvent_NetSessionDropped);
}

} // namespace velmora
