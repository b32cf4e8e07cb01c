/*
 * Keeps the list of connections, answers lookups by serial, lord or server, and holds frames back
 * until `releaseHeld` moves them to their peers' output. A `uid` of 0 marks a peer as not logged
 * in, and the lookups by login skip it.
 */
#include "server/core/Peers.h"

namespace velmora::server {

void Peers::remove(const Peer& peer) {
    // Held frames point at their peer, so they have to go with it, or `releaseHeld` would write to
    // a destroyed one.
    std::erase_if(_held, [&](const auto& held) { return held.first == &peer; });
    _peers.remove_if([&](const Peer& other) { return &other == &peer; });
}

Peer* Peers::find(uint64_t serial) {
    const auto found = std::ranges::find(_peers, serial, &Peer::serial);
    return found == _peers.end() ? nullptr : &*found;
}

void Peers::closeAll() {
    for (Peer& peer : _peers)
        peer.closing = true;
}

std::vector<Peer*> Peers::of(int32_t uid, Role role) {
    std::vector<Peer*> found;
    for (Peer& peer : _peers)
        if (uid != 0 && peer.uid == uid && peer.role == role) found.push_back(&peer);
    return found;
}

std::vector<Peer*> Peers::loggedIn(Role role) {
    std::vector<Peer*> found;
    for (Peer& peer : _peers)
        if (peer.uid != 0 && peer.role == role) found.push_back(&peer);
    return found;
}

std::vector<int32_t> Peers::online() const {
    // A lord with two game connections is listed twice here, but once in `connected`, which
    // gathers a set.
    std::vector<int32_t> uids;
    for (const Peer& peer : _peers)
        if (peer.uid != 0 && peer.role == Role::Game) uids.push_back(peer.uid);
    return uids;
}

std::set<int32_t> Peers::connected() const {
    std::set<int32_t> uids;
    for (const Peer& peer : _peers)
        if (peer.uid != 0) uids.insert(peer.uid);
    return uids;
}

void Peers::releaseHeld() {
    // Frames for one peer are appended in the order in which they were held.
    for (const auto& [peer, bytes] : _held)
        peer->output += bytes;
    _held.clear();
}

} // namespace velmora::server
