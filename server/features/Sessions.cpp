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

/// Tells the lord's client that the account is in use elsewhere, and ends his connections once that has gone out. The
/// client, told, does not reconnect by itself.
void endConnections(World& world, int32_t uid) {
    world.push(uid, msg::KickNotify{.count = 1});
    for (const Role role : {Role::Game, Role::Map})
        for (Peer* peer : world.peers.of(uid, role))
            peer->end();
}

/// Lets go of the connections whose client has gone quiet where it would speak. The client sends a heartbeat on the
/// game connection while its first team is on the map, and nothing at all in the city, however long it stays there;
/// its map connections carry only what the server pushes after their login, so they stand on his game connection.
void closeSilent(World& world) {
    const SettingsSection& settings = world.settings.section("connections");
    const double heartbeatSeconds = settings.integer("heartbeatSeconds");
    const double loginSeconds = settings.integer("loginSeconds");
    const double now = world.watchedTime();
    for (Peer* game : world.peers.loggedIn(Role::Game)) {
        const auto maps = world.peers.of(game->uid, Role::Map);
        const auto first = std::ranges::find(maps, 0, &Peer::team);
        if (first == maps.end()) continue;
        const double silent = now - std::max(game->heard, (*first)->heard);
        if (silent < heartbeatSeconds) continue;
        world.logRepeated("silent lords", "closed the connections of {}, silent on the map for {:.0f} s", game->uid,
                          silent);
        game->end();
    }
    // A client closes its map connections with its game connection; one left logged in without it is let go as a
    // connection that has not logged in is.
    for (Peer* map : world.peers.loggedIn(Role::Map))
        if (world.peers.of(map->uid, Role::Game).empty() && now - map->heard >= loginSeconds) map->end();
}

msg::ClientLogin::Reply enterGame(Call& call, const msg::ClientLogin::Request& request) {
    World& world = call.world;
    require(call.uid == 0, GX_EDUP, "already logged in");
    checkSessionKey(world, request.uid, request.sessionKey);

    // A client that reconnects has closed its old connection first, so whoever still hears this is another one.
    endConnections(world, request.uid);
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
    endConnections(world, uid);
    auto& keys = world.state<SessionKeys>();
    keys.ofLord.erase(uid);
    keys.unusedSince.erase(uid);
}

void installSessions(World& world) {
    world.handle<msg::ClientLogin>(enterGame, {.needsLogin = false});
    // A client that reconnects selects its team before it logs in.
    world.handle<msg::MapTeam>([](Call& call, const msg::MapTeam::Request& request) { call.peer->team = request.team; },
                               {.needsLogin = false});
    world.handle<msg::HeartBeat>([](Call&, const msg::Empty&) {});
    world.hooks.secondPassed.add(endUnusedKeys);
    world.hooks.secondPassed.add(closeSilent);
}

} // namespace velmora::server
