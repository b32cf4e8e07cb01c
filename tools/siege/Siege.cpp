#include "tools/siege/Siege.h"

#include "protocol/messages/Formation.h"
#include "protocol/messages/Login.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>

namespace velmora::siege {
namespace {

constexpr milliseconds Patience{10'000};

int millisecondsUntil(Clock::time_point deadline) {
    return int(std::max<int64_t>(0, std::chrono::ceil<milliseconds>(deadline - Clock::now()).count()));
}

/// Reads until the server closes or the deadline passes; gives whether it closed.
bool readToClose(const test::RawSocket& socket, std::string& bytes, Clock::time_point deadline) {
    std::array<char, 4096> chunk;
    for (;;) {
        pollfd readable{socket.descriptor(), POLLIN, 0};
        if (poll(&readable, 1, millisecondsUntil(deadline)) <= 0) return false;
        const ssize_t size = recv(socket.descriptor(), chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (size < 0 && errno == EAGAIN) continue;
        if (size <= 0) return true;
        bytes.append(chunk.data(), size_t(size));
    }
}

int statusOf(std::string_view answer) {
    constexpr std::string_view start = "HTTP/1.1 ";
    return answer.starts_with(start) && answer.size() >= start.size() + 3 ? std::atoi(answer.data() + start.size()) : 0;
}

template <class Work>
double secondsOf(Work work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

test::RawSocket connectTo(uint16_t port, const std::string& from) {
    test::RawSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!from.empty()) {
        sockaddr_in local{AF_INET, 0, {}, {}};
        if (inet_pton(AF_INET, from.c_str(), &local.sin_addr) != 1 ||
            bind(socket.descriptor(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
            throw engine::Error("cannot connect from {}", from);
    }
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
    if (connect(socket.descriptor(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw engine::Error("cannot connect to port {}", port);
    const int yes = 1;
    setsockopt(socket.descriptor(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    return socket;
}

protocol::PacketFrame Line::next(Clock::time_point deadline) {
    for (;;) {
        if (auto frame = _input.next()) return *frame;
        pollfd readable{_socket.descriptor(), POLLIN, 0};
        if (poll(&readable, 1, millisecondsUntil(deadline)) <= 0) throw engine::Error("no reply came in time");
        const std::string bytes = _socket.take();
        if (bytes.empty()) throw engine::Error("the server closed the connection");
        _input.append(bytes);
    }
}

std::optional<std::vector<protocol::PacketFrame>> Line::untilClosed(milliseconds patience) {
    std::string bytes;
    if (!readToClose(_socket, bytes, Clock::now() + patience)) return std::nullopt;
    _input.append(bytes);
    std::vector<protocol::PacketFrame> frames;
    while (auto frame = _input.next())
        frames.push_back(*frame);
    return frames;
}

HttpAnswer fetch(uint16_t port, std::string_view path, milliseconds patience) {
    const auto socket = connectTo(port);
    socket.send(fmt::format("GET {} HTTP/1.1\r\nHost: siege\r\n\r\n", path));
    std::string answer;
    if (!readToClose(socket, answer, Clock::now() + patience)) return {};
    const size_t body = answer.find("\r\n\r\n");
    return {statusOf(answer), body == answer.npos ? "" : answer.substr(body + 4)};
}

void Timings::add(const Timings& other) {
    slowestReply = std::max(slowestReply, other.slowestReply);
    slowestRegistration = std::max(slowestRegistration, other.slowestRegistration);
    slowestPasswordLogin = std::max(slowestPasswordLogin, other.slowestPasswordLogin);
    slowestFile = std::max(slowestFile, other.slowestFile);
    replies += other.replies;
}

Timings playHonestly(uint16_t httpPort, uint16_t loginPort, const std::string& name, int rounds) {
    Timings timings;
    const auto timed = [&](double& slowest, auto work) {
        slowest = std::max(slowest, secondsOf(work));
        ++timings.replies;
    };
    const auto expect = [&](int32_t result, std::string_view what) {
        if (result != PacketState::Success) throw engine::Error("{} of {} was refused with {}", what, name, result);
    };
    const auto fetchVersion = [&] {
        timed(timings.slowestFile, [&] {
            if (fetch(httpPort, "/version.txt", Patience).status != 200) throw engine::Error("no version file");
        });
    };

    const std::string account = name + ".s1";
    fetchVersion();
    timed(timings.slowestRegistration, [&] {
        expect(Line(loginPort).ask<msg::Register>({.account = account, .password = name, .lordName = name}).result,
               "the registration");
    });
    msg::Login::Reply login;
    timed(timings.slowestPasswordLogin, [&] { login = Line(loginPort).ask<msg::Login>({account, name}); });
    expect(login.result, "the login");

    Line game(login.game.port);
    msg::ClientLogin::Reply entry;
    timed(timings.slowestReply, [&] { entry = game.ask<msg::ClientLogin>({login.uid, login.sessionKey}); });
    expect(entry.result, "entering the game");
    Line map(entry.map.port);
    timed(timings.slowestReply, [&] {
        expect(map.ask<msg::MapLogin>({ArmyId::of(login.uid, 1), login.sessionKey}).result, "entering the map");
    });

    for (int round = 0; round < rounds; ++round) {
        timed(timings.slowestReply, [&] { expect(game.ask<msg::HeartBeat>().result, "a heartbeat"); });
        timed(timings.slowestReply,
              [&] { expect(game.ask<msg::FormationUse>({.teamIndex = 0}).result, "a formation choice"); });
        timed(timings.slowestReply, [&] { expect(game.ask<msg::MapTeam>({round % 3}).result, "a team select"); });
        fetchVersion();
    }
    return timings;
}

double passwordLoginSeconds(uint16_t loginPort, const msg::Login::Request& account, const std::string& from) {
    int32_t result = 0;
    const double seconds = secondsOf([&] { result = Line(loginPort, from).ask<msg::Login>(account, Patience).result; });
    if (result != PacketState::Success)
        throw engine::Error("the login of {} was refused with {}", account.account, result);
    return seconds;
}

KeyFlood logInOverAndOver(uint16_t loginPort, const msg::Login::Request& account, int times, const std::string& from) {
    const auto login = Line(loginPort, from).ask<msg::Login>(account);
    if (login.result != PacketState::Success)
        throw engine::Error("the login of {} was refused with {}", account.account, login.result);
    KeyFlood flood;
    std::optional<Line> game, map;
    uint16_t mapPort = 0;
    for (int time = 0; time < times; ++time) {
        Line nextGame(login.game.port, from);
        const auto entry = nextGame.ask<msg::ClientLogin>({login.uid, login.sessionKey});
        if (entry.result != PacketState::Success)
            throw engine::Error("login {} was refused with {}", time, entry.result);
        ++flood.logins;
        mapPort = entry.map.port;
        if (game) {
            const auto frames = game->untilClosed(Patience);
            if (!frames) throw engine::Error("the game connection that login {} replaced is still open", time);
            flood.kickedAndClosed +=
                std::ranges::count(*frames, int32_t(msg::KickNotify::id), &protocol::PacketFrame::id);
        }
        if (map) {
            if (!map->untilClosed(Patience)) throw engine::Error("the map connection before login {} is open", time);
            ++flood.mapsClosed;
        }
        game.emplace(std::move(nextGame));
        map.emplace(mapPort, from);
        if (map->ask<msg::MapLogin>({ArmyId::of(login.uid, 0), login.sessionKey}).result != PacketState::Success)
            throw engine::Error("map login {} was refused", time);
    }
    return flood;
}

Siege::Siege(Crowd crowd) : _crowd(std::move(crowd)) {
    if (_crowd.idle > 0) _threads.emplace_back([this] { holdIdle(); });
    for (int guesser = 0; guesser < _crowd.guessers; ++guesser)
        _threads.emplace_back([this, guesser] { guess(guesser); });
    if (_crowd.slowClients > 0) _threads.emplace_back([this] { sendSlowly(); });
    for (int registrar = 0; registrar < _crowd.registrars; ++registrar)
        _threads.emplace_back([this, registrar] { registerMany(registrar); });
}

Siege::~Siege() {
    _stopping = true;
    for (std::thread& thread : _threads)
        thread.join();
}

std::map<int32_t, int> Siege::guessResults() const {
    const std::lock_guard lock(_mutex);
    return _guessResults;
}

std::map<int, int> Siege::slowStatuses() const {
    const std::lock_guard lock(_mutex);
    return _slowStatuses;
}

std::map<int32_t, int> Siege::registrationResults() const {
    const std::lock_guard lock(_mutex);
    return _registrationResults;
}

void Siege::holdIdle() {
    struct Idle {
        uint16_t port;
        std::optional<test::RawSocket> socket;
    };
    std::vector<Idle> idle;
    for (int index = 0; index < _crowd.idle; ++index)
        idle.push_back({_crowd.idlePorts.at(size_t(index) % _crowd.idlePorts.size()), {}});
    while (!_stopping) {
        for (Idle& connection : idle) {
            if (connection.socket) continue;
            try {
                connection.socket.emplace(connectTo(connection.port));
                ++_idleOpen;
            } catch (const engine::Error&) {
            }
        }
        std::vector<pollfd> watched;
        for (const Idle& connection : idle)
            watched.push_back({connection.socket ? connection.socket->descriptor() : -1, POLLIN, 0});
        if (poll(watched.data(), watched.size(), 100) <= 0) continue;
        for (size_t index = 0; index < idle.size(); ++index) {
            if (watched[index].revents == 0 || !idle[index].socket) continue;
            std::array<char, 256> chunk;
            const ssize_t size = recv(watched[index].fd, chunk.data(), chunk.size(), MSG_DONTWAIT);
            if (size > 0 || (size < 0 && errno == EAGAIN)) continue;
            idle[index].socket.reset();
            --_idleOpen;
            ++_idleClosed;
        }
    }
}

void Siege::guess(int guesser) {
    for (int attempt = 0; !_stopping; ++attempt) {
        int32_t result = -1;
        try {
            const auto reply =
                Line(_crowd.loginPort)
                    .ask<msg::Login>({_crowd.guessedAccount, fmt::format("guess {} {}", guesser, attempt)});
            result = reply.result;
        } catch (const engine::Error&) {
        }
        ++_guesses;
        const std::lock_guard lock(_mutex);
        ++_guessResults[result];
    }
}

void Siege::registerMany(int registrar) {
    for (int attempt = 0; !_stopping; ++attempt) {
        const std::string name = fmt::format("r{}x{}", registrar, attempt);
        int32_t result = -1;
        try {
            result = Line(_crowd.loginPort, _crowd.registrarsFrom)
                         .ask<msg::Register>({.account = name + ".s1", .password = name, .lordName = name})
                         .result;
        } catch (const engine::Error&) {
        }
        const std::lock_guard lock(_mutex);
        ++_registrationResults[result];
    }
}

void Siege::sendSlowly() {
    constexpr std::string_view request = "GET /version.txt HTTP/1.1\r\nHost: siege\r\n\r\n";
    struct Slow {
        std::optional<test::RawSocket> socket;
        size_t sent = 0;
        std::string answer;
    };
    std::vector<Slow> clients(size_t(_crowd.slowClients));
    for (auto nextByte = Clock::now(); !_stopping;) {
        if (Clock::now() >= nextByte) {
            nextByte += _crowd.byteEvery;
            for (Slow& client : clients) {
                try {
                    if (!client.socket) client.socket.emplace(connectTo(_crowd.httpPort));
                } catch (const engine::Error&) {
                    continue;
                }
                if (client.sent < request.size()) client.socket->send(request.substr(client.sent++, 1));
            }
        }
        std::vector<pollfd> watched;
        for (const Slow& client : clients)
            watched.push_back({client.socket ? client.socket->descriptor() : -1, POLLIN, 0});
        if (poll(watched.data(), watched.size(), std::min(100, millisecondsUntil(nextByte))) <= 0) continue;
        for (size_t index = 0; index < clients.size(); ++index) {
            Slow& client = clients[index];
            if (watched[index].revents == 0 || !client.socket) continue;
            std::array<char, 4096> chunk;
            const ssize_t size = recv(watched[index].fd, chunk.data(), chunk.size(), MSG_DONTWAIT);
            if (size > 0) client.answer.append(chunk.data(), size_t(size));
            if (size > 0 || (size < 0 && errno == EAGAIN)) continue;
            const std::lock_guard lock(_mutex);
            ++_slowStatuses[statusOf(client.answer)];
            client.socket.reset();
            client.sent = 0;
            client.answer.clear();
        }
    }
}

} // namespace velmora::siege
