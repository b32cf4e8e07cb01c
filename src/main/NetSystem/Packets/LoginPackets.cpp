/*
 * Takes the player from the account login to a running game session. A successful `Login` reply
 * stores the uid and session key and opens the game connection; once that is up, `ClientLogin`
 * presents both there, and its reply fills in the lord's name, country and map address. Other
 * results ask for a new lord, report a wrong password or try again. Registration only marks the
 * session and reports itself.
 */
#include "engine/services/KeyValueStore.h"
#include "main/NetSystem/MapLink.h"
#include "main/NetSystem/NetSystem.h"
#include "main/NetSystem/Reconnection.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/MailDataWriter.h"
#include "main/ServerData/ModelResets.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Navigation/Navigation.h"
#include "main/libs/QSdk.h"
#include "platform/Analytics.h"
#include "platform/CredentialStore.h"
#include "platform/Host.h"

namespace velmora {
namespace {

class CSLoginPacket : public RequestPacket<msg::Login> {
    void Execute(const Request& request, const Reply& reply) override {
        // Built from the request, as the reply does not repeat what was typed. The account loses
        // its server part, so it can be stored and used for a retry in that form.
        const Credentials credentials{msg::withoutServer(request.account), request.password, request.auth};
        switch (reply.result) {
        case PacketState::Success: accept(credentials, reply); break;
        case PacketState::GX_ENOTEXIST: OpenUI(UIType(UIType_Country)); break;
        case PacketState::GX_EPARAM: DispatchEvent(GameEvent_NetTip, "密码错误，请重新输入"); break;
        // Every result without a case of its own counts as a queue: the player is told, and the
        // login is tried again with the same credentials.
        default: DispatchEvent(GameEvent_NetTip, "排队中，请稍后。"); RelinkLogin(credentials, OnRetry::Tell);
        }
    }

    static void accept(const Credentials& credentials, const Reply& reply) {
        // Runs before the next line, while the session still holds the previous uid.
        adoptLord(reply.uid, session().gServerid);
        session().gUid = reply.uid;
        session().gSessionKey = reply.sessionKey;
        // Replies are paired with requests in order of sending, so a request left over from the
        // old connection would take the first reply of its kind on the new one. The login being
        // handled here has already left its queue, and its callback still runs.
        GetNetSystem().packets().resetMsgPacket();
        // The lambda copies the credentials, because it may run after this reply has been dealt
        // with. The uid and key it sends are read from the session, so they must be set before.
        GetNetSystem().CreateGameConnect(reply.game, [credentials] {
            reportLogin();
            remember(credentials);
            writeMailData().clearMails();
            SendMsg<msg::ClientLogin>({session().gUid, session().gSessionKey});
        });
    }

    static void reportLogin() {
        auto& analytics = *platform::host().analytics;
        // The logout in between ends whatever an earlier run left open under this account.
        analytics.accountLogin(session().gUid, session().gServerName);
        analytics.accountLogout();
        analytics.accountLogin(session().gUid, session().gServerName);
        analytics.setGameServer(session().gServerName);
        analytics.onEvent(
            "login", "2",
            {{"uid", std::to_string(session().gUid)}, {"serverId", engine::store().getString(ServerSetting)}});
    }

    // Reached only after an accepted login and a made connection, so a mistyped password never
    // replaces a stored one. The password goes to the credential store, apart from the plain
    // settings.
    static void remember(const Credentials& credentials) {
        engine::store().setString(UsernameSetting, credentials.account);
        engine::store().setString(ServerSetting, std::to_string(session().gServerid));
        platform::host().credentials->setPassword(credentials.password);
    }
};

class CSAgentLoginPacket : public RequestPacket<msg::ClientLogin> {
    void Execute(const Request&, const Reply& reply) override {
        // These fields are taken over before the result is checked, so a refusal writes them too.
        GetPlayer()._UserName = reply.lordName;
        GetPlayer()._Country = reply.country;
        session().g_CountryID = reply.country;
        session().gRoleCTime = reply.createdAt;
        GetNetSystem().setMapAddress(reply.map);
        if (reply.result != PacketState::Success) return;

        DispatchEvent(GameEvent_UILogin_Succeed);
        QSdk::setAccount(QSdk::AccountOperation::RoleLogin);
        QSdk::submitLoginGameRole(QSdk::RoleReportType::Login);
        // Needs the map address set above. With the world map closed there is no map connection to
        // renew here.
        if (isUIOpen(UIType_WorldMap)) RelinkMap();
        pendingCredits().resend();
    }
};

class CSRegisterPacket : public RequestPacket<msg::Register> {
    void Execute(const Request& request, const Reply& reply) override {
        if (reply.result != PacketState::Success) return;
        session().gStartRegister = true;
        platform::host().analytics->onEvent("register", "1",
                                            {{"serverId", engine::store().getString(ServerSetting)},
                                             {"username", msg::withoutServer(request.account)}});
        QSdk::setAccount(QSdk::AccountOperation::Register);
    }
};

} // namespace

void registerLoginPackets(PacketFactory& packets) {
    packets.RegisterMsgPacket<CSLoginPacket, CSAgentLoginPacket, CSRegisterPacket>();
}

} // namespace velmora
