#pragma once

#include "main/ServerData/MapRecords.h"

#include <cstdint>
#include <functional>

// When the models forget what the server told them.

namespace velmora {

/// Before a silent reconnection, whose login pushes them all again: the chat, the army and the items.
void initServerManager();

/// When the login screen opens: the army, the items, the session record, the map and convoys of the war, the mails
/// and the tasks.
void dropSessionModels();

/// When a login is accepted, before its pushes arrive. For another lord than the last one, or the same id on another
/// server, every model starts afresh; the same lord keeps them.
void adoptLord(int32_t uid, int32_t serverId);

// What the war model forgets by the client's own reckoning, the server telling nothing.

/// When the world map opens: its first team is the active one, until the screen selects it.
void forgetActiveTeam();
/// When the world map closes.
void forgetClosedMap();
/// An event whose time has run out on the map's clock.
void forgetEndedEvent(int32_t guid);
/// The calls to arms that `which` picks: those run out, those out of sight, or all when a country war sets them
/// aside.
void forgetConvenes(const std::function<bool(const ConveneEntry&)>& which);

} // namespace velmora
