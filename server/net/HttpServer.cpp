#include "server/net/HttpServer.h"

#include "engine/base/Guard.h"
#include "server/core/Peers.h"

#include <arpa/inet.h>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmora::server {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int NotFound = 404;
/// Clients beyond this wait in the listener's backlog.
constexpr size_t MostExchanges = 1000;
constexpr size_t MaxHeadBytes = 8 * 1024;
/// No request's body is ever read; one under this is let through and thrown away.
constexpr size_t MaxBodyBytes = 64 * 1024;
/// After an answer, what comes is read and thrown away for a while, so that the client reads the answer and is not
/// reset by a close with unread bytes.
constexpr size_t MaxLingerBytes = MaxBodyBytes + 192 * 1024;
/// From the connection's start, for the head; for taking the answer; and from the answer's end, for lingering.
constexpr auto HeadTime = 2s, ExchangeTime = 60s, LingerTime = 2s;
constexpr size_t ReadSize = 16 * 1024;

std::string statusOnly(int code, std::string_view reason) {
    return fmt::format("HTTP/1.1 {} {}\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", code, reason);
}

/// The length of the head, once its empty line has come.
std::optional<size_t> headLength(std::string_view bytes) {
    const size_t end = bytes.find("\r\n\r\n");
    return end == bytes.npos ? std::nullopt : std::optional(end + 4);
}

/// The body's length as the head gives it; none without the header, and the largest size for one that is malformed.
std::optional<size_t> declaredLength(std::string_view head) {
    std::string lower(head);
    std::ranges::transform(lower, lower.begin(), [](unsigned char letter) { return char(std::tolower(letter)); });
    constexpr std::string_view name = "\ncontent-length:";
    const size_t at = lower.find(name);
    if (at == lower.npos) return std::nullopt;
    const char* start = lower.data() + at + name.size();
    while (*start == ' ' || *start == '\t')
        ++start;
    size_t length = 0;
    const auto [end, error] = std::from_chars(start, lower.data() + lower.size(), length);
    return error == std::errc() ? length : SIZE_MAX;
}

/// A head that has come whole, in place of a socket; the answer piles up in `output`.
class HeadStream final : public httplib::Stream {
public:
    explicit HeadStream(std::string_view head) : _head(head) {}

    bool is_readable() const override { return !_head.empty(); }
    bool is_writable() const override { return true; }

    ssize_t read(char* bytes, size_t size) override {
        const size_t count = std::min(size, _head.size());
        std::copy_n(_head.data(), count, bytes);
        _head.remove_prefix(count);
        return ssize_t(count);
    }
    ssize_t write(const char* bytes, size_t size) override {
        output.append(bytes, size);
        return ssize_t(size);
    }

    // No handler asks for the addresses.
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string output;

private:
    std::string_view _head;
};

/// The library only reads requests and writes answers here; it never sees a socket.
class Answerer : public httplib::Server {
public:
    std::string answer(std::string_view head) {
        HeadStream stream(head);
        bool closedByPeer = false;
        process_request(stream, /*close_connection=*/true, closedByPeer, nullptr);
        return std::move(stream.output);
    }
};

/// One client, from its connection to its close.
struct Exchange {
    enum class Stage { Head, Answer, Linger };

    int socket;
    Clock::time_point start = Clock::now();
    Stage stage = Stage::Head;
    std::string bytes; ///< the head as it comes, then the answer
    size_t sent = 0;
    size_t lingered = 0;
    Clock::time_point lingerUntil{};

    Clock::time_point deadline() const {
        if (stage == Stage::Head) return start + HeadTime;
        return stage == Stage::Answer ? start + ExchangeTime : lingerUntil;
    }
};

} // namespace

/// Every socket is non-blocking and served by one thread, so a slow client holds nothing but its own connection.
struct HttpServer::Listener {
    Answerer answerer;
    int socket = -1;
    int wake[2] = {-1, -1};
    std::atomic<bool> stopping = false;
    std::list<Exchange> exchanges;
    std::thread thread;

    ~Listener() {
        for (const int descriptor : {socket, wake[0], wake[1]})
            if (descriptor >= 0) close(descriptor);
    }

    void run() {
        while (!stopping) {
            waitForTraffic();
            if (stopping) return;
            accept();
            const auto now = Clock::now();
            std::erase_if(exchanges, [&](Exchange& exchange) {
                const bool goesOn = advance(exchange, now);
                if (!goesOn) close(exchange.socket);
                return !goesOn;
            });
        }
    }

