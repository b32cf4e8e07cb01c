#include "tools/drive/Rig.h"

#include "app/Launch.h"
#include "engine/Engine.h"
#include "engine/base/FileIo.h"
#include "engine/services/Http.h"
#include "main/GameEvent/NetEvents.h"
#include "main/GameEvent/ScreenEvents.h"
#include "main/NetSystem/NetSystem.h"
#include "main/UI/Navigation/Navigation.h"
#include "server/Server.h"
#include "server/core/World.h"

#include <charconv>
#include <mutex>
#include <thread>

namespace velmora::drive {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::director;

/// Noon of 1 January 2026, UTC: every journey is played on the same day.
constexpr double StartTime = 1'767'268'800;
/// Enough for every line that a long step, such as a monkey's, logs before `until-logged` looks at them.
constexpr size_t LogLinesKept = 100'000;
/// An HTTP server that has not answered by then is taken to be stalling, and game time goes on.
constexpr auto HttpPatience = 10s;

fs::path makeScratchFolder() {
    std::string pattern = fs::temp_directory_path() / "velmora-drive-XXXXXX";
    if (!mkdtemp(pattern.data())) throw engine::Error("cannot make a temporary folder");
    return pattern;
}

} // namespace

std::string_view describe(SessionEnd end) {
    switch (end) {
    case SessionEnd::None: break;
    case SessionEnd::Launch: return "the launch";
    case SessionEnd::Kick: return "the server's kick";
    case SessionEnd::LostConnection: return "the lost connection";
    case SessionEnd::ReturnToLogin: return "the game's way back to its login";
    }
    return "no end of the session";
}

Rig::Rig(ClientOptions options)
    : _options(std::move(options)), _scratch(makeScratchFolder()), _previousFolder(fs::current_path()),
      _time(_options.endpoint ? double(std::time(nullptr)) : StartTime) {
    _options.home = fs::absolute(_options.home.value_or(_scratch / "home"));
    if (!_options.size) _options.size = {960, 540};
    if (!_options.endpoint) startServer({});
    fs::current_path(_scratch);
    engine::setLogSink([this](auto, std::string_view line) { remember(fmt::format("client: {}", line)); });
    engine::setFailureObserver([this](const std::string& message) { _failures.push_back(message); });
    restart();
}

Rig::~Rig() {
    engine::resetServices();
    _server.reset();
    engine::setFailureObserver({});
    engine::setLogSink({});
    std::error_code ignored;
    fs::current_path(_previousFolder, ignored);
    fs::remove_all(_scratch, ignored);
}

void Rig::startServer(fs::path home) {
    if (!_serverSettings.empty()) {
        if (home.empty()) {
            home = _scratch / "server";
            fs::remove_all(home);
            fs::create_directories(home);
        }
        std::string text;
        for (const auto& [section, lines] : _serverSettings)
            text += fmt::format("[{}]\n{}", section, lines);
        engine::writeFileAtomically(home / "settings.ini", text);
    }
    _server = std::make_unique<server::Server>(
        server::Options{.home = home,
                        .clock = [this] { return now(); },
                        .cheapHashing = true,
                        .hashingThreads = 0,
                        .log = [this](auto, std::string_view line) { remember(fmt::format("server: {}", line)); },
                        .edition = _options.edition == Edition::Tw ? "tw" : "",
                        .seed = 1});
    _options.endpoint = _server->endpoint();
}

void Rig::keep(const fs::path& folder) {
    if (!_server) throw engine::Error("only the driver's own server can be kept: leave out --endpoint");
    engine::resetServices();
    // Made beside the folder and then put in its place, so that no one resumes from half of it.
    const fs::path made = fs::path(folder).concat(".made");
    fs::remove_all(made);
    fs::create_directories(made / "server");
    _server->world().database.run("VACUUM INTO CAST(? AS TEXT)", {(made / "server" / "velmora.db").string()});
    fs::copy(*_options.home, made / "home", fs::copy_options::recursive);
    engine::writeFileAtomically(made / "clock", fmt::format("{}", now()));
    fs::remove_all(folder);
    fs::rename(made, folder);
}

void Rig::resume(const fs::path& folder) {
    if (!_server) throw engine::Error("only the driver's own server can be resumed: leave out --endpoint");
    if (!fs::is_regular_file(folder / "clock")) throw engine::Error("nothing is kept in {}", folder.string());
    const std::string clock = engine::readFile(folder / "clock");
    double time = 0;
    if (std::from_chars(clock.data(), clock.data() + clock.size(), time).ec != std::errc())
        throw engine::Error("{} holds no clock", (folder / "clock").string());
    engine::resetServices();
    _server.reset();
    const fs::path serverHome = _scratch / "server";
    fs::remove_all(serverHome);
    fs::copy(folder / "server", serverHome, fs::copy_options::recursive);
    fs::remove_all(*_options.home);
    fs::copy(folder / "home", *_options.home, fs::copy_options::recursive);
    _time = time;
    if (_wall) {
        _wall->started = std::chrono::steady_clock::now();
        _wall->startTime = time;
    }
    startServer(serverHome);
    restart();
}

