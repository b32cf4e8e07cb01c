/*
 * Gathers the player's role from game, session and network state, and carries out the ways of
 * leaving the game and the blocking of touches. The role is built afresh at each call, so it shows
 * the state of that moment. Quitting by `exitGame` passes through a dialog, while `endApp` quits
 * at once.
 */
#include "main/SdkClient.h"

#include "engine/Director.h"
#include "main/NetSystem/NetSystem.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/UITip.h"
#include "main/UI/Toolkit/NetworkDialogs.h"

namespace velmora {
namespace {

constexpr int BlockerZOrder = 200;

} // namespace

QSdk::Role SdkClient::role() const {
    const auto& player = GetPlayer();
    QSdk::Role role{.gold = player._Gold,
                    .vipLevel = player._VIPLevel,
                    .creationTime = session().gRoleCTime,
                    .serverId = std::to_string(session().gServerid),
                    .serverName = session().gServerName};
    // With a uid of 0, id and country both keep the defaults of `QSdk::Role`, as do an empty name
    // and a level of 0 below.
    if (session().gUid != 0) {
        role.id = session().gUid;
        role.country = session().g_CountryID;
    }
    if (!player._UserName.empty()) role.name = player._UserName;
    if (player._Level > 0) role.level = player._Level;
    role.highestStage = player._MaxLevel;
    if (!session().g_PlayerName.empty()) role.chosenName = session().g_PlayerName;
    if (const auto& address = GetNetSystem().loginAddress()) role.loginAddress = address->host;
    return role;
}

void SdkClient::exitGame() {
    // The callback holds a bare `this`, so this object must outlive the dialog.
    UITip::getInstacne().SetStyle(TipStyle::ConfirmAndCancel, "是否退出游戏！", [this] { endApp(); });
}

void SdkClient::endApp() {
    engine::director().quit();
}

void SdkClient::returnToLogin() {
    reLoginGame();
}

void SdkClient::setBlocked(bool blocked) {
    // Calls are not counted: the old panel goes first, so after two calls with true a single false
    // unblocks.
    _blocker.remove();
    if (blocked) _blocker = engine::director().scene().addChild(warpTouchPanel(nullptr, 0), BlockerZOrder);
}

} // namespace velmora
