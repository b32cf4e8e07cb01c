#pragma once

#include <cstdint>

// When the models forget what the server told them: the login's and the reconnection's. What the war model forgets by
// the client's own clock goes through the map's requests (`NetSystem/MapRequests.h`).

namespace velmora {

/// Before a silent reconnection, whose login pushes them all again: the chat, the army, the items and the
/// delayed orders; and the calls to arms of the session that ends.
void initServerManager();

/// When the login screen opens: the army, the items, the session record, the map and convoys of the war, the mails
/// and the tasks.
void dropSessionModels();

/// When a login is accepted, before its pushes arrive. For another lord than the last one, or the same id on another
/// server, every model starts afresh; the same lord keeps them.
void adoptLord(int32_t uid, int32_t serverId);

} // namespace velmora
