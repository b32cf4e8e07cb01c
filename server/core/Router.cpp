/*
 * Cuts a peer's bytes into requests and turns each into a reply, a refusal or a wait. `receive`
 * feeds `dispatch`, which has `serve` run the handler in a transaction while `reply` turns what it
 * throws into a refusal. While `awaiting` is set, later requests stay in the peer's input;
 * `resume` and `sendDue` clear it, answer, and call `receive` again for the backlog.
 */
#include "server/core/Router.h"

#include "server/core/World.h"

namespace velmora::server {

using namespace PacketState;

void Router::add(int32_t id, Route route) {
    if (!_routes.emplace(id, std::move(route)).second) throw engine::Error("request {:#x} has two handlers", id);
}

void Router::receive(Peer& peer, std::string_view bytes) {
    if (peer.closing) return;
    // `resume` and `sendDue` pass no bytes, which must not count as hearing from the client.
    if (!bytes.empty()) peer.heard = _world.watchedTime();
    peer.input.append(bytes);
    try {
        // Checked before each frame, because the request just served may have closed or postponed
        // the peer.
        while (!peer.closing && !peer.awaiting) {
            const auto request = peer.input.next();
            if (!request) break;
            if (isPush(request->id)) continue;
            dispatch(peer, *request);
        }
    } catch (const protocol::WireError& error) {
        _world.logRepeated("dropped connections", "dropped a connection: {}", error.what());
        peer.closing = true;
    }
}

void Router::dispatch(Peer& peer, const protocol::PacketFrame& request) {
    if (const auto mischief = takeMischief(request.id)) {
        // A stall leaves before the close below, so even a login connection stays open without an
        // answer.
        if (!mischief->refusal) return _world.log("stalled request {:#x} of {}", request.id, peer.uid);
        refuse(&peer, request.id, *mischief->refusal, "on purpose");
    } else {
        reply(&peer, request.id, [&] {
            const auto route = _routes.find(request.id);
            // Thrown inside `reply`, so an unknown id is answered as a refusal like any other.
            require(route != _routes.end(), GX_EFAIL, "no such request");
            return serve(peer, request, route->second);
        });
    }
    // The close is what tells the login screen that its attempt is over.
    if (peer.role == Role::Login && !peer.awaiting) peer.closing = true;
}

void Router::resume(Peer* peer, int32_t id, const std::function<std::string()>& answer) {
    // Cleared first, because `reply` discards an answer while the peer is awaiting.
    if (peer) peer->awaiting = false;
    reply(peer, id, [&] {
        std::string body;
        _world.transact([&] { body = answer(); });
        return protocol::PacketFrame{id, body}.bytes();
    });
    if (!peer) return;
    if (peer->role == Role::Login) peer->closing = true;
    receive(*peer, {});
}

void Router::reply(Peer* peer, int32_t id, const std::function<std::string()>& answer) {
    try {
        std::string bytes = answer();
        // A handler that postponed its request still returns bytes; they are dropped here, and the
        // answer comes from `resume`.
        if (peer && !peer->awaiting) peer->output += bytes;
    } catch (const Refusal& refusal) {
        if (peer && refusal.heldFor() > 0) return hold(*peer, id, refusal);
        refuse(peer, id, refusal.code(), refusal.what());
    } catch (const std::exception& fault) {
        // The details go to the log only; the client gets a general failure code.
        engine::reportFailure(fmt::format("server: request {:#x} failed: {}", id, fault.what()));
        refuse(peer, id, GX_EFAIL, "the handler failed");
    }
}

std::string Router::serve(Peer& peer, const protocol::PacketFrame& request, const Route& route) {
    require(!request.oversized(), GX_EPARAM, "the frame is too long");
    require(peer.role == route.access.role, GX_EFAIL, "it came on the wrong connection");
    Call call{_world, peer.uid, peer.team, &peer};
    if (route.access.needsLogin) {
        require(peer.uid != 0, GX_EFAIL, "not logged in");
        // Apart from the request, so that a refusal does not undo the passing of time.
        _world.transact([&] { _world.hooks.catchUp(call); });
    }

    std::string reply;
    const auto answer = [&] { reply = protocol::PacketFrame{request.id, route.answer(call, request.body)}.bytes(); };
    if (!route.access.repliesFirst) {
        _world.transact(answer);
        return reply;
    }
    // The reply is moved out as it is sent, so the empty text returned below does not send it
    // twice. For a postponed request it stays, and `reply` drops it.
    _world.transact(answer, [&] {
        if (!peer.awaiting) peer.output += std::exchange(reply, {});
    });
    return reply;
}

void Router::refuse(Peer* peer, int32_t id, int32_t code, std::string_view reason) {
    _world.logRepeated(fmt::format("refusals of {}", peer ? peer->uid : 0), "refused request {:#x} of {} with {}: {}",
                       id, peer ? peer->uid : 0, code, reason);
    if (!peer) return;
    const auto route = _routes.find(id);
    // Without a route there is no reply layout to fill, so the body is a bare result.
    const std::string body =
        route == _routes.end() ? protocol::encode(msg::ResultOnly{code}) : route->second.refusal(code);
    peer->output += protocol::PacketFrame{id, body}.bytes();
}

void Router::hold(Peer& peer, int32_t id, const Refusal& refusal) {
    postpone(peer);
    // A refusal held for 1.5 seconds at 100.0 is due at 101.5. The serial is stored rather than
    // the peer, which may be gone by then.
    _held.emplace(_world.preciseNow() + refusal.heldFor(), Held{peer.serial, id, refusal.code(), refusal.what()});
}

void Router::sendDue(double now) {
    while (!_held.empty() && _held.begin()->first <= now) {
        // Taken out of the map before `receive` runs below, which may hold another refusal and so
        // change the map.
        const Held held = std::move(_held.begin()->second);
        _held.erase(_held.begin());
        Peer* peer = _world.peers.find(held.serial);
        if (!peer) continue;
        peer->awaiting = false;
        refuse(peer, held.id, held.code, held.reason);
        if (peer->role == Role::Login) peer->closing = true;
        receive(*peer, {});
    }
}

std::optional<double> Router::nextDue() const {
    if (_held.empty()) return std::nullopt;
    return _held.begin()->first;
}

std::optional<Router::Mischief> Router::takeMischief(int32_t id) {
    const bool routine = id == PacketDefine_MapTeam_Send || id == PacketDefine_HeartBeat_Send;
    // The earliest staged fault that fits is taken. One without an id passes over a heartbeat and
    // waits for the next request that is not routine; one that names the heartbeat's id does meet
    // it.
    const auto found =
        std::ranges::find_if(_mischief, [&](const Mischief& staged) { return staged.id ? staged.id == id : !routine; });
    if (found == _mischief.end()) return std::nullopt;
    // Copied before the erase, which ends the element, so each staged fault is met once.
    const Mischief mischief = *found;
    _mischief.erase(found);
    return mischief;
}

} // namespace velmora::server
