#include "server/features/Sessions.h"

#include "protocol/messages/Login.h"
#include "server/core/World.h"

#include <sodium.h>

namespace velmora::server {
namespace {

using namespace PacketState;

/// A key ends when its lord has had no connection for so long, counting from when it was handed out.
constexpr int64_t KeySeconds = 60;

/// Kept in memory only: after a restart the clients log in again.
struct SessionKeys {
    std::map<int32_t, double> ofLord;
    /// Of the lords who have a key and no connection to the game or the map.
    std::map<int32_t, int64_t> unusedSince;
};

void endUnusedKeys(World& world) {
    auto& keys = world.state<SessionKeys>().ofLord;
    auto& unusedSince = world.state<SessionKeys>().unusedSince;
    const std::set<int32_t> connected = world.peers.connected();
    const int64_t now = world.now();
    std::erase_if(keys, [&](const auto& key) {
        const int32_t uid = key.first;
        if (connected.contains(uid)) {
            unusedSince.erase(uid);
            return false;
        }
        if (now - unusedSince.try_emplace(uid, now).first->second < KeySeconds) return false;
        unusedSince.erase(uid);
        return true;
    });
}

msg::ClientLogin::Reply enterGame(Call& call, const msg::ClientLogin::Request& request) {
    World& world = call.world;
    require(call.uid == 0, GX_EDUP, "already logged in");
    checkSessionKey(world, request.uid, request.sessionKey);

    // A client that reconnects has closed its old connection first, so whoever still hears this is another one.
    kick(world, request.uid);
    call.uid = request.uid;
    world.hooks.catchUp(call);
    call.peer->uid = call.uid;
    world.hooks.login(call);

    const Account account = world.accounts.at(call.uid);
    world.log("{} entered the game", account.name);
    return {.lordName = account.lordName,
            .country = account.country,
            .map = {std::string(Host), world.ports.at(Role::Map)},
            .createdAt = account.createdAt};
}

} // namespace

void checkSessionKey(World& world, int32_t uid, double key) {
    const auto& keys = world.state<SessionKeys>().ofLord;
    const auto issued = keys.find(uid);
    require(issued != keys.end() && issued->second == key, GX_EPARAM, "not the session key of {}", uid);
}

double issueSessionKey(World& world, int32_t uid) {
    uint64_t bits = 0;
    randombytes_buf(&bits, sizeof bits);
    auto& keys = world.state<SessionKeys>();
    keys.unusedSince[uid] = world.now();
    // As many bits as a double holds exactly.
    return keys.ofLord[uid] = double(bits >> (64 - std::numeric_limits<double>::digits));
}

void kick(World& world, int32_t uid) {
    world.push(uid, msg::KickNotify{.count = 1});
    // The connections stay open and are refused. Closed, they would make the client reconnect and kick the newcomer.
    for (const Role role : {Role::Game, Role::Map})
        for (Peer* peer : world.peers.of(uid, role))
            peer->uid = 0;
}

void installSessions(World& world) {
    world.handle<msg::ClientLogin>(enterGame, {.needsLogin = false});
    // A client that reconnects selects its team before it logs in.
    world.handle<msg::MapTeam>([](Call& call, const msg::MapTeam::Request& request) { call.peer->team = request.team; },
                               {.needsLogin = false});
    world.handle<msg::HeartBeat>([](Call&, const msg::Empty&) {});
    world.hooks.secondPassed.add(endUnusedKeys);
}

} // namespace velmora::server
