#include "protocol/messages/Login.h"
#include "server/Features.h"
#include "server/core/World.h"
#include "server/features/Sessions.h"

// The input is what a client sends: to each of the three servers as a stranger, and to the game server as a seeded
// lord whose three teams stand on the map. A refusal is fine; a handler that fails is a finding. Then time passes, so
// that marches, phases and the rest move on from whatever the input left.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velmora;
    using server::Role;
    engine::setFailureObserver([](const std::string& message) {
        engine::logError("{}", message);
        std::abort();
    });

    double time = 1.8e9;
    server::World world({.clock = [&time] { return time; },
                         .cheapHashing = true,
                         .hashingThreads = 0,
                         .log = [](engine::LogLevel, std::string_view) {},
                         .seed = 1},
                        server::installFeatures);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const Role role : {Role::Login, Role::Game, Role::Map})
        world.router.receive(world.peers.add(role), bytes);
    world.hashing.finish();

    server::Peer& lord = world.peers.add(Role::Game);
    lord.uid = world.accounts.all().front().uid;
    const double key = server::issueSessionKey(world, lord.uid);
    for (int team = 0; team < TeamCount; ++team) {
        const msg::MapLogin::Request login{ArmyId::of(lord.uid, team), key};
        world.router.receive(world.peers.add(Role::Map),
                             protocol::PacketFrame{msg::MapLogin::id, protocol::encode(login)}.bytes());
    }
    world.router.receive(lord, bytes);
    for (const double later : {1.0, 7.0, 3600.0}) {
        time += later;
        world.update();
    }
    return 0;
}
