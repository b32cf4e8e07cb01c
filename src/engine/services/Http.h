#pragma once

#include "engine/base/Lifetime.h"
#include "engine/base/Service.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {

struct HttpResponse {
    int status = 0;         ///< 0 when no whole answer arrived; `error` then says why
    std::string body;       ///< empty for a download
    std::string error;      ///< for the log, not for the player
    bool fileError = false; ///< a download could not be written, so trying again will not help

    bool ok() const { return status == 200; }
};

/// HTTP and HTTPS requests that never block. Callbacks run from the scheduler, under the guard and never before the
/// call that started the request has returned. A request is abandoned when its owner ends.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse& response)>;
    /// `percent` is 0 to 100, and is told only when it has changed.
    using Progress = std::function<void(int percent)>;

    /// An answer kept in memory may be this long; a longer one fails.
    static constexpr size_t MaxBodyBytes = 8 << 20;

    HttpClient();
    ~HttpClient();

    void get(const std::string& url, Lifetime owner, Completion completion);
    /// `target` appears, whole, only when the response is `ok()`. Missing folders are created.
    void download(const std::string& url, const std::filesystem::path& target, Lifetime owner, Progress progress,
                  Completion completion);

    /// Whether a request is under way. Whoever steps game time waits on this, for answers come in real time.
    bool busy() const { return !_transfers.empty(); }

    /// Moves the requests on. The scheduler does this every frame.
    void poll();

private:
    class Transfer;

    void start(std::unique_ptr<Transfer> transfer);

    std::shared_ptr<void> _multi;
    std::vector<std::unique_ptr<Transfer>> _transfers;
    Scope _scope;
};

inline HttpClient& http() {
    return service<HttpClient>();
}

} // namespace velmora::engine
