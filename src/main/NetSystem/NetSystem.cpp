/*
 * Carries packets between the sockets and the packet objects, and keeps the game connection alive.
 * Socket events drive it: a connect runs the callback stored with its link, and data is cut into
 * frames that go to the packet object of their id. A connection is made through `open`, which
 * closes the previous one first, so a link never holds two sockets. `Update` sends the heartbeat
 * while the first map link has a socket and the game is connected, and starts a reconnection when
 * the game connection is lost.
 */
#include "main/NetSystem/NetSystem.h"

#include "engine/base/Log.h"
#include "main/NetSystem/NetworkWaiting.h"
#include "main/NetSystem/Reconnection.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "platform/Analytics.h"
#include "platform/Host.h"

#include <algorithm>

namespace velmora {
namespace {

// In seconds, the unit that `Update` adds up.
constexpr double HeartBeatInterval = 10;

} // namespace

NetSystem::NetSystem() {
    registerPacketList(_PacketMsgFactory);
    AddEvent(SocketTCP_EVENT_CONNECTED, _listening, [this](const SocketEventData& event) { onConnected(event.name); });
    AddEvent(SocketTCP_EVENT_CLOSED, _listening, [this](const SocketEventData& event) { onClose(event.name); });
    AddEvent(SocketTCP_EVENT_CONNECT_FAILURE, _listening,
             [] { DispatchEvent(GameEvent_NetTip, "连接服务器失败，请检测网络是否通畅！"); });
    AddEvent(SocketTCP_EVENT_DATA, _listening,
             [this](const SocketEventData& event) { onReceiveCommand(event.name, event.data); });
}

bool NetSystem::busy() const {
    return _PacketMsgFactory.anyInFlight() ||
           std::ranges::any_of(_links, [](const Link& link) { return link.socket && link.socket->isConnecting(); });
}

bool NetSystem::isConnected(Connection name) const {
    const auto& socket = _links.at(size_t(name)).socket;
    return socket && socket->isConnected();
}

void NetSystem::setLoginAddress(msg::Address address) {
    _loginAddress = std::move(address);
    // Until the next game connection is up, requests go without a team select, and the close of an
    // old game connection is not reported as a logout.
    _GameEnter = false;
}

bool NetSystem::CheckLoginConnect() {
    if (_loginAddress) open(Connection::Login, *_loginAddress, {});
    return _loginAddress.has_value();
}

void NetSystem::CreateGameConnect(const msg::Address& address, engine::Callback connected) {
    open(Connection::Game, address, std::move(connected));
}

bool NetSystem::CreateMapConnect(int team, engine::Callback connected) {
    // The range is checked first, because `link` may only be asked for a connection that belongs
    // to a team.
    if (team < 0 || team >= TeamCount || link(mapConnection(team)).socket) return false;
    open(mapConnection(team), _mapAddress, std::move(connected));
    return true;
}

void NetSystem::CloseConnect() {
    close(Connection::Game);
    CloseMapConnect();
}

void NetSystem::CloseMapConnect() {
    // Ends the watch over the game connection too: `Update` does not reconnect a later loss unless
    // the heartbeat has gone again.
    _heartBeating = false;
    for (int team = 0; team < TeamCount; ++team)
        close(mapConnection(team));
    _PacketMsgFactory.GetMsgPacket(msg::MapLogin::id)->forgetRequests();
}

void NetSystem::open(Connection name, const msg::Address& address, engine::Callback connected) {
    // Must come first, since `close` would wipe the callback stored next. That callback is in
    // place before the socket exists, so a connect cannot miss it.
    close(name);
    link(name).connected = std::move(connected);
    link(name).socket.emplace(name, address.host, address.port);
}

void NetSystem::close(Connection name) {
    Link& closing = link(name);
    // Tied to the first map connection alone; closing those of the other teams keeps the list.
    if (name == Connection::Map && closing.socket) writeMapData()._MapAwardList.clear();
    if (name == Connection::Login) {
        // These have no time-out that would end their wait.
        for (const int32_t id : {msg::Login::id, msg::Register::id})
            _PacketMsgFactory.GetMsgPacket(id)->forgetRequests();
    }
    closing.socket.reset();
    closing.input = {};
    closing.connected = {};
}

void NetSystem::SendPacket(Connection name, const protocol::PacketFrame& frame) {
    if (auto& socket = link(name).socket) socket->send(frame.bytes());
}

void NetSystem::onReceiveCommand(Connection name, std::string_view bytes) {
    // A handler that closes this connection empties its buffer, which ends the loop.
    Link& source = link(name);
    // Bytes may end in the middle of a frame; the rest waits in `input` for the next call.
    source.input.append(bytes);
    try {
        while (const auto frame = source.input.next())
            handle(name, *frame);
    } catch (const protocol::WireError& error) {
        engine::logError("dropping a connection: {}", error.what());
        // After a malformed frame the start of the next one is unknown, so the remaining bytes go
        // as well. `isConnected` is also false without a socket, which guards the dereference
        // below.
        source.input = {};
        if (isConnected(name)) source.socket->disconnect();
    }
}

void NetSystem::handle(Connection from, const protocol::PacketFrame& frame) {
    if (frame.oversized()) return engine::logError("invalid contentLen: {} type: {}", frame.length(), frame.id);
    PacketBase* packet = _PacketMsgFactory.GetMsgPacket(frame.id);
    if (!packet) return engine::logInfo("skip packet type = {:#x} contentLen = {}", frame.id, frame.length());

    // A reply ends the wait, a push does not. This precedes the handler, so that a wait the
    // handler itself starts is not cancelled.
    if (!isPush(frame.id)) cleanNetworkWaitting();
    engine::guarded([&] { packet->receive(from, frame.body); });
}

void NetSystem::onConnected(Connection name) {
    // The callback is taken out before it runs, so it runs once, and it may reopen this link
    // without its new callback being overwritten.
    if (const auto connected = std::exchange(link(name).connected, {})) engine::guarded(connected);
    // Only now, so that no team select precedes the game login of a first login.
    if (name == Connection::Game) _GameEnter = true;
}

void NetSystem::onClose(Connection name) {
    // The game link keeps its dead socket: `gameConnectionLost` knows a loss by a socket that is
    // neither connected nor connecting.
    if (name == Connection::Login || name == Connection::Map) close(name);
    // Nothing reconnects here: the time-out of the next request does, or the next heartbeat that falls due.
    if (name == Connection::Game && std::exchange(_GameEnter, false) && session().gUid != 0)
        platform::host().analytics->accountLogout();
}

bool NetSystem::gameConnectionLost() const {
    const auto& socket = _links.at(size_t(Connection::Game)).socket;
    return socket && !socket->isConnected() && !socket->isConnecting();
}

void NetSystem::Update(double seconds) {
    const bool beating = link(Connection::Map).socket && isConnected(Connection::Game);
    // A game connection lost under the heartbeat is noticed when the next one falls due, without waiting for a request
    // of the player's: an idle lord on the map would otherwise hear nothing more. Its map connection may go first.
    _heartBeating = _heartBeating || beating;
    if (!beating && !(_heartBeating && gameConnectionLost())) return;
    _HeartBeatTimer += seconds;
    // The timer runs on through a loss: if the connection breaks 4 seconds after a heartbeat, the
    // reconnection starts about 6 seconds later.
    if (_HeartBeatTimer < HeartBeatInterval) return;
    _HeartBeatTimer = 0;
    if (beating) {
        SendMsg<msg::HeartBeat>();
    } else {
        // One loss starts one reconnection from here; the flag rises again only once the heartbeat
        // can go.
        _heartBeating = false;
        if (!_endedByServer) RelinkGame(true);
    }
}

} // namespace velmora
