#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace velmora::server {

struct HttpRequest {
    std::string path;
    std::map<std::string, std::string> query;
};

/// Answers GET requests on a thread of its own, which never waits for a client.
class HttpServer {
public:
    /// Gives the body, or nothing for "not found".
    using Handler = std::function<std::optional<std::string>(const HttpRequest&)>;

    /// 0 picks a free port. Throws `engine::Error` when the port is taken.
    HttpServer(uint16_t port, Handler handler);
    ~HttpServer();

    uint16_t port() const { return _port; }

private:
    struct Listener;
    std::unique_ptr<Listener> _listener;
    uint16_t _port = 0;
};

} // namespace velmora::server
