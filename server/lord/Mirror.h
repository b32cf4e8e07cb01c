#pragma once

#include "server/core/World.h"
#include "server/lord/LordState.h"

// Keeps each client's models equal to its lord's state.

namespace velmora::server {

/// A lord's state. Its first use in a transaction notes how it stood, for `pushChanges`.
LordState& watchLord(const Call& call);

/// Pushes what the transaction changed for every lord that it touched.
void pushChanges(World& world);

/// Pushes everything, zeros included, since a client keeps a lord's old values over a login.
void pushWholeState(Call& call);

} // namespace velmora::server
