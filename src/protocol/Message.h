#pragma once

#include "protocol/Fields.h"
#include "protocol/PacketDefine.h"
#include "protocol/PacketState.h"

/// A request is a struct with its `id` and the nested bodies `Request` and `Reply`; the reply starts with `result`.
/// A push is a struct with its `id` and its own fields.
namespace velmora::msg {

template <class M>
concept RequestMessage = requires(typename M::Request, typename M::Reply reply) {
    reply.result = M::id;
};

template <class M>
concept PushMessage = isPush(M::id) && requires(M push, protocol::ByteReader io) {
    push.fields(io);
};

/// The body of a request that carries nothing.
struct Empty {
    void fields(auto&) {}
};

/// The body of a reply that carries only its result.
struct ResultOnly {
    int32_t result = PacketState::Success;

    void fields(auto& io) { io(result); }
};

} // namespace velmora::msg
