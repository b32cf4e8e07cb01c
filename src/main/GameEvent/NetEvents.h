#pragma once

#include "main/GameEvent/EventBus.h"

#include <string>

namespace velmora {

/// The five connections: one to the login server, one to the game server, and one to the map server for each team.
enum class Connection { Login, Game, Map, Map1, Map2 };

struct SocketEventData {
    Connection name{};
    std::string_view data; ///< of a data event; lasts only as long as the dispatch
};

inline constexpr Event<SocketEventData> SocketTCP_EVENT_CONNECTED{"SOCKET_TCP_CONNECTED"};
/// An established connection was lost. Closing one ourselves raises nothing.
inline constexpr Event<SocketEventData> SocketTCP_EVENT_CLOSED{"SOCKET_TCP_CLOSED"};
inline constexpr Event<SocketEventData> SocketTCP_EVENT_CONNECT_FAILURE{"SOCKET_TCP_CONNECT_FAILURE"};
inline constexpr Event<SocketEventData> SocketTCP_EVENT_DATA{"SOCKET_TCP_DATA"};

/// The game server has admitted the lord, and has pushed the whole state. Also after every reconnection.
inline constexpr Event<> GameEvent_UILogin_Succeed{"GameEvent_UILogin_Succeed"};

// What the network layer asks of the screens.

/// Block every touch, in place of any earlier wait, and show the spinner after this many seconds.
inline constexpr Event<double> GameEvent_NetWaitStarted{"GameEvent_NetWaitStarted"};
inline constexpr Event<> GameEvent_NetWaitEnded{"GameEvent_NetWaitEnded"};
/// Show this floating tip.
inline constexpr Event<std::string> GameEvent_NetTip{"GameEvent_NetTip"};
/// Show the dialog with this message and its confirm button.
inline constexpr Event<std::string> GameEvent_NetNotice{"GameEvent_NetNotice"};
/// A payment screen of the channel is about to cover the game.
inline constexpr Event<> GameEvent_NetSdkScreen{"GameEvent_NetSdkScreen"};
/// Show the lost-connection dialog.
inline constexpr Event<> GameEvent_NetLost{"GameEvent_NetLost"};
/// Show the dialog about a login on another device.
inline constexpr Event<> GameEvent_NetKicked{"GameEvent_NetKicked"};
/// A login again, after a lost connection.
inline constexpr Event<> GameEvent_Relogin{"GameEvent_Relogin"};
/// The session has been dropped for a new login.
inline constexpr Event<> GameEvent_NetSessionDropped{"GameEvent_NetSessionDropped"};
/// A reconnection has logged the three teams in again under an open world map, which has to reset its data.
inline constexpr Event<> GameEvent_NetMapRelinked{"GameEvent_NetMapRelinked"};

} // namespace velmora
