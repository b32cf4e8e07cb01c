#pragma once

#include "protocol/Message.h"
#include "protocol/PacketFrame.h"
#include "protocol/messages/Login.h"
#include "tests/support/Listener.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace velmora::siege {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// A connection to a loopback port, from another loopback address when `from` names one, such as "127.0.0.2"; throws
/// `engine::Error` when none can be made.
test::RawSocket connectTo(uint16_t port, const std::string& from = {});

/// One connection to the login, game or map server, as a client holds it.
class Line {
public:
    explicit Line(uint16_t port, const std::string& from = {}) : _socket(connectTo(port, from)) {}

    /// Sends the request and gives its reply, over the pushes that come first. Throws `engine::Error` when none has
    /// come within `patience`, or the connection closed.
    template <msg::RequestMessage M>
    typename M::Reply ask(const typename M::Request& request = {}, milliseconds patience = milliseconds(10'000)) {
        send<M>(request);
        return reply<M>(patience);
    }
    template <msg::RequestMessage M>
    void send(const typename M::Request& request = {}) {
        _socket.send(protocol::PacketFrame{M::id, protocol::encode(request)}.bytes());
    }
    /// The reply to a request that went out with `send`, as `ask` gives it.
    template <msg::RequestMessage M>
    typename M::Reply reply(milliseconds patience = milliseconds(10'000)) {
        const auto deadline = Clock::now() + patience;
        for (;;) {
            const protocol::PacketFrame frame = next(deadline);
            if (frame.id == M::id) return protocol::decode<typename M::Reply>(frame.body);
        }
    }
    /// The frames that came until the server closed the connection; nothing when it is still open after `patience`.
    std::optional<std::vector<protocol::PacketFrame>> untilClosed(milliseconds patience);

private:
    protocol::PacketFrame next(Clock::time_point deadline);

    test::RawSocket _socket;
    protocol::FrameAssembler _input;
};

/// An HTTP exchange: the status, 0 for none, and the body.
struct HttpAnswer {
    int status = 0;
    std::string body;
};
HttpAnswer fetch(uint16_t port, std::string_view path, milliseconds patience);

/// The slowest replies that an honest lord had, in seconds.
struct Timings {
    /// Of all but those that hash a password.
    double slowestReply = 0;
    double slowestRegistration = 0;
    double slowestPasswordLogin = 0;
    double slowestFile = 0;
    int replies = 0;

    void add(const Timings& other);
};

/// Registers a new lord, logs in with his password, enters the game and the map and plays a few rounds of requests,
/// timing each reply. Throws `engine::Error` for any refusal or reply that did not come.
Timings playHonestly(uint16_t httpPort, uint16_t loginPort, const std::string& name, int rounds);

/// Gives how long a password login took, in seconds. Throws `engine::Error` when it is refused or no reply came.
double passwordLoginSeconds(uint16_t loginPort, const msg::Login::Request& account, const std::string& from = {});

/// What a client that logs in with one key over and over saw.
struct KeyFlood {
    int logins = 0;
    /// Of the game connections that a later login replaced: how many heard of the kick and were then closed.
    int kickedAndClosed = 0;
    /// Of the map connections that a later login replaced: how many were closed.
    int mapsClosed = 0;
};

/// Logs in once with the password, and then `times` over with its key, each time on a new game connection and a new
/// map connection of the first team, as a hostile client that holds on to what it has. Throws `engine::Error` when a
/// login is refused, or a connection that a later one replaced stays open.
KeyFlood logInOverAndOver(uint16_t loginPort, const msg::Login::Request& account, int times,
                          const std::string& from = {});

/// Hostile clients on threads of their own, from construction to destruction.
class Siege {
public:
    struct Crowd {
        /// The idle connections are spread over these; one that the server closes is opened again.
        std::vector<uint16_t> idlePorts;
        int idle = 300;
        uint16_t loginPort = 0;
        int guessers = 32;
        std::string guessedAccount = "demo.s1";
        uint16_t httpPort = 0;
        int slowClients = 40;
        /// The slow clients send their request a byte at a time.
        milliseconds byteEvery{1000};
        /// Each registers one new lord after another, from this address.
        int registrars = 0;
        std::string registrarsFrom = "127.0.0.2";
    };

    explicit Siege(Crowd crowd);
    Siege(const Siege&) = delete;
    Siege& operator=(const Siege&) = delete;
    ~Siege();

    /// How many are open now, and how many the server has closed.
    int idleOpen() const { return _idleOpen; }
    int idleClosed() const { return _idleClosed; }
    int guesses() const { return _guesses; }
    /// Of the guesses: how many were answered with each result.
    std::map<int32_t, int> guessResults() const;
    /// Of the slow clients' requests: how many were answered with each status, 0 for a close without one.
    std::map<int, int> slowStatuses() const;
    /// Of the registrations: how many were answered with each result, -1 for none.
    std::map<int32_t, int> registrationResults() const;

private:
    void holdIdle();
    void guess(int guesser);
    void sendSlowly();
    void registerMany(int registrar);

    const Crowd _crowd;
    std::atomic<bool> _stopping = false;
    std::atomic<int> _idleOpen = 0, _idleClosed = 0, _guesses = 0;
    mutable std::mutex _mutex; ///< for the three that follow
    std::map<int32_t, int> _guessResults;
    std::map<int, int> _slowStatuses;
    std::map<int32_t, int> _registrationResults;
    std::vector<std::thread> _threads;
};

} // namespace velmora::siege
