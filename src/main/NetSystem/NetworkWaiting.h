#pragma once

#include "engine/base/Lifetime.h"

#include <cstdint>

namespace velmora {

/// Blocks touches until the next reply of any id, in place of an earlier wait.
void startNetworkWaitting(int32_t id);
void cleanNetworkWaitting();

/// Reconnects when a request of this id is still `unanswered` ten seconds after its spinner was due, also for a
/// formation save, which shows no spinner. The reply to another request lets touches through again, but does not stop
/// this.
void setupNetworkError(int32_t id, engine::Lifetime unanswered);

} // namespace velmora
