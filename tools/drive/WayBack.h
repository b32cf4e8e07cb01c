#pragma once

#include <functional>
#include <string_view>

namespace velmora::drive {

class Rig;

/// Whether the game keeps the player waiting: for a reply, on the loading screen, or with no screen up yet.
bool isBusy();

/// Whether the player stands at a start: the main city, or the login screen, with nothing over it.
bool atStart();

enum class WayBackEnd {
    Start,
    /// The server is offline, and the client brings back the same dialog at every try to reach it: nothing leads on
    /// before the server is online again.
    ServerOffline,
};

/// Gets back to a start with only what a player has: the controls that close or leave (by their names and titles), a
/// tap beside a pop-up, the Back key, and then any other control that can be reached. It waits out what must end by
/// itself: a pending reply, the loading screen, a battle. Throws, naming the screen and the moves tried, when nothing
/// there leads anywhere, when a move leaves the game while the session goes on (the login screen after the relaunch
/// is no way back), or when no start is reached within a bounded number of moves. With `arrived`, the walk also
/// ends, and well, at the first situation where that holds. While the server is offline, it stops where the client,
/// trying to reach it, has brought back the same situation twice and told the player each time that the network is
/// lost.
WayBackEnd findWayBack(Rig& rig, const std::function<bool()>& arrived = {});

/// After a move that left the game, starts it again, and says whether the server or the network had ended the session
/// before, as the login screen that follows will tell, or the player left it while the session went on.
void relaunchAfterLeaving(Rig& rig, std::string_view who, std::string_view move);

} // namespace velmora::drive
