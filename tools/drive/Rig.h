#pragma once

#include "app/ClientOptions.h"

#include <chrono>
#include <deque>
#include <memory>

namespace velmora::server {
class Server;
}

namespace velmora::drive {

/// The real client without a display, on stepped time. Unless the options name an endpoint, a fresh development server
/// runs beside it on the same clock. Only one rig may exist at a time.
class Rig {
public:
    /// Also moves the process into a temporary working folder, where the editors may write.
    explicit Rig(ClientOptions options);
    ~Rig();

    /// One frame of the client and one poll of the server. Throws what has reached the guard since the last one.
    void tick();
    void wait(double seconds);
    /// The frames stepped since the rig was made, restarts included: the client's game time in ticks.
    long ticks() const { return _ticks; }
    /// Leaves the app, and returns to it after so long.
    void background(double seconds);
    /// Relaunches the client on the same home.
    void restart();
    std::string serverCommand(std::string_view line);
    /// Whether the server takes connections: the driver's own one not between its console's `offline` and `online`.
    bool serverOnline() const;

    /// Quits the client and keeps in `folder` what a restart of both keeps: the server's database, the client's home
    /// and the clock. Only `resume` may follow.
    void keep(const std::filesystem::path& folder);
    /// Starts the server and relaunches the client from a copy of what `keep` kept there, on its clock, as after a
    /// restart of both.
    void resume(const std::filesystem::path& folder);

    /// Stops both and starts them again as the rig first did: a fresh server and a client on an empty home, on the
    /// same clock.
    void startAfresh();

    /// Stops both and starts them again in another edition from what a restart of both keeps, as `keep` and
    /// `resume` do: so a server that spoke to one edition comes back for the players of the other.
    void switchEdition(Edition edition);

    const ClientOptions& options() const { return _options; }

    /// The latest lines of both logs, to explain a failure.
    const std::deque<std::string>& recentLog() const { return _log; }
    /// How many lines both logs have had; the newest of them stand last in `recentLog`.
    size_t linesLogged() const { return _linesLogged; }

private:
    /// The development server on `home`, or in memory.
    void startServer(const std::filesystem::path& home);
    void awaitHttp();
    void throwFailures();
    void remember(std::string line);

    ClientOptions _options;
    std::filesystem::path _scratch;
    std::filesystem::path _previousFolder;
    double _time;
    long _ticks = 0;
    std::deque<std::string> _log;
    size_t _linesLogged = 0;
    std::vector<std::string> _failures;
    std::chrono::milliseconds _httpWaited{};
    std::unique_ptr<server::Server> _server;
};

} // namespace velmora::drive
