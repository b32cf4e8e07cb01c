#pragma once

#include "engine/base/Service.h"
#include "main/NetSystem/PacketFactory.h"
#include "main/NetSystem/SocketTCP.h"
#include "protocol/PacketFrame.h"
#include "protocol/messages/Login.h"

namespace velmora {

/// Owns the connections and the packet objects, runs the receive loop and sends the heartbeat, and knows whether the
/// server has ended the session, which no reconnection may take back. Requests reach it through Requests.h.
class NetSystem {
public:
    NetSystem();

    PacketFactory& packets() { return _PacketMsgFactory; }

    /// Whether a connection is being made or a reply is awaited: time that a real server needs.
    bool busy() const;
    bool isConnected(Connection name) const;

    /// Whether requests are preceded by a team select. Closing the game connection ourselves does not end this.
    bool gameEntered() const { return _GameEnter; }

    /// Whether the server has ended the session, as when the account logged in elsewhere. Then nothing may log the lord
    /// in again but the player, from the login screen, which drops the session: a reconnection would take him back
    /// from whoever holds him now.
    bool endedByServer() const { return _endedByServer; }
    void setEndedByServer(bool ended) { _endedByServer = ended; }

    const std::optional<msg::Address>& loginAddress() const { return _loginAddress; }
    /// Chooses the login server for a fresh login, and for every reconnection after it.
    void setLoginAddress(msg::Address address);
    void setMapAddress(msg::Address address) { _mapAddress = std::move(address); }

    /// Replaces the login connection. False when no login server has been chosen.
    bool CheckLoginConnect();
    /// Replaces the game connection.
    void CreateGameConnect(const msg::Address& address, engine::Callback connected);
    /// False, and nothing happens, when there is no such team or it has its connection already.
    bool CreateMapConnect(int team, engine::Callback connected);
    /// Closes the game and map connections.
    void CloseConnect();
    void CloseMapConnect();

    /// The frame is lost when the connection is not established.
    void SendPacket(Connection name, const protocol::PacketFrame& frame);

    /// The receive loop: handles, in order, the frames that these bytes complete.
    void onReceiveCommand(Connection name, std::string_view bytes);

    /// Counts towards the next heartbeat. The main flow calls it every frame. When the game connection was lost while
    /// the heartbeat went, the next heartbeat that falls due reconnects quietly in its place.
    void Update(double seconds);

private:
    struct Link {
        std::optional<SocketTCP> socket;
        protocol::FrameAssembler input;
        engine::Callback connected;
    };

    Link& link(Connection name) { return _links.at(size_t(name)); }
    void open(Connection name, const msg::Address& address, engine::Callback connected);
    void close(Connection name);
    void handle(Connection from, const protocol::PacketFrame& frame);
    void onConnected(Connection name);
    void onClose(Connection name);
    /// Whether the game connection was established and has been lost, by either side.
    bool gameConnectionLost() const;

    PacketFactory _PacketMsgFactory;
    std::array<Link, size_t(Connection::Map2) + 1> _links;
    std::optional<msg::Address> _loginAddress;
    msg::Address _mapAddress;
    bool _GameEnter = false;
    bool _endedByServer = false;
    double _HeartBeatTimer = 0;
    /// Whether the heartbeat went on the game connection that is now open or lost, since the map connections were last
    /// closed here.
    bool _heartBeating = false;
    engine::Scope _listening;
};

constexpr Connection mapConnection(int team) {
    return Connection(int(Connection::Map) + team);
}

inline NetSystem& GetNetSystem() {
    return engine::service<NetSystem>();
}

} // namespace velmora
