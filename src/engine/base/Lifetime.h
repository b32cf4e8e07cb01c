#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace velmora::engine {

using Callback = std::function<void()>;

/// Tells whether some owner is still there. Whoever stores a callback stores its owner's lifetime beside it and
/// drops the callback once that has ended, so owners never have to unregister.
class Lifetime {
public:
    /// A lifetime that has already ended.
    Lifetime() = default;

    /// For callbacks that capture nothing that can die before the game does.
    static Lifetime forever() {
        static const auto token = std::make_shared<char>();
        return Lifetime(token);
    }

    bool alive() const { return !_token.expired(); }

    /// Wraps `function` so that it does nothing once this lifetime has ended.
    template <class F>
    auto bind(F function) const {
        return [self = *this, function = std::move(function)](auto&&... arguments) mutable {
            if (self.alive()) function(std::forward<decltype(arguments)>(arguments)...);
        };
    }

private:
    friend class Scope;
    explicit Lifetime(std::weak_ptr<char> token) : _token(std::move(token)) {}

    std::weak_ptr<char> _token;
};

/// The owning end of a `Lifetime`: what was bound to it ends when it is reset or destroyed.
class Scope {
public:
    Scope() = default;
    Scope(Scope&&) = default;
    Scope& operator=(Scope&&) = default;

    Lifetime lifetime() const {
        if (!_token) _token = std::make_shared<char>();
        return Lifetime(_token);
    }
    operator Lifetime() const { return lifetime(); }

    /// Ends everything bound so far. The scope can be used again afterwards.
    void reset() { _token.reset(); }

private:
    mutable std::shared_ptr<char> _token;
};

} // namespace velmora::engine
