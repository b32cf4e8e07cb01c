#pragma once

#include "engine/base/Guard.h"
#include "protocol/PacketState.h"

namespace velmora::server {

/// Thrown to turn a request down. Whatever the request changed or pushed is undone, the reason goes to the log and
/// the code to the client.
class Refusal : public engine::Error {
public:
    template <class... Args>
    Refusal(int32_t code, fmt::format_string<Args...> reason, Args&&... args)
        : Error(reason, std::forward<Args>(args)...), _code(code) {}

    int32_t code() const { return _code; }
    /// Seconds before the refusal is sent, in which the peer's later requests wait.
    double heldFor() const { return _heldFor; }
    Refusal& heldFor(double seconds) {
        _heldFor = seconds;
        return *this;
    }

private:
    int32_t _code;
    double _heldFor = 0;
};

template <class... Args>
void require(bool condition, int32_t code, fmt::format_string<Args...> reason, Args&&... args) {
    if (!condition) throw Refusal(code, reason, std::forward<Args>(args)...);
}

/// As `require`, with a refusal that is answered `seconds` later: a client that asks again as soon as it is turned down
/// spends the wait idle, as it would waiting on a judgement, rather than asking over and over.
template <class... Args>
void requireOrHold(bool condition, double seconds, int32_t code, fmt::format_string<Args...> reason, Args&&... args) {
    if (!condition) throw Refusal(code, reason, std::forward<Args>(args)...).heldFor(seconds);
}

} // namespace velmora::server
