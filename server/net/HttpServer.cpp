#include "server/net/HttpServer.h"

#include "engine/base/Guard.h"
#include "server/core/Peers.h"

#include <cerrno>
#include <httplib.h>
#include <poll.h>

namespace velmora::server {
namespace {

constexpr size_t WorkerThreads = 4;
constexpr int NotFound = 404;

/// The library's default would let a second server share the port unnoticed.
void reuseAddressOnly(int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

/// One client's socket. The library would take a request of any length at any pace, so a peer could fill the memory
/// or hold a worker for ever.
class HttpConnection final : public httplib::Stream {
public:
    explicit HttpConnection(int socket) : _socket(socket) {}
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;
    ~HttpConnection() override { close(_socket); }

    bool is_readable() const override { return waitFor(POLLIN, RequestTime); }
    bool is_writable() const override { return waitFor(POLLOUT, ExchangeTime); }

    ssize_t read(char* bytes, size_t size) override {
        if (_allowance == 0 || !is_readable()) return -1;
        const ssize_t count = recv(_socket, bytes, std::min(size, _allowance), MSG_DONTWAIT);
        if (count > 0) _allowance -= size_t(count);
        return count;
    }

    ssize_t write(const char* bytes, size_t size) override {
        for (size_t sent = 0; sent < size;) {
            const ssize_t count =
                is_writable() ? send(_socket, bytes + sent, size - sent, MSG_DONTWAIT | MSG_NOSIGNAL) : -1;
            if (count < 0) return -1;
            sent += size_t(count);
        }
        return ssize_t(size);
    }

    // No handler asks for the addresses.
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return _socket; }

private:
    using Clock = std::chrono::steady_clock;

    static constexpr size_t MaxRequestBytes = 12 * 1024;
    /// Both count from the start of the connection.
    static constexpr std::chrono::seconds RequestTime{5}, ExchangeTime{60};

    bool waitFor(short event, std::chrono::seconds limit) const {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(_start + limit - Clock::now());
        pollfd watched{_socket, event, 0};
        return left.count() > 0 && poll(&watched, 1, int(left.count())) > 0;
    }

    int _socket;
    size_t _allowance = MaxRequestBytes;
    Clock::time_point _start = Clock::now();
};

/// Serves one request on each connection, within the limits of `HttpConnection`.
class LimitedServer : public httplib::Server {
    bool process_and_close_socket(socket_t socket) override {
        HttpConnection connection(socket);
        bool closedByPeer = false;
        return process_request(connection, /*close_connection=*/true, closedByPeer, nullptr);
    }
};

} // namespace

struct HttpServer::Listener {
    LimitedServer server;
    std::thread thread;
};

HttpServer::HttpServer(uint16_t port, Handler handler) : _listener(std::make_unique<Listener>()) {
    httplib::Server& server = _listener->server;
    server.new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads); };
    server.set_socket_options(reuseAddressOnly);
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
    if (bound < 0) throw errno == EADDRINUSE ? portInUse(port) : engine::Error("cannot listen on port {}", port);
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
