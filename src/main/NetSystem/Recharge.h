#pragma once

#include "engine/base/Lifetime.h"
#include "protocol/messages/Shop.h"

#include <deque>
#include <functional>
#include <set>

namespace velmora {

/// Credit requests for payments that the channel has made: each is kept in the local settings from the moment the
/// payment is reported until the server has answered it, so that a paid purchase survives a lost reply, a
/// reconnection and the end of the app. They go one at a time, oldest first.
class PendingCredits {
public:
    using Callback = std::function<void(const msg::Recharge::Reply&)>;

    /// Keeps the request, in one step, before it returns; then sends it when none is waiting for its reply.
    void add(const msg::Recharge::Request& request, engine::Lifetime owner, Callback callback);
    /// After each game login: all that are kept go again, without their callbacks.
    void resend();
    /// The delayed set as it stood when the request now under way was sent: what a push adds to it since is that
    /// request's order.
    std::set<int32_t> delayedWhenSent() const;

    std::vector<msg::Recharge::Request> kept() const;

private:
    struct Entry {
        msg::Recharge::Request request;
        engine::Lifetime owner;
        Callback callback;
        std::set<int32_t> delayedAtSend;
    };

    void pump();
    void answered(const msg::Recharge::Reply& reply);
    void save() const;

    std::deque<Entry> _entries;
    bool _sending = false;
};

PendingCredits& pendingCredits();

namespace detail {
/// The recharge road: the channel's payment, then the credit request. Nothing is sent when the payment is not made.
void runRechargeRoad(msg::Recharge::Request request, engine::Lifetime owner, PendingCredits::Callback callback);
} // namespace detail

} // namespace velmora
