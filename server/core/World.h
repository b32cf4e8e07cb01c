#pragma once

#include "engine/base/Random.h"
#include "protocol/Message.h"
#include "server/core/Accounts.h"
#include "server/core/Arguments.h"
#include "server/core/Hashing.h"
#include "server/core/Options.h"
#include "server/core/Records.h"
#include "server/core/Refusal.h"
#include "server/core/Router.h"
#include "server/core/Settings.h"

#include <initializer_list>
#include <typeindex>

namespace velmora {
struct RechargeRow;
class TableDataManager;
} // namespace velmora

namespace velmora::server {

/// The lord for whom a request, a hook or a command is being carried out. `Call{world, uid}` acts for any lord.
struct Call {
    World& world;
    int32_t uid = 0;
    int team = 0;         ///< the index of the selected team
    Peer* peer = nullptr; ///< the connection, when there is a request

    template <Record T>
    T& record() const;
    template <msg::PushMessage M>
    void push(const M& message) const;
};

/// How a lord came to be.
struct Origin {
    const SettingsSection& seed;  ///< [account NAME] for a seeded lord, [newcomer] for a registered one
    bool countryByChance = false; ///< the player let the server choose
};

/// Functions that run in the order in which they were added.
template <class... Args>
class Hook {
public:
    void add(std::function<void(Args...)> function) { _functions.push_back(std::move(function)); }

    void operator()(Args... arguments) const {
        for (const auto& function : _functions)
            function(arguments...);
    }

private:
    std::vector<std::function<void(Args...)>> _functions;
};

/// Each hook runs inside a transaction.
struct Hooks {
    /// Once, when the features are installed and the seeded accounts exist.
    Hook<World&> started;
    Hook<Call&, const Origin&> lordCreated;
    /// Brings a lord up to `now()`: before the login pushes, before each request, and every second while online.
    Hook<Call&> catchUp;
    /// Pushes the whole state, ahead of the reply to a game login.
    Hook<Call&> login;
    /// The last moment of every transaction, for pushing in one message what it changed in many steps.
    Hook<World&> beforeCommit;
    /// Once a second, for the whole server.
    Hook<World&> secondPassed;
    /// A recharge product was credited, after its own gold, items and VIP experience.
    Hook<Call&, const RechargeRow&> recharged;
    /// Adds a feature's lines, each ending in a newline, to what the console's `show` lists of a lord.
    Hook<Call&, std::string&> described;
};

/// Everything that the server knows, and all that a feature needs of it. It has no sockets.
class World {
public:
    /// `install` adds the features: their handlers, hooks and commands.
    World(Options options, const std::function<void(World&)>& install);
    /// Logs what `logRepeated` still holds.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// `handler(Call&, const M::Request&)` returns the `M::Reply`, or nothing for a plain success, or throws a
    /// `Refusal`. Its changes are committed, then its pushes are sent, then its reply.
    template <msg::RequestMessage M, class Handler>
    void handle(Handler handler, Access access = {});

    /// `action(Arguments&)` runs in a transaction and may return a text for the console.
    template <class Action>
    void command(std::string name, std::string usage, Action action);

    /// Change it in place: it is saved when the transaction ends, and the reference ends there too.
    template <Record T>
    T& record(int32_t owner = Realm) {
        return _records.get<T>(owner);
    }
    /// A kept record as the last commit left it, before what this transaction has changed.
    template <KeptRecord T>
    const T& savedRecord(int32_t owner) {
        return _records.saved<T>(owner);
    }

