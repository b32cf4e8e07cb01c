#pragma once

#include "protocol/messages/Login.h"
#include "server/Features.h"
#include "server/core/World.h"
#include "tests/support/FreshRun.h"
#include "tests/support/TestServer.h"

namespace velmora::test {

/// One connection to a world, with no socket in between.
class Visitor {
public:
    Visitor(server::World& world, server::Role role, std::string address = std::string(server::Host))
        : _world(world), _peer(world.peers.add(role, std::move(address))) {}

    /// Gives the reply. What came before it is in `frames` and `pushes`.
    template <msg::RequestMessage M>
    typename M::Reply ask(const typename M::Request& request = {}) {
        send(protocol::PacketFrame{M::id, protocol::encode(request)}.bytes());
        // Most replies come last; a few come ahead of their pushes.
        const auto& all = frames();
        const auto reply = std::ranges::find(all.rbegin(), all.rend(), int32_t(M::id), &protocol::PacketFrame::id);
        if (reply == all.rend()) throw engine::Error("no reply to {:#x}", int(M::id));
        return protocol::decode<typename M::Reply>(reply->body);
    }

    void send(std::string_view bytes) {
        frames();
        _frames.clear();
        _world.router.receive(_peer, bytes);
        _world.hashing.finish();
    }

    /// All that has come since the last request went out.
    const std::vector<protocol::PacketFrame>& frames() {
        _input.append(std::exchange(_peer.output, {}));
        while (auto frame = _input.next())
            _frames.push_back(*frame);
        return _frames;
    }

    template <msg::PushMessage M>
    std::vector<M> pushes() {
        std::vector<M> found;
        for (const auto& frame : frames())
            if (frame.id == M::id) found.push_back(protocol::decode<M>(frame.body));
        return found;
    }

    /// Hangs up, as the host does when a client closes. The visitor is of no more use.
    void close() { _world.peers.remove(_peer); }

    int32_t uid() const { return _peer.uid; }
    bool closed() const { return _peer.closing; }

private:
    server::World& _world;
    server::Peer& _peer;
    protocol::FrameAssembler _input;
    std::vector<protocol::PacketFrame> _frames;
};

/// The fixture for the server's rules.
class ServerRun : public FreshRun {
protected:
    server::World& world() { return *_world; }

    Visitor connect(server::Role role, std::string address = std::string(server::Host)) {
        return {world(), role, std::move(address)};
    }

    /// A lord in the game; the login's pushes are in its `frames`. The seeded password is the account's name.
    Visitor logIn(const std::string& name = "demo") {
        const auto login = connect(server::Role::Login).ask<msg::Login>({name + ".s1", name});
        Visitor lord = connect(server::Role::Game);
        if (login.result != 0 || lord.ask<msg::ClientLogin>({login.uid, login.sessionKey}).result != 0)
            throw engine::Error("{} cannot log in: {}", name, surroundings.log.back());
        return lord;
    }

    /// A new lord in the game, with this as his account, password and name. Each registers from an address of his
    /// own, as players do, which the bounds on one address's registrations leave alone.
    Visitor registerLord(const std::string& name, uint8_t country = 0) {
        connect(server::Role::Login, fmt::format("127.0.1.{}", ++_registered % 250))
            .ask<msg::Register>({.account = name + ".s1", .password = name, .lordName = name, .country = country});
        return logIn(name);
    }
    /// A new lord who starts past the tutorial, with the army that [newcomer] gives such a lord.
    Visitor registerPastTutorial(const std::string& name, uint8_t country = 0) {
        world().runCommand("newcomer guide 23");
        Visitor lord = registerLord(name, country);
        world().runCommand("newcomer guide 0");
        return lord;
    }

    /// Replaces the world by one that lives in this home, and speaks to the players of an edition when one is given.
    /// Earlier visitors are of no more use.
    void restartIn(const std::filesystem::path& home, const std::string& edition = {}) {
        server::Options options = surroundings.options(home);
        options.edition = edition;
        _world.emplace(options, server::installFeatures);
    }
    /// Replaces the world by a fresh one that speaks to the players of an edition.
    void restartAs(const std::string& edition) {
        server::Options options = surroundings.options();
        options.edition = edition;
        _world.emplace(options, server::installFeatures);
    }

    TestServer surroundings;

private:
    int _registered = 0;
    std::optional<server::World> _world{std::in_place, surroundings.options(), server::installFeatures};
};

} // namespace velmora::test
