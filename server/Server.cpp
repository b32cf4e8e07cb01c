/*
 * Joins the game world, its TCP host and an HTTP server into one object that its owner drives by
 * calling `poll`. A poll first updates the world, then serves the TCP side, then lets the web
 * files log their requests. HTTP requests are answered outside this cycle: the handler sends store
 * paths to the order book and the rest to the web files.
 */
#include "server/Server.h"

#include "server/Features.h"
#include "server/core/World.h"
#include "server/net/HttpServer.h"
#include "server/net/TcpHost.h"
#include "server/net/WebFiles.h"
#include "server/store/Store.h"

namespace velmora::server {

struct Server::Parts {
    explicit Parts(const Options& options)
        : world(options, installFeatures), store(orderBookOf(world)),
          tcp(world, options.port == 0 ? 0 : options.port + 1), files(world),
          http(options.port, [this](const HttpRequest& request) { return answer(request); }) {
        files.setEndpoint(endpoint());
        world.command("offline", "- closes every connection and accepts no more", [this](Arguments&) {
            world.peers.closeAll();
            tcp.stopListening();
        });
        world.command("online", "- accepts connections again", [this](Arguments&) { tcp.listen(); });
    }

    std::optional<std::string> answer(const HttpRequest& request) {
        if (request.path.starts_with(storefront::Root)) return answerStore(*store, request);
        return files.answer(request);
    }

    std::string endpoint() const { return fmt::format("http://{}:{}", Host, http.port()); }

    World world;
    /// The HTTP thread's own hold on it.
    std::shared_ptr<OrderBook> store;
    TcpHost tcp;
    WebFiles files;
    // Declared last, so that it is built after `store` and `files`, which its handler reads, and
    // destroyed before them.
    HttpServer http;
};

Server::Server(Options options) : _parts(std::make_unique<Parts>(options)) {}

// Defined here, where `Parts` is complete, as `unique_ptr` needs to delete it.
Server::~Server() = default;

void Server::poll(std::chrono::milliseconds patience) {
    World& world = _parts->world;
    world.update();
    // The wait ends when a held refusal is due.
    if (const auto due = world.router.nextDue()) {
        // Rounded up: 0.4 ms left becomes 1 ms, where rounding down would give 0 and end the wait
        // too early. An overdue refusal gives 0.
        const auto until = std::chrono::duration<double>(std::max(0.0, *due - world.preciseNow()));
        patience = std::min(patience, std::chrono::ceil<std::chrono::milliseconds>(until));
    }
    _parts->tcp.poll(patience);
    _parts->files.logRequests();
}

std::string Server::command(std::string_view line) {
    return _parts->world.runCommand(line);
}

bool Server::online() const {
    return _parts->tcp.listening();
}

uint16_t Server::httpPort() const {
    return _parts->http.port();
}

uint16_t Server::loginPort() const {
    return _parts->world.ports.at(Role::Login);
}

std::string Server::endpoint() const {
    return _parts->endpoint();
}

World& Server::world() {
    return _parts->world;
}

} // namespace velmora::server
