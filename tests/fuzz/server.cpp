#include "server/core/World.h"

// The input is what a client sends: to each of the three servers as a stranger, and to the game server as a seeded
// lord. A refusal is fine; a handler that fails is a finding.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velmora;
    using server::Role;
    engine::setFailureObserver([](const std::string& message) {
        engine::logError("{}", message);
        std::abort();
    });

    server::World world({.clock = [] { return 1.8e9; },
                         .cheapHashing = true,
                         .hashingThreads = 0,
                         .log = [](engine::LogLevel, std::string_view) {},
                         .seed = 1});
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const Role role : {Role::Login, Role::Game, Role::Map})
        world.router.receive(world.peers.add(role), bytes);
    world.hashing.finish();

    server::Peer& lord = world.peers.add(Role::Game);
    lord.uid = world.accounts.all().front().uid;
    world.router.receive(lord, bytes);
    return 0;
}
