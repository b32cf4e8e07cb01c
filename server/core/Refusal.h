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

private:
    int32_t _code;
};

template <class... Args>
void require(bool condition, int32_t code, fmt::format_string<Args...> reason, Args&&... args) {
    if (!condition) throw Refusal(code, reason, std::forward<Args>(args)...);
}

} // namespace velmora::server