void Rig::startAfresh() {
    if (!_server) throw engine::Error("only the driver's own server can start afresh: leave out --endpoint");
    engine::resetServices();
    _server.reset();
    fs::remove_all(*_options.home);
    startServer({});
    restart();
}

void Rig::switchEdition(Edition edition) {
    const fs::path folder = _scratch / "switching";
    keep(folder);
    _options.edition = edition;
    resume(folder);
    fs::remove_all(folder);
}

void Rig::restart() {
    engine::resetServices();
    engine::wallClock().setSource([this] { return now(); });
    engine::images().setDecodesAhead(_wall.has_value());
    director().setDrawsEachFrame(_wall.has_value());
    launch(_options);
    // A relaunch after the session has ended keeps what ended it.
    _leaving = _atLogin && _sessionEnd.end != SessionEnd::None ? _sessionEnd
               : _reason.end != SessionEnd::None               ? _reason
                                                               : ending(SessionEnd::Launch);
    _reason = {};
    _atLogin = false;
    hearSessionEnds();
}

Rig::Ending Rig::ending(SessionEnd end) const {
    const bool kicks = _commands.contains("kick");
    const bool losesConnection =
        kicks || _commands.contains("stall") || _commands.contains("drop") || _commands.contains("offline");
    return {end, end == SessionEnd::Kick ? kicks : end == SessionEnd::LostConnection && losesConnection};
}

void Rig::hearSessionEnds() {
    _hearing.reset();
    const auto ends = [this](SessionEnd end) {
        return [this, end] {
            if (_reason.end == SessionEnd::None) _reason = ending(end);
        };
    };
    AddEvent(GameEvent_UILogin_Succeed, _hearing, [this] {
        _reason = {};
        _commands.clear();
        // A stall that no request has met yet is still to come, and so is the loss that it brings.
        if (_server && _server->world().router.holdsStall()) _commands.emplace("stall");
    });
    AddEvent(GameEvent_NetKicked, _hearing, ends(SessionEnd::Kick));
    AddEvent(GameEvent_NetLost, _hearing, ends(SessionEnd::LostConnection));
    // The loading screen that cannot reach the map server asks the player to go in again without a word of the loss.
    AddEvent(SocketTCP_EVENT_CONNECT_FAILURE, _hearing, ends(SessionEnd::LostConnection));
    AddEvent(SocketTCP_EVENT_CLOSED, _hearing, [lost = ends(SessionEnd::LostConnection)](const SocketEventData& data) {
        if (data.name == Connection::Game) lost();
    });
    // The kick's notice and the lost connection's dialog lead out this way too, and came first.
    AddEvent(GameEvent_LeavingScreens, _hearing,
             [this] { _leaving = _reason.end != SessionEnd::None ? _reason : ending(SessionEnd::ReturnToLogin); });
}

void Rig::watchLogin() {
    const bool atLogin = isUIOpen(UIType_LoginUI);
    // The lost connection's dialog that leads back in through the loading screen has not led to the login.
    if (isUIOpen(UIType_LoadingUI)) _leaving = {};
    if (atLogin && !_atLogin) _sessionEnd = std::exchange(_leaving, {});
    if (!atLogin && _atLogin) _sessionEnd = {};
    _atLogin = atLogin;
}

void Rig::tick() {
    if (_wall)
        awaitTick();
    else
        _time += 1.0 / engine::Director::TicksPerSecond;
    ++_ticks;
    director().step();
    watchLogin();
    if (_server) _server->poll();
    if (!_wall) {
        // Our own server answers within its poll; another one needs real time.
        if (GetNetSystem().busy()) std::this_thread::sleep_for(_server ? 100us : 20ms);
        if (engine::images().busy()) std::this_thread::sleep_for(2ms);
        awaitHttp();
    }
    throwFailures();
}

double Rig::now() const {
    if (!_wall) return _time;
    return _wall->startTime + std::chrono::duration<double>(std::chrono::steady_clock::now() - _wall->started).count();
}

void Rig::runOnWallClock() {
    if (_wall) return;
    const auto started = std::chrono::steady_clock::now();
    _wall = WallClock{.started = started, .startTime = _time, .pace = engine::TickPace(started)};
    engine::images().setDecodesAhead(true);
    director().setDrawsEachFrame(true);
}

