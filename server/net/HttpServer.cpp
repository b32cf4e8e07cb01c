#include "server/net/HttpServer.h"

#include "engine/base/Guard.h"
#include "server/core/Peers.h"

#include <httplib.h>

namespace velmora::server {
namespace {

constexpr size_t WorkerThreads = 4;
constexpr int NotFound = 404;

/// The library's default would let a second server share the port unnoticed.
void reuseAddressOnly(int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

} // namespace

struct HttpServer::Listener {
    httplib::Server server;
    std::thread thread;
};

HttpServer::HttpServer(uint16_t port, Handler handler) : _listener(std::make_unique<Listener>()) {
    httplib::Server& server = _listener->server;
    server.new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads); };
    server.set_socket_options(reuseAddressOnly);
    // An idle connection would hold a worker, and with it the shutdown.
    server.set_keep_alive_max_count(1);
    // Ahead of the library's routing, no request body is ever read and no path meets a regular expression.
    server.set_pre_routing_handler(
        [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
            const auto body = request.method == "GET"
                                  ? handler({request.path, {request.params.begin(), request.params.end()}})
                                  : std::nullopt;
            if (body)
                response.set_content(*body, "application/octet-stream");
            else
                response.status = NotFound;
            return httplib::Server::HandlerResponse::Handled;
        });

    const std::string host(Host);
    const int bound = port == 0 ? server.bind_to_any_port(host) : server.bind_to_port(host, port) ? port : -1;
    if (bound < 0) throw engine::Error("cannot listen on port {}", port);
    _port = uint16_t(bound);

    _listener->thread = std::thread([&server] { server.listen_after_bind(); });
    // A stop that came before the loop had started would be lost.
    while (!server.is_running())
        std::this_thread::yield();
}

HttpServer::~HttpServer() {
    _listener->server.stop();
    _listener->thread.join();
}

} // namespace velmora::server
