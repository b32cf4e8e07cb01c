#pragma once

#include "engine/base/Lifetime.h"
#include "protocol/messages/Shop.h"

#include <deque>
#include <functional>
#include <optional>
#include <set>

namespace velmora {

/// Credit requests for payments that the channel has made: each is kept in the local settings from the moment the
/// payment is reported until the server has answered it, so that a paid purchase survives a lost reply, a
/// reconnection and the end of the app. They go one at a time, oldest first, each under the login of the lord who paid
/// it: those of another lord who used the device wait, kept, until he logs in again.
class PendingCredits {
public:
    using Callback = std::function<void(const msg::Recharge::Reply&)>;

    /// Keeps the request, in one step, before it returns; then sends it when none is waiting for its reply.
    void add(const msg::Recharge::Request& request, engine::Lifetime owner, Callback callback);
    /// The same for a request whose order id was made up for it here, on a road that names none: the id is made again
    /// when the server has it already from another purchase.
    void addMadeUp(const msg::Recharge::Request& request, engine::Lifetime owner, Callback callback);
    /// After each game login: all that are kept for the lord now logged in go again, without their callbacks.
    void resend();
    /// The delayed set as it stood when the request now under way was sent: what a push adds to it since is that
    /// request's order.
    std::set<int32_t> delayedWhenSent() const;

    /// All that are kept, the lord's now logged in first, then those of other lords.
    std::vector<msg::Recharge::Request> kept() const;

private:
    /// The uid and the server of a lord.
    using Lord = std::pair<int32_t, int32_t>;

    struct Entry {
        msg::Recharge::Request request;
        /// Whose purchase it is; none for a credit kept by an earlier build, which did not say.
        std::optional<Lord> lord;
        engine::Lifetime owner;
        Callback callback;
        std::set<int32_t> delayedAtSend;
        /// The order id was made up here, and no sending of it has left yet: a repeat then can only be another
        /// purchase's, which took the id before this one was made.
        bool freshId = false;
        /// The sending under way carries an id that was fresh.
        bool sentFresh = false;
        /// How often the id has been made again after such a repeat.
        int newIds = 0;
        /// The sending under way, by which its reply is known.
        uint64_t sentAs = 0;
    };

    void keep(Entry entry);
    void pump();
    /// Whether the credit goes again under a new id, for its id was another purchase's.
    bool madeAgain(Entry& entry, const msg::Recharge::Reply& reply);
    void answered(uint64_t sending, const msg::Recharge::Reply& reply);
    void save() const;

    /// The credits of the lord now logged in.
    std::deque<Entry> _entries;
    /// The credits of other lords, kept as they are until each logs in.
    std::deque<Entry> _elsewhere;
    bool _sending = false;
    uint64_t _sendings = 0;
};

PendingCredits& pendingCredits();

namespace detail {
/// The recharge road: the channel's payment, then the credit request. Nothing is sent when the payment is not made.
void runRechargeRoad(msg::Recharge::Request request, engine::Lifetime owner, PendingCredits::Callback callback);
} // namespace detail

} // namespace velmora
