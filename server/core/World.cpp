#include "server/core/World.h"

#include "engine/base/Clock.h"
#include "engine/base/FileIo.h"
#include "engine/base/Install.h"
#include "server/Features.h"

#include <random>

namespace velmora::server {
namespace {

struct ClockShift {
    static constexpr std::string_view key = "clock";

    double seconds = 0;

    void fields(auto& io) { io(seconds); }
};

Settings loadSettings(const std::filesystem::path& home) {
    Settings settings;
    settings.merge(engine::readFile(engine::authoredRoot() / "server/settings.ini"));
    if (!home.empty() && exists(home / "settings.ini")) settings.merge(engine::readFile(home / "settings.ini"));
    return settings;
}

} // namespace

World::World(Options chosen)
    : options(std::move(chosen)), settings(loadSettings(options.home)),
      database(options.home.empty() ? options.home : options.home / "velmora.db"),
      accounts(database, options.cheapHashing), rng(options.seed != 0 ? options.seed : std::random_device()()) {
    command("help", "- lists the commands", [this](Arguments&) { return help(); });
    installFeatures(*this);
    transact([this] { hooks.started(*this); });
}

void World::transact(const std::function<void()>& work, const std::function<void()>& committed) {
    database.run("BEGIN");
    try {
        work();
        hooks.beforeCommit(*this);
        _records.save();
        database.run("COMMIT");
    } catch (...) {
        _records.forget();
        peers.discardHeld();
        // After some errors, such as a full disk, SQLite has rolled back already.
        if (database.inTransaction()) database.run("ROLLBACK");
        throw;
    }
    if (committed) committed();
    peers.releaseHeld();
}

Account World::createLord(Account account, const std::optional<std::string>& password, const Origin& origin) {
    account.createdAt = int32_t(now());
    account = accounts.add(std::move(account), password);
    Call call{*this, account.uid};
    hooks.lordCreated(call, origin);
    return account;
}

Call World::lordOf(Arguments& arguments) {
    const std::string name = arguments.word();
    for (const auto& account : {accounts.named(name), accounts.named(name + ".s1"), accounts.ofLord(name)})
        if (account) return {*this, account->uid};
    throw engine::Error("there is no account or lord {}", name);
}

int64_t World::now() {
    const double unshifted = options.clock ? options.clock() : engine::Clock().preciseNow();
    return int64_t(unshifted + record<ClockShift>().seconds);
}

void World::advanceClock(int32_t seconds) {
    record<ClockShift>().seconds += seconds;
}

void World::update() {
    const int64_t moment = now();
    if (std::exchange(_lastUpdate, moment) == moment) return;
    for (const int32_t uid : peers.online()) {
        Call call{*this, uid};
        engine::guarded([&] { transact([&] { hooks.catchUp(call); }); });
    }
}

void World::addCommand(std::string name, Command command) {
    if (!_commands.emplace(name, std::move(command)).second) throw engine::Error("two commands are named {}", name);
}

std::string World::runCommand(std::string_view line) {
    Arguments arguments(line);
    if (arguments.empty()) return {};
    const std::string name = arguments.word();
    const auto found = _commands.find(name);
    if (found == _commands.end()) throw engine::Error("there is no command {}; try help", name);

    std::string answer;
    try {
        transact([&] {
            answer = found->second.action(arguments);
            if (!arguments.empty()) throw engine::Error("\"{}\" is left over", arguments.rest());
        });
    } catch (const std::exception& error) {
        throw engine::Error("{} (usage: {} {})", error.what(), name, found->second.usage);
    }
    return answer;
}

std::string World::help() const {
    std::vector<std::string> lines;
    for (const auto& [name, command] : _commands)
        lines.push_back(name + " " + command.usage);
    return fmt::format("{}", fmt::join(lines, "\n"));
}

void World::writeLog(std::string line) const {
    // Parts of a line come from peers, who must not be able to forge other lines or steer the terminal.
    std::ranges::replace_if(
        line, [](unsigned char letter) { return letter < ' '; }, ' ');
    if (options.log)
        options.log(engine::LogLevel::Info, line);
    else
        engine::writeLog(engine::LogLevel::Info, line);
}

} // namespace velmora::server
