#pragma once

#include "engine/base/Scheduler.h"
#include "engine/scene/Node.h"

namespace velmora {

/// What the player gets of a request that waits for its reply: no input at once, and a spinner if the reply is slow.
class WaitingIndicator {
public:
    /// Replaces a wait under way.
    void start(double spinnerDelay);
    void clear() { _blocker.remove(); }

    /// Whether input waits for a reply; the journey driver waits it out.
    bool blocking() const { return bool(_blocker); }
    /// The layer that takes every touch while a reply is awaited, if one is.
    engine::Node* layer() const { return _blocker.get(); }

private:
    engine::Handle<> _blocker;
};

inline WaitingIndicator& waitingIndicator() {
    return engine::service<WaitingIndicator>();
}

} // namespace velmora
