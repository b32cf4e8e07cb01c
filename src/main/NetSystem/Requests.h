#pragma once

#include "main/NetSystem/PacketBase.h"
#include "main/NetSystem/Recharge.h"

namespace velmora {

/// What becomes of a request while another of its id is in flight.
enum class IfInFlight { Drop, Force };

template <class M>
using ReplyCallback = std::function<void(const typename M::Reply&)>;

namespace detail {
void selectActiveTeam(int32_t id, IfInFlight rule);
/// The packet of that id, unless the request is to be dropped.
PacketBase* packetForSending(int32_t id, IfInFlight rule);
void transmit(int32_t id, std::string body, engine::Lifetime unanswered);
} // namespace detail

/// `SendMsg` without the team select in front.
template <msg::RequestMessage M>
bool _sendMsg(typename M::Request request, engine::Lifetime owner = {}, ReplyCallback<M> callback = {},
              IfInFlight rule = IfInFlight::Drop) {
    PacketBase* packet = detail::packetForSending(M::id, rule);
    if (!packet) return false;
    std::string body = protocol::encode(request);
    detail::transmit(M::id, std::move(body),
                     dynamic_cast<RequestPacket<M>&>(*packet).expectReply(std::move(request), std::move(owner),
                                                                          std::move(callback)));
    return true;
}

/// Sends a request on the game connection and blocks touches until a reply comes. While `owner` lives, `callback`
/// gets the reply, after the pushes that belong to it; it gets refusals too, so look at `result` or use `onSuccess`.
/// A request that stays unanswered leads to a reconnection and no callback. False when the request was dropped.
template <msg::RequestMessage M>
bool SendMsg(typename M::Request request = {}, engine::Lifetime owner = {}, ReplyCallback<M> callback = {},
             IfInFlight rule = IfInFlight::Drop) {
    if constexpr (M::id == PacketDefine_Recharge_Send) {
        // Paid first, and never preceded by a team select.
        detail::runRechargeRoad(std::move(request), std::move(owner), std::move(callback));
        return true;
    }
    detail::selectActiveTeam(M::id, rule);
    return _sendMsg<M>(std::move(request), std::move(owner), std::move(callback), rule);
}

/// A reply callback that ignores refusals. `function` may take the reply or nothing.
template <class F>
auto onSuccess(F function) {
    return [function = std::move(function)](const auto& reply) mutable {
        if (reply.result != PacketState::Success) return;
        if constexpr (std::is_invocable_v<F&>)
            function();
        else
            function(reply);
    };
}

} // namespace velmora