void Rig::awaitTick() {
    using Clock = std::chrono::steady_clock;
    WallClock& wall = *_wall;
    ++wall.ticks;
    if (wall.stepsSinceDrawn > 0 && wall.pace.tick(Clock::now())) {
        ++wall.late;
    } else {
        // The frame of the ticks stepped since the last one is drawn before the next ones are waited for.
        if (wall.stepsSinceDrawn > 0) {
            if (!director().quitting()) director().draw();
            ++wall.frames;
            wall.stepsSinceDrawn = 0;
        }
        pollServerUntil(wall.pace.due());
        wall.pace.frame(Clock::now());
        wall.pace.tick(Clock::now());
    }
    ++wall.stepsSinceDrawn;
}

void Rig::pollServerUntil(std::chrono::steady_clock::time_point until) {
    using Clock = std::chrono::steady_clock;
    for (auto left = until - Clock::now(); left > 0ns; left = until - Clock::now()) {
        const auto patience = std::chrono::floor<std::chrono::milliseconds>(left);
        if (_server && patience > 0ms)
            _server->poll(std::min<std::chrono::milliseconds>(patience, 1ms));
        else
            std::this_thread::sleep_until(_server ? Clock::now() + std::min<Clock::duration>(left, 1ms) : until);
    }
    if (_server) _server->poll();
}

std::optional<std::string> Rig::wallClockRun() const {
    if (!_wall) return std::nullopt;
    // A run that drew nothing was no run in a window.
    if (_wall->ticks > engine::TickPace::TicksPerSecond && _wall->frames == 0)
        throw engine::Error("the wall clock stepped {} ticks and drew no frame", _wall->ticks);
    return fmt::format("wall clock: {:.1f} s, {} ticks, {} frames drawn, {} ticks late",
                       std::chrono::duration<double>(std::chrono::steady_clock::now() - _wall->started).count(),
                       _wall->ticks, _wall->frames, _wall->late);
}

void Rig::setServerSetting(std::string_view section, std::string_view line) {
    if (!_server) throw engine::Error("only the driver's own server takes settings: leave out --endpoint");
    _serverSettings[std::string(section)] += fmt::format("{}\n", line);
    const fs::path folder = _scratch / "setting";
    keep(folder);
    resume(folder);
    fs::remove_all(folder);
}

void Rig::awaitHttp() {
    for (; engine::http().busy() && _httpWaited < HttpPatience; _httpWaited += 1ms) {
        std::this_thread::sleep_for(1ms);
        engine::http().poll();
    }
    if (!engine::http().busy()) _httpWaited = {};
}

void Rig::throwFailures() {
    if (!_failures.empty()) throw engine::Error("the guard reported: {}", std::exchange(_failures, {}).front());
    if (const auto& missing = engine::fonts().missingLetters(); !missing.empty())
        throw engine::Error("no font has the letter U+{:04X}", uint32_t(*missing.begin()));
}

void Rig::wait(double seconds) {
    for (auto left = std::lround(seconds * engine::Director::TicksPerSecond); left > 0; --left)
        tick();
}

void Rig::background(double seconds) {
    director().setInBackground(true);
    if (_wall) {
        pollServerUntil(std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
        _wall->pace = engine::TickPace(std::chrono::steady_clock::now());
    } else {
        _time += seconds;
    }
    if (_server) _server->poll();
    director().setInBackground(false);
    tick();
}

std::string Rig::serverCommand(std::string_view line) {
    if (!_server) throw engine::Error("server commands need the driver's own server: leave out --endpoint");
    _commands.emplace(line.substr(0, line.find(' ')));
    // A stall lifted before it was met loses no connection any more.
    if (line == "lift") _commands.erase("stall");
    // The client's clock moves with the server's, so that what it counts down from the server's times ends as well:
    // the shift that the command made is handed to the clock that both read.
    if (line.starts_with("clock ")) {
        server::World& world = _server->world();
        const int64_t before = world.now();
        const std::string answer = _server->command(line);
        const int64_t moved = world.now() - before;
        if (moved > 0) {
            world.transact([&] { world.advanceClock(int32_t(-moved)); });
            (_wall ? _wall->startTime : _time) += double(moved);
        }
        return answer;
    }
    return _server->command(line);
}

bool Rig::serverOnline() const {
    return !_server || _server->online();
}

void Rig::remember(std::string line) {
    static std::mutex mutex; // the HTTP server logs from its own threads
    const std::lock_guard lock(mutex);
    _log.push_back(std::move(line));
    ++_linesLogged;
    if (_log.size() > LogLinesKept) _log.pop_front();
}

} // namespace velmora::drive
