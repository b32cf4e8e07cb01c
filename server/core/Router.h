#pragma once

#include "server/core/Peers.h"
#include "server/core/Refusal.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace velmora::server {

class World;
struct Call;

/// Who may send a request.
struct Access {
    Role role = Role::Game;
    bool needsLogin = true;
    /// The reply goes ahead of the pushes, for a client that shows the result before it hears the new values.
    bool repliesFirst = false;
};

/// Hands each request to its handler, in a transaction of its own, and sees to it that it is answered.
class Router {
public:
    struct Route {
        Access access;
        /// From the request's body to the reply's.
        std::function<std::string(Call& call, std::string_view body)> answer;
        /// The body of a reply that has every field, but only a result to tell.
        std::string (*refusal)(int32_t code);
    };

    /// A fault to stage in place of the next answer.
    struct Mischief {
        std::optional<int32_t> id;      ///< none: any request but the team select and the heartbeat
        std::optional<int32_t> refusal; ///< none: no reply at all
    };

    explicit Router(World& world) : _world(world) {}

    /// Throws `engine::Error` when the id has a handler already.
    void add(int32_t id, Route route);
    void stage(Mischief mischief) { _mischief.push_back(mischief); }
    /// Drops the faults that no request has met yet, and says how many there were.
    size_t lift() { return std::exchange(_mischief, {}).size(); }
    /// Whether a stall waits still for the request that it will go unanswered.
    bool holdsStall() const {
        return std::ranges::any_of(_mischief, [](const Mischief& staged) { return !staged.refusal; });
    }

    void receive(Peer& peer, std::string_view bytes);

    /// Sends nothing for the request that is being served, and serves none of the peer's later ones, until `resume`.
    /// Takes effect once the request's transaction has committed.
    void postpone(Peer& peer) { peer.awaiting = true; }
    /// Answers a postponed request with what `answer` gives, which runs in a transaction like a handler and may throw a
    /// `Refusal`; then serves what has come since. Without the peer, which has gone, `answer` runs all the same.
    void resume(Peer* peer, int32_t id, const std::function<std::string()>& answer);

    /// Sends the held refusals whose time has come by `now`, of the peers that are still there.
    void sendDue(double now);
    /// When the next held refusal is due.
    std::optional<double> nextDue() const;

private:
    void dispatch(Peer& peer, const protocol::PacketFrame& request);
    /// Sends what `answer` gives, or the refusal that it throws.
    void reply(Peer* peer, int32_t id, const std::function<std::string()>& answer);
    std::string serve(Peer& peer, const protocol::PacketFrame& request, const Route& route);
    void refuse(Peer* peer, int32_t id, int32_t code, std::string_view reason);
    /// Postpones the request, to be refused when its hold is over.
    void hold(Peer& peer, int32_t id, const Refusal& refusal);
    std::optional<Mischief> takeMischief(int32_t id);

    struct Held {
        uint64_t serial;
        int32_t id;
        int32_t code;
        std::string reason;
    };

    World& _world;
    std::map<int32_t, Route> _routes;
    std::vector<Mischief> _mischief;
    std::multimap<double, Held> _held; ///< by the moment it is due
};

} // namespace velmora::server
