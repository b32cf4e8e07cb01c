#pragma once

#include "engine/base/Clock.h"
#include "engine/base/Scheduler.h"
#include "main/NetSystem/LoginFlow.h"
#include "main/NetSystem/NetSystem.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/Session.h"
#include "server/Server.h"
#include "tests/support/FreshRun.h"
#include "tests/support/TestServer.h"

#include <thread>

namespace velmora::test {

/// Hands the client's receive loop a push, with no server behind it.
template <msg::PushMessage M>
void deliver(const M& push, Connection from = Connection::Game) {
    GetNetSystem().onReceiveCommand(from, protocol::PacketFrame{M::id, protocol::encode(push)}.bytes());
}

/// Hands the client's receive loop the reply to a request as if it had been sent, with no server behind it.
template <msg::RequestMessage M>
void answer(const typename M::Request& request, const typename M::Reply& reply, ReplyCallback<M> callback = {}) {
    GetNetSystem().packets().GetMsgPacket<M>()->expectReply(request, engine::Lifetime::forever(), std::move(callback));
    GetNetSystem().onReceiveCommand(Connection::Game, protocol::PacketFrame{M::id, protocol::encode(reply)}.bytes());
}

/// Hands the client's receive loop the reply to the request of that id that was sent first and awaits it.
template <msg::RequestMessage M>
void reply(const typename M::Reply& reply) {
    GetNetSystem().onReceiveCommand(Connection::Game, protocol::PacketFrame{M::id, protocol::encode(reply)}.bytes());
}

/// The client's network layer and a development server, joined by loopback sockets and stepped on one clock.
class OnlineRun : public FreshRun {
protected:
    static constexpr double Tick = 1.0 / 30;

    /// `edition` is that of the server's players: "tw" speaks to them in traditional script.
    explicit OnlineRun(const std::string& edition = {}) : _server{editionOptions(edition)} {
        engine::wallClock().setSource([this] { return surroundings.time; });
        session().gServerid = 1;
        GetNetSystem().setLoginAddress({"127.0.0.1", _server.loginPort()});
        AddEvent(GameEvent_UILogin_Succeed, scope, [this] { ++logins; });
    }

    server::Server& server() { return _server; }

    /// One frame of the client. A fixture with screens steps those in its place.
    virtual void stepClient() {
        engine::scheduler().update(Tick);
        GetNetSystem().Update(Tick);
    }

    void run(double seconds) {
        for (long left = std::lround(seconds / Tick); left > 0; --left) {
            surroundings.time += Tick;
            stepClient();
            _server.poll();
        }
    }

    /// Throws when `done` does not come true within so many seconds of game time.
    void runUntil(const std::function<bool()>& done, double seconds = 30) {
        for (double waited = 0; !done(); waited += Tick) {
            if (waited > seconds) throw engine::Error("still waiting after {} s", seconds);
            // Loopback delivers at once, except on a very busy machine.
            if (GetNetSystem().busy()) std::this_thread::sleep_for(std::chrono::microseconds(200));
            run(Tick);
        }
    }

    /// The seeded password is the account's name.
    void logIn(const std::string& name = "demo") {
        SendLoginMsg({name, name});
        awaitLogin();
    }

    void awaitLogin() {
        runUntil([this, before = logins] { return logins > before; });
    }

    /// Sends a request as a screen would, and gives its reply.
    template <msg::RequestMessage M>
    typename M::Reply ask(typename M::Request request = {}) {
        std::optional<typename M::Reply> answer;
        const engine::Scope asking;
        SendMsg<M>(std::move(request), asking, [&](const typename M::Reply& reply) { answer = reply; });
        runUntil([&] { return answer.has_value(); });
        return *answer;
    }

    TestServer surroundings;
    int logins = 0;
    engine::Scope scope; ///< an owner for the test's callbacks

private:
    server::Options editionOptions(const std::string& edition) {
        server::Options options = surroundings.options();
        options.edition = edition;
        return options;
    }

    server::Server _server;
};

} // namespace velmora::test