    void waitForTraffic() {
        std::vector<pollfd> watched{{wake[0], POLLIN, 0}};
        if (exchanges.size() < MostExchanges) watched.push_back({socket, POLLIN, 0});
        auto soonest = Clock::now() + 1s;
        for (const Exchange& exchange : exchanges) {
            watched.push_back(
                {exchange.socket, short(exchange.stage == Exchange::Stage::Answer ? POLLOUT : POLLIN), 0});
            soonest = std::min(soonest, exchange.deadline());
        }
        const auto patience = std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now());
        poll(watched.data(), watched.size(), int(std::max<int64_t>(0, patience.count())));
    }

    void accept() {
        while (exchanges.size() < MostExchanges) {
            const int client = accept4(socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client < 0) return;
            exchanges.push_back({client});
        }
    }

    /// Whether the connection stays open.
    bool advance(Exchange& exchange, Clock::time_point now) {
        switch (exchange.stage) {
        case Exchange::Stage::Head: return readHead(exchange, now);
        case Exchange::Stage::Answer: return sendAnswer(exchange, now);
        case Exchange::Stage::Linger: return linger(exchange, now);
        }
        return false;
    }

    bool readHead(Exchange& exchange, Clock::time_point now) {
        std::array<char, ReadSize> chunk;
        while (exchange.bytes.size() <= MaxHeadBytes) {
            const ssize_t count = recv(exchange.socket, chunk.data(), chunk.size(), 0);
            if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return false;
            if (count < 0) break;
            exchange.bytes.append(chunk.data(), size_t(count));
        }
        const auto head = headLength(exchange.bytes);
        if ((head && *head > MaxHeadBytes) || (!head && exchange.bytes.size() > MaxHeadBytes))
            return answer(exchange, statusOnly(431, "Request Header Fields Too Large"));
        if (head && declaredLength(exchange.bytes.substr(0, *head)).value_or(0) > MaxBodyBytes)
            return answer(exchange, statusOnly(413, "Payload Too Large"));
        if (head) return answer(exchange, answerer.answer(std::string_view(exchange.bytes).substr(0, *head)));
        if (now >= exchange.deadline()) return answer(exchange, statusOnly(408, "Request Timeout"));
        return true;
    }

    bool answer(Exchange& exchange, std::string bytes) {
        exchange.stage = Exchange::Stage::Answer;
        exchange.bytes = std::move(bytes);
        return sendAnswer(exchange, Clock::now());
    }

    static bool sendAnswer(Exchange& exchange, Clock::time_point now) {
        while (exchange.sent < exchange.bytes.size()) {
            const ssize_t count = send(exchange.socket, exchange.bytes.data() + exchange.sent,
                                       exchange.bytes.size() - exchange.sent, MSG_NOSIGNAL);
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return now < exchange.deadline();
            if (count < 0) return false;
            exchange.sent += size_t(count);
        }
        shutdown(exchange.socket, SHUT_WR);
        exchange.stage = Exchange::Stage::Linger;
        exchange.bytes = {};
        exchange.lingerUntil = now + LingerTime;
        return true;
    }

    static bool linger(Exchange& exchange, Clock::time_point now) {
        std::array<char, ReadSize> chunk;
        for (;;) {
            const ssize_t count = recv(exchange.socket, chunk.data(), chunk.size(), 0);
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return now < exchange.deadline();
            if (count <= 0) return false;
            exchange.lingered += size_t(count);
            if (exchange.lingered > MaxLingerBytes) return false;
        }
    }
};

HttpServer::HttpServer(uint16_t port, Handler handler) : _listener(std::make_unique<Listener>()) {
    // Ahead of the library's routing, no request body is ever read and no path meets a regular expression.
    _listener->answerer.set_pre_routing_handler(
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

    Listener& listener = *_listener;
    listener.socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Only this: sharing the port as well would let a second server listen on it unnoticed.
    const int yes = 1;
    setsockopt(listener.socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
    inet_pton(AF_INET, std::string(Host).c_str(), &address.sin_addr);
    socklen_t size = sizeof address;
    if (listener.socket < 0 || bind(listener.socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.socket, SOMAXCONN) != 0 ||
        getsockname(listener.socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw errno == EADDRINUSE ? portInUse(port) : engine::Error("cannot listen on port {}", port);
    _port = ntohs(address.sin_port);

    if (pipe2(listener.wake, O_CLOEXEC | O_NONBLOCK) != 0) throw engine::Error("cannot make a pipe");
    listener.thread = std::thread([&listener] { listener.run(); });
}

HttpServer::~HttpServer() {
    _listener->stopping = true;
    const char wake = 0;
    [[maybe_unused]] const auto written = write(_listener->wake[1], &wake, 1);
    _listener->thread.join();
    for (const Exchange& exchange : _listener->exchanges)
        close(exchange.socket);
}

} // namespace velmora::server
