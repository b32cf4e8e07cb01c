#pragma once

#include "engine/base/Guard.h"
#include "engine/base/Lifetime.h"

#include <vector>

namespace velmora::engine {

/// A list of listeners, each of which ends with its owner and runs under the guard.
template <class... Args>
class Signal {
public:
    void connect(Lifetime owner, std::function<void(Args...)> listener) {
        _listeners.push_back({std::move(owner), std::move(listener)});
    }

    /// A listener connected during the call hears only later ones.
    void emit(Args... args) {
        std::erase_if(_listeners, [](const Listener& listener) { return !listener.owner.alive(); });
        for (const auto& listener : std::vector(_listeners))
            if (listener.owner.alive()) guarded(listener.call, args...);
    }

private:
    struct Listener {
        Lifetime owner;
        std::function<void(Args...)> call;
    };
    std::vector<Listener> _listeners;
};

/// Calls a stored handler, if there is one, under the guard. It works on a copy, so a handler may replace itself.
template <class Signature, class... Args>
void notify(std::function<Signature> handler, Args&&... args) {
    if (handler) guarded(handler, std::forward<Args>(args)...);
}

} // namespace velmora::engine
