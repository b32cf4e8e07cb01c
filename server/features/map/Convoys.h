#pragma once

#include "protocol/messages/War.h"
#include "server/core/World.h"
#include "server/features/Talkers.h"

// What the chat and the map's entry ask of the convoys.

namespace velmora::server::map {

/// A private line that asks `invitee` to escort the sender's cart of `type`. A bot who is asked answers by himself.
void noteInvitation(World& world, const LordCard& inviter, int32_t invitee, WagonType type);
/// Whether a line may be written to a bot of the map: only an invitation to escort reaches one.
bool isEscortBot(World& world, int32_t id);
/// A bot of the lord's country without a cart, who may invite him.
std::optional<LordCard> botInviterFor(World& world, int32_t uid);

/// Where every cart stands, on the lord's first map connection.
void pushConvoyPlaces(World& world, int32_t uid);
/// Every cart as a move to the city it stands in, for a map that has just opened.
void showConvoys(World& world, int32_t uid);

} // namespace velmora::server::map
