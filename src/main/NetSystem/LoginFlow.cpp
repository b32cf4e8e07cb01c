#include "main/NetSystem/LoginFlow.h"

#include "app/config/AndroidLib.h"
#include "engine/base/Scheduler.h"
#include "main/NetSystem/NetSystem.h"
#include "main/NetSystem/NetworkWaiting.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/Session.h"
#include "main/UI/Navigation/Navigation.h"
#include "main/libs/QSdk.h"
#include "protocol/GuideSteps.h"

namespace velmora {
namespace {

constexpr int ConnectTries = 3;
/// How long after the login connection is made the wait and the reconnection count as over.
constexpr double SettleSeconds = 2;

/// Makes a fresh login connection for one request. There is one attempt at a time.
class LoginAttempt {
public:
    /// During an attempt, a request of its id takes the place of the waiting one and any other is dropped.
    void start(int32_t id, engine::Callback send, OnRetry onRetry) {
        // Touches wait until the attempt under way ends, also when that one was started before the wait was given up.
        startNetworkWaitting(id);
        if (_send) {
            if (id == _id) _send = std::move(send);
            return;
        }
        _id = id;
        _send = std::move(send);
        _onRetry = onRetry;
        _failures = 0;
        listen(SocketTCP_EVENT_CONNECTED, &LoginAttempt::onConnected);
        listen(SocketTCP_EVENT_CONNECT_FAILURE, &LoginAttempt::onFailure);
        if (!GetNetSystem().CheckLoginConnect()) giveUp();
    }

private:
    void listen(Event<SocketEventData> event, void (LoginAttempt::*handler)()) {
        AddEvent(event, _listening, [this, handler](const SocketEventData& data) {
            if (data.name == Connection::Login) (this->*handler)();
        });
    }

    void onFailure() {
        if (++_failures == ConnectTries) return giveUp();
        GetNetSystem().CheckLoginConnect();
    }

    void onConnected() {
        _listening.reset();
        // A stage battle cannot go on across a reconnection, also when a screen over it, such as the formation editor,
        // is or was in front: its end would wait for a reply that was given up. Nor can a newcomer's opening, whose
        // chapter the reconnection takes down: only the way in through the login starts it again.
        if (isUIOpen(UIType_BattleUI) || inOpening() || (_onRetry == OnRetry::Tell && _failures > 0))
            DispatchEvent(GameEvent_NetLost);
        engine::scheduler().after(SettleSeconds, engine::Lifetime::forever(), settle);
        std::exchange(_send, {})();
    }

    /// A reconnection on the world map of a lord who has not finished the opening.
    static bool inOpening() {
        return session().gRelinkStart && session().gGuideStep == guide::OpeningChapter && isUIOpen(UIType_WorldMap);
    }

    void giveUp() {
        _listening.reset();
        _send = {};
        settle();
        DispatchEvent(GameEvent_NetLost);
    }

    static void settle() {
        cleanNetworkWaitting();
        session().gRelinkStart = false;
    }

    int32_t _id = 0;
    engine::Callback _send;
    OnRetry _onRetry{};
    int _failures = 0;
    engine::Scope _listening;
};

template <class M>
void sendToLoginServer(typename M::Request request, ReplyCallback<M> callback, OnRetry onRetry) {
    auto send = [request = std::move(request), callback = std::move(callback)] {
        GetNetSystem().packets().GetMsgPacket<M>()->expectReply(request, engine::Lifetime::forever(), callback);
        GetNetSystem().SendPacket(Connection::Login, {M::id, protocol::encode(request)});
    };
    engine::service<LoginAttempt>().start(M::id, std::move(send), onRetry);
}

} // namespace

void SendLoginMsg(Credentials credentials, OnRetry onRetry) {
    sendToLoginServer<msg::Login>({.account = msg::accountOnServer(credentials.account, session().gServerid),
                                   .password = std::move(credentials.password),
                                   .auth = std::move(credentials.auth)},
                                  {}, onRetry);
}

void SendRegisterMsg(Credentials credentials, engine::Lifetime owner, std::function<void(int32_t result)> callback) {
    const msg::Register::Request request{.account = msg::accountOnServer(credentials.account, session().gServerid),
                                         .password = credentials.password,
                                         .lordName = session().g_PlayerName,
                                         .country = uint8_t(session().g_CountryID),
                                         .channelId = QSdk::getChannelId(),
                                         .channelName = QSdk::getChannelName(),
                                         .deviceId = AndroidLib::getDeviceId(),
                                         .deviceName = AndroidLib::getDeviceName()};
    auto answered = [=](const msg::Register::Reply& reply) {
        if (reply.result == PacketState::Success) SendLoginMsg(credentials);
        if (callback && owner.alive()) callback(reply.result);
    };
    sendToLoginServer<msg::Register>(request, std::move(answered), OnRetry::StaySilent);
}

} // namespace velmora
