#pragma once

#include "app/ClientOptions.h"
#include "engine/TickPace.h"
#include "engine/base/Lifetime.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <set>

namespace velmora::server {
class Server;
}

namespace velmora::drive {

/// What ended the client's session and brought its login screen.
enum class SessionEnd {
    /// A lord is logged in, or the login screen came with none of the others.
    None,
    Launch,
    /// The server's kick: the account logged in elsewhere.
    Kick,
    /// The connection was lost or could not be made, and the client said so or gave up.
    LostConnection,
    /// The game's own way back to its login: the account switch, a long absence, the partner's logout.
    ReturnToLogin,
};

/// As in "at the login screen, after the server's kick".
std::string_view describe(SessionEnd end);

/// The real client without a display, on stepped time or, from `runOnWallClock`, on the wall clock. Unless the options
/// name an endpoint, a fresh development server runs beside it on the same clock. Only one rig may exist at a time.
class Rig {
public:
    /// Also moves the process into a temporary working folder, where the editors may write.
    explicit Rig(ClientOptions options);
    ~Rig();

    /// One frame of the client and one poll of the server. Throws what has reached the guard since the last one. On the
    /// wall clock it first waits for the frame to be due, drawing the frames stepped before and polling the server
    /// meanwhile.
    void tick();
    void wait(double seconds);
    /// The frames stepped since the rig was made, restarts included: the client's game time in ticks.
    long ticks() const { return _ticks; }
    /// Leaves the app, and returns to it after so long.
    void background(double seconds);
    /// Relaunches the client on the same home.
    void restart();
    std::string serverCommand(std::string_view line);
    /// While the login screen shows, what brought it: the launch, or what ended the session when the game left its
    /// screens for it.
    SessionEnd sessionEnd() const { return _sessionEnd.end; }
    /// Whether the server or the network has ended the session since a lord was last admitted, or did so before the
    /// login screen that shows.
    bool serverEndedSession() const { return byServer(_reason.end) || byServer(_sessionEnd.end); }
    /// Whether the player's own way or a fault of the server accounts for the login screen that shows: the launch, the
    /// game's way back to its login, or the kick or lost connection that a fault set since a lord was last admitted
    /// brings, or a stall set before that which no request had met by then.
    bool sessionEndExplained() const {
        return _sessionEnd.end == SessionEnd::Launch || _sessionEnd.end == SessionEnd::ReturnToLogin ||
               _sessionEnd.byFault;
    }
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

    /// From now on time is the wall clock's, as in a window: the client steps at the real 30 Hz, catching up after a
    /// slow frame as the game's own loop does, draws each frame into its hidden window, so that screens build and
    /// pictures decode over the frames before they show, and the server is polled between the frames on the same
    /// clock, so that what it sends lands whenever it comes. It lasts until the rig ends.
    void runOnWallClock();
    /// On the wall clock: what the frames have taken so far, as in "wall clock: 120.0 s, 3600 ticks, 3590 frames
    /// drawn, 10 ticks late".
    std::optional<std::string> wallClockRun() const;

    /// Adds a line to the settings.ini of the driver's own server, under its section, and starts server and client
    /// again from what a restart keeps; every server that the rig starts later has it too.
    void setServerSetting(std::string_view section, std::string_view line);

    /// The latest lines of both logs, for `until-logged` to search and to explain a failure.
    const std::deque<std::string>& recentLog() const { return _log; }
    /// How many lines both logs have had; the newest of them stand last in `recentLog`.
    size_t linesLogged() const { return _linesLogged; }
    /// A stretch of `recentLog`.
    struct LogLines {
        std::deque<std::string>::const_iterator first, last;
        auto begin() const { return first; }
        auto end() const { return last; }
    };
    /// The lines logged after the first `mark` of them, as far as `recentLog` still holds them.
    LogLines loggedSince(size_t mark) const {
        const size_t fresh = std::min(_linesLogged - mark, _log.size());
        return {_log.end() - ptrdiff_t(fresh), _log.end()};
    }

private:
    /// What ended a session, and whether one of the faults that the console set since a lord was last admitted ends one
    /// so: a stall, a drop and going offline lose the connection, and a kick kicks.
    struct Ending {
        SessionEnd end = SessionEnd::None;
        bool byFault = false;
    };

    /// The development server on `home`, or in memory unless settings of the journey's own need a home.
    void startServer(std::filesystem::path home);
    /// The time that client and server read: stepped, or the wall clock's.
    double now() const;
    /// On the wall clock: draws what was stepped and serves the server until the next tick is due.
    void awaitTick();
    void pollServerUntil(std::chrono::steady_clock::time_point until);
    void awaitHttp();
    void throwFailures();
    void remember(std::string line);
    /// Hears, in the client just launched, what ends its session.
    void hearSessionEnds();
    /// Takes what led to the login screen when it opens.
    void watchLogin();
    static bool byServer(SessionEnd end) { return end == SessionEnd::Kick || end == SessionEnd::LostConnection; }
    /// The end, and whether a fault set since the lord was last admitted brings it.
    Ending ending(SessionEnd end) const;

    ClientOptions _options;
    std::filesystem::path _scratch;
    std::filesystem::path _previousFolder;
    double _time;
    long _ticks = 0;
    struct WallClock {
        std::chrono::steady_clock::time_point started;
        /// The time that client and server read when it started; the console's `clock` moves it.
        double startTime = 0;
        /// The game's own pace of ticks to the frames, each frame's ticks stepped one by one.
        engine::TickPace pace;
        long ticks = 0, frames = 0, late = 0;
        int stepsSinceDrawn = 0;
    };
    std::optional<WallClock> _wall;
    /// Lines for settings.ini under their sections, for every server the rig starts.
    std::map<std::string, std::string, std::less<>> _serverSettings;
    std::deque<std::string> _log;
    size_t _linesLogged = 0;
    std::vector<std::string> _failures;
    std::chrono::milliseconds _httpWaited{};
    std::unique_ptr<server::Server> _server;
    Ending _sessionEnd;
    /// What the server or the network did first since a lord was last admitted.
    Ending _reason;
    /// Why the game last left its screens, for the login screen that follows, unless the loading screen comes first.
    /// An admission that comes meanwhile, as a reconnection's while the screens close, leaves it.
    Ending _leaving;
    /// The first words of the console's commands given since a lord was last admitted, and a stall given before that
    /// which no request had met by then.
    std::set<std::string> _commands;
    bool _atLogin = false;
    engine::Scope _hearing;
};

} // namespace velmora::drive
