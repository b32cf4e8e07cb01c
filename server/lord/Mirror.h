#pragma once

#include "server/core/World.h"
#include "server/lord/LordState.h"

// Keeps each client's models equal to its lord's state.

namespace velmora::server {

/// A lord's state, noted as touched by the transaction, for `pushChanges`.
LordState& watchLord(const Call& call);

/// Pushes, for every lord that the transaction touched, where his state differs from what his client knows: the
/// state as the last commit saved it, or as this transaction's login told it.
void pushChanges(World& world);

/// Pushes everything, zeros included, since a client keeps a lord's old values over a login.
void pushWholeState(Call& call);

} // namespace velmora::server
