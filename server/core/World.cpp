/*
 * Keeps the server's state and carries out each change to it as a transaction: work alters records
 * in memory, then they are saved and committed, and only then do the held pushes go out. If
 * anything throws before the commit is done, records, database and pushes all go back together.
 * Console commands and the hooks of each passing second take this same path. Time is the real or
 * injected clock plus a recorded shift, so features should ask the world for it.
 */
#include "server/core/World.h"

#include "engine/base/Clock.h"
#include "engine/base/FileIo.h"
#include "engine/base/Install.h"
#include "engine/base/Utf8.h"
#include "main/Config/TableDataManager.h"

#include <random>

namespace velmora::server {
namespace {

// How far the console has moved the clock. As a record it is saved and undone with the transaction
// that changed it.
struct ClockShift {
    static constexpr std::string_view key = "clock";

    double seconds = 0;

    void fields(auto& io) { io(seconds); }
};

/// The client's tables of the "tw" edition, loaded once for the process: they are data and never change.
const TableDataManager& twTables() {
    // Loaded at the first call, so a server of another edition does not load them. They start as a
    // copy of the installed tables, onto which the edition's are loaded.
    static const auto tables = [] {
        TableDataManager tables = installedTables();
        tables.loadTw({engine::installRoot()});
        return tables;
    }();
    return tables;
}

const NamedTable<std::string>& twTextMap() {
    return twTables()._TWDataManager;
}

std::string translated(const std::string& text, bool tw) {
    const auto* translation = tw ? twTextMap().find(text) : nullptr;
    // A text without an entry in the map stays as it is.
    return translation ? *translation : text;
}

std::string editionOf(const Settings& settings, const std::string& chosen) {
    // The option wins over the settings; of those, the first [edition] section with a name counts.
    // With neither, the answer is empty, which is not "tw".
    if (!chosen.empty()) return chosen;
    for (const auto& section : settings.sections("edition"))
        if (section.has("name")) return section.text("name");
    return "";
}

/// The "tw" edition reads the server's words through the client's text map.
Settings loadSettings(const std::filesystem::path& home, const std::string& edition) {
    Settings settings;
    settings.merge(engine::readFile(engine::authoredRoot() / "server/settings.ini"));
    // Merged second so that the home's values win key by key. The edition is judged after both
    // merges, since the home's file may name it, and the translation then covers its values too.
    if (!home.empty() && exists(home / "settings.ini")) settings.merge(engine::readFile(home / "settings.ini"));
    if (editionOf(settings, edition) == "tw")
        settings.translate([](const std::string& text) { return translated(text, true); });
    return settings;
}

} // namespace

World::World(Options chosen, const std::function<void(World&)>& install)
    : options(std::move(chosen)), settings(loadSettings(options.home, options.edition)),
      database(options.home.empty() ? options.home : options.home / "velmora.db"), accounts(database),
      hashing(options.cheapHashing, options.hashingThreads),
      rng(options.seed != 0 ? options.seed : std::random_device()()) {
    // Registered ahead of the features, so one that tries to add another "help" throws. The
    // started hooks run last because install is what fills them.
    command("help", "- lists the commands", [this](Arguments&) { return help(); });
    install(*this);
    transact([this] { hooks.started(*this); });
}

World::~World() {
    // Repeats counted in the last second would otherwise be lost.
    flushTallies(true);
}

void World::transact(const std::function<void()>& work, const std::function<void()>& committed) {
    database.run("BEGIN");
    bool saving = false;
    try {
        work();
        hooks.beforeCommit(*this);
        // Set before saving, because a save that fails halfway has already touched the copies that
        // undo would rely on.
        saving = true;
        _records.save();
        database.run("COMMIT");
    } catch (...) {
        // Until the records are written, each kept one has its copy as saved to go back to.
        if (saving)
            _records.forget();
        else
            _records.undo();
        // Pushes and follow-up jobs describe changes that no longer exist, so they go too.
        peers.discardHeld();
        _afterCommit.clear();
        // After some errors, such as a full disk, SQLite has rolled back already.
        if (database.inTransaction()) database.run("ROLLBACK");
        throw;
    }
    if (committed) committed();
    peers.releaseHeld();
    // The list is emptied before the jobs run, so a job that opens a transaction and queues
    // further jobs does not alter the list being walked.
    for (auto& then : std::exchange(_afterCommit, {}))
        then();
}

Account World::createLord(Account account, const std::string& passwordHash, const Origin& origin) {
    account.createdAt = int32_t(now());
    account = accounts.add(std::move(account), passwordHash);
    // The uid comes from accounts.add, so the hooks can run only after it.
    Call call{*this, account.uid};
    hooks.lordCreated(call, origin);
    return account;
}

Call World::lordOf(Arguments& arguments) {
    const std::string name = arguments.word();
    // The first match wins: the exact account, then the account with ".s1", then a lord's name.
    // For "anna", the account "anna.s1" is preferred to a lord called anna.
    for (const auto& account : {accounts.named(name), accounts.named(name + ".s1"), accounts.ofLord(name)})
        if (account) return {*this, account->uid};
    throw engine::Error("there is no account or lord {}", name);
}

double World::preciseNow() {
    const double unshifted = options.clock ? options.clock() : engine::Clock().preciseNow();
    return unshifted + record<ClockShift>().seconds;
}

void World::advanceClock(int32_t seconds) {
    // Moves add up: 3600 twice puts the clock two hours ahead.
    record<ClockShift>().seconds += seconds;
}

void World::update() {
    // Longer than any wait between two polls of a server that keeps up.
    constexpr double LongestWatchedStep = 2;
    const double precise = preciseNow();
    // A poll 0.05 s after the last adds 0.05; a clock moved on by a day adds 2, and one moved back
    // adds 0. The first update has nothing to measure from and adds nothing.
    if (_watchedUntil != 0) _watched += std::clamp(precise - _watchedUntil, 0.0, LongestWatchedStep);
    _watchedUntil = precise;
    router.sendDue(precise);
    const int64_t moment = int64_t(precise);
    // Due messages go out at each poll, but the rest runs once when the whole second changes.
    // After a long gap it runs once too, so hooks must work from now() and not count their calls.
    if (std::exchange(_lastUpdate, moment) == moment) return;
    flushTallies(false);
    engine::guarded([&] { transact([&] { hooks.secondPassed(*this); }); });
    for (const int32_t uid : peers.online()) {
        // Each lord has a transaction of his own, so a failure undoes his changes and not those of
        // the others.
        Call call{*this, uid};
        engine::guarded([&] { transact([&] { hooks.catchUp(call); }); });
    }
}

void World::addCommand(std::string name, Command command) {
    if (!_commands.emplace(name, std::move(command)).second) throw engine::Error("two commands are named {}", name);
}

std::string World::words(const std::string& text) const {
    // For texts written in the code; those of the settings were translated when they were loaded.
    return translated(text, isTw());
}

bool World::isTw() const {
    return editionOf(settings, options.edition) == "tw";
}

const TableDataManager& World::editionTables() const {
    return isTw() ? twTables() : installedTables();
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
            // Checked inside the transaction, so a surplus word also undoes what the action has
            // just done.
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

void World::tally(const std::string& kind, std::string line) {
    const double moment = preciseNow();
    // A new kind starts with since at 0, which marks it as not yet logged. Lines at 10.0, 10.3 and
    // 10.9 write the first at once and count two; a flush at 11.0 writes "2 more in 1 s" with the
    // last of them.
    auto& [since, more, latest] = _tallies[kind];
    if (more > 0 || (since != 0 && moment < since + 1)) {
        ++more;
        latest = std::move(line);
        // The flush erases this entry, so the references into it are dead afterwards.
        if (moment >= since + 1) flushTallies(false);
        return;
    }
    since = moment;
    writeLog(std::move(line));
}

void World::flushTallies(bool all) {
    const double moment = preciseNow();
    std::erase_if(_tallies, [&](const auto& entry) {
        const auto& [since, more, latest] = entry.second;
        if (!all && moment < since + 1) return false;
        if (more > 0) writeLog(fmt::format("{} more in {:.0f} s, the last: {}", more, moment - since, latest));
        // Entries without repeats are dropped as well, so old kinds do not pile up and the next
        // line of the kind is written at once.
        return true;
    });
}

void World::writeLog(std::string line) const {
    // Parts of a line come from peers, who must not be able to forge other lines, steer the terminal or disguise what
    // they wrote: what is not printable text is written as an escape, a byte that is not UTF-8 as \xNN.
    std::string shown;
    for (std::string_view rest = line; !rest.empty();) {
        // A newline becomes \x0a, and the byte 0xff, which UTF-8 never uses, becomes \xff.
        const auto letter = engine::utf8::leadingLetter(rest);
        if (!letter)
            shown += fmt::format("\\x{:02x}", uint8_t(rest.front()));
        else if (!engine::utf8::isPrintable(letter->code))
            shown += letter->code < 0x80 ? fmt::format("\\x{:02x}", uint32_t(letter->code))
                                         : fmt::format("\\u{{{:04x}}}", uint32_t(letter->code));
        else
            shown += rest.substr(0, letter->size);
        // A byte that cannot be read is skipped alone, so the loop moves on and finds the next
        // whole letter.
        rest.remove_prefix(letter ? letter->size : 1);
    }
    line = std::move(shown);
    if (options.log)
        options.log(engine::LogLevel::Info, line);
    else
        engine::writeLog(engine::LogLevel::Info, line);
}

} // namespace velmora::server