    /// The one `T` of this server, for what is neither saved nor undone by a refusal.
    template <class T>
    T& state() {
        auto& slot = _states[typeid(T)];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    /// Goes out when the transaction commits, and nowhere while the lord is offline.
    template <msg::PushMessage M>
    void push(int32_t uid, const M& message) {
        for (Peer* peer : peers.of(uid, Role::Game))
            peers.hold(*peer, {M::id, protocol::encode(message)});
    }

    /// Saves all that `work` changes and then sends its pushes; or neither, when it throws. Does not nest.
    /// `committed` runs between the commit and the pushes.
    void transact(const std::function<void()>& work, const std::function<void()>& committed = {});

    /// For a handler whose reply waits on a password hash: what it returns is not sent. Once the transaction has
    /// committed, `work` is handed to `hashing`; with its result, `then(Call&, result)` runs in a transaction of its
    /// own like a handler, and its reply or refusal goes out. `then` runs even when the peer has gone, with no peer.
    template <msg::RequestMessage M, class Work, class Then>
    void afterHashing(Call& call, Work work, Then then);

    /// `passwordHash` may be empty: then no password admits the lord.
    Account createLord(Account account, const std::string& passwordHash, const Origin& origin);
    /// Reads an account's name, with or without its ".s1", or a lord's name.
    Call lordOf(Arguments& arguments);

    /// Unix seconds, as far ahead as the console has moved them.
    int64_t now() { return int64_t(preciseNow()); }
    double preciseNow();
    /// Seconds of the server's running as its updates saw them pass, for telling how long a peer has been silent: a
    /// move of the clock by the console, or a pause of the whole process, counts as a moment.
    double watchedTime() const { return _watched; }
    /// Days since the epoch.
    int32_t today() { return int32_t(now() / SecondsPerDay); }
    void advanceClock(int32_t seconds);

    template <class... Args>
    void log(fmt::format_string<Args...> format, Args&&... args) const {
        writeLog(fmt::vformat(format, fmt::make_format_args(args...)));
    }

    /// Logs repeated lines of one kind, such as the refusals of one peer, at most once a second: the first at once,
    /// then how many more came, with the last of them.
    template <class... Args>
    void logRepeated(const std::string& kind, fmt::format_string<Args...> format, Args&&... args) {
        tally(kind, fmt::vformat(format, fmt::make_format_args(args...)));
    }

    /// Lets time pass for the lords who are online.
    void update();
    std::string runCommand(std::string_view line);
    /// A text of the server's own as the edition's players read it: in "tw" through the client's text map.
    std::string words(const std::string& text) const;
    /// Whether the server speaks to players of the "tw" edition.
    bool isTw() const;
    /// The tables of that edition: in "tw" its market tables answer the edition accessors, as they do for the client.
    const TableDataManager& editionTables() const;

    static constexpr int32_t SecondsPerDay = 24 * 60 * 60;

    const Options options;
    Settings settings;
    Database database;
    Accounts accounts;
    Hashing hashing;
    Peers peers;
    Router router{*this};
    Hooks hooks;
    engine::Random rng;
    std::map<Role, uint16_t> ports{{Role::Login, 0}, {Role::Game, 0}, {Role::Map, 0}};

private:
    struct Command {
        std::string usage;
        std::function<std::string(Arguments&)> action;
    };

    void addCommand(std::string name, Command command);
    std::string help() const;
    void writeLog(std::string line) const;
    void tally(const std::string& kind, std::string line);
    void flushTallies(bool all);

    struct Tally {
        double since = 0;
        int more = 0;
        std::string latest;
    };

    Records _records{database};
    std::map<std::type_index, std::shared_ptr<void>> _states;
    std::map<std::string, Command> _commands;
    int64_t _lastUpdate = 0;
    double _watched = 0, _watchedUntil = 0;
    std::map<std::string, Tally> _tallies;
    std::vector<std::function<void()>> _afterCommit;
};

template <Record T>
T& Call::record() const {
    return world.record<T>(uid);
}

template <msg::PushMessage M>
void Call::push(const M& message) const {
    world.push(uid, message);
}

template <msg::RequestMessage M, class Handler>
void World::handle(Handler handler, Access access) {
    auto answer = [handler = std::move(handler)](Call& call, std::string_view body) {
        typename M::Request request{};
        try {
            request = protocol::decode<typename M::Request>(body);
        } catch (const protocol::WireError& error) {
            throw Refusal(PacketState::GX_EPARAM, "malformed: {}", error.what());
        }
        typename M::Reply reply{};
        if constexpr (std::is_void_v<decltype(handler(call, request))>)
            handler(call, request);
        else
            reply = handler(call, request);
        return protocol::encode(reply);
    };
    auto refusal = [](int32_t code) {
        typename M::Reply reply{};
        reply.result = code;
        return protocol::encode(reply);
    };
    router.add(M::id, {access, std::move(answer), refusal});
}

template <msg::RequestMessage M, class Work, class Then>
void World::afterHashing(Call& call, Work work, Then then) {
    Peer& peer = *call.peer;
    _afterCommit.push_back([this, &peer, work = std::move(work), then = std::move(then)]() mutable {
        router.postpone(peer);
        work([this, serial = peer.serial, then = std::move(then)](auto result) {
            Peer* peer = peers.find(serial);
            Call call{*this, peer ? peer->uid : 0, peer ? peer->team : 0, peer};
            router.resume(peer, M::id, [&] { return protocol::encode(typename M::Reply(then(call, result))); });
        });
    });
}

template <class Action>
void World::command(std::string name, std::string usage, Action action) {
    auto answering = [action = std::move(action)](Arguments& arguments) -> std::string {
        if constexpr (std::is_void_v<decltype(action(arguments))>) {
            action(arguments);
            return "ok";
        } else {
            return action(arguments);
        }
    };
    addCommand(std::move(name), {std::move(usage), std::move(answering)});
}

/// Installs the parts of a feature that lies in a folder of files, in the order given: the order in which their hooks
/// and ticks run.
inline void installParts(World& world, std::initializer_list<void (*)(World&)> parts) {
    for (auto install : parts)
        install(world);
}

} // namespace velmora::server
