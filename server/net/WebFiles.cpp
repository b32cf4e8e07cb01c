/*
 * Answers the paths that a client asks for over HTTP with text tables and zip packages made in
 * memory. Console commands change the announced build, the patches, the notices and the
 * maintenance flag, and `answer` reads them; `_mutex` guards this state because HttpServer calls
 * its handler on a thread of its own. `answer` writes no log itself: it counts and queues what
 * logRequests later takes out and writes to the world's log. setEndpoint supplies the address that
 * the version table puts before "/serverlist".
 */
#include "server/net/WebFiles.h"

#include "engine/base/FileIo.h"
#include "protocol/ServerState.h"
#include "server/core/World.h"
#include "server/net/ZipPackage.h"

#include <sodium.h>

namespace velmora::server {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr int ResourceParts = 10;
// Further reports are dropped until logRequests empties the queue, though their senders get the
// same answer.
constexpr size_t MaxWaitingErrors = 100;
constexpr double BytesPerMegabyte = 1024 * 1024;
/// Above the ids in the settings, so that a notice from the console heads the board.
constexpr int32_t ConsoleNoticeBase = 1000;

// The world's record of what was published. A package's place, counted from 1, is its number in
// "/BUILD/NUMBER/qorb.zip", so taking one out or reordering them would renumber the others.
struct Patches {
    static constexpr std::string_view key = "patches";

    std::vector<std::string> packages;

    void fields(auto& io) { io(msg::counted<int32_t>(packages)); }
};

/// A string of the table notation.
std::string literal(std::string_view text) {
    // Only quotes and backslashes are escaped: a"b becomes "a\"b". Line breaks pass through as
    // they are.
    std::string escaped;
    for (const char letter : text) {
        if (letter == '"' || letter == '\\') escaped += '\\';
        escaped += letter;
    }
    return '"' + escaped + '"';
}

std::string noticeEntry(const SettingsSection& notice) {
    // The section's name is the notice's id. A notice named 7 with only des2 gives
    // {id=7,type=1,state=1,name="T",des2="x"}; paragraphs that are not set are left out.
    std::string entry = fmt::format("{{id={},type={},state={},name={}", Arguments(notice.name).integer(),
                                    notice.integer("type"), notice.integer("state"), literal(notice.text("name")));
    for (const char* paragraph : {"des1", "des2", "des3", "des4"})
        if (notice.has(paragraph)) entry += fmt::format(",{}={}", paragraph, literal(notice.text(paragraph)));
    return entry + "}";
}

/// Of the kind that table modules have.
std::string withLineBreaks(std::string text) {
    // Turns a typed backslash and n into CR LF. The search may resume at the same place, since the
    // replacement holds no backslash.
    for (size_t at = text.find("\\n"); at != text.npos; at = text.find("\\n", at))
        text.replace(at, 2, "\r\n");
    return text;
}

std::map<std::string, std::string> filesUnder(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    // Keys are relative to the folder: for /tmp/p, the file /tmp/p/data/a.txt is packed as
    // data/a.txt.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().lexically_relative(folder)] = engine::readFile(entry.path());
    if (files.empty()) throw engine::Error("{} holds no files", folder.string());
    return files;
}

/// A first install on iOS asks for these. Every resource is installed already, so a part only holds its own name.
std::optional<std::string> resourcePart(std::string_view path) {
    // "/obb3.zip" gives a package whose part3.txt reads "/obb3.zip"; "/obb11.zip" is past the last
    // part and gives nothing.
    for (int part = 1; part <= ResourceParts; ++part)
        if (path == fmt::format("/obb{}.zip", part) || path == fmt::format("/app{}.zip", part))
            return zipPackage({{fmt::format("part{}.txt", part), std::string(path)}});
    return std::nullopt;
}

std::string fromBase64(const std::string& text) {
    // Decoded bytes are never more than the characters they came from, so this is room enough;
    // "aGk=" fills 2 of its 4. Text that is not valid base64 is returned unchanged, so that a
    // report still shows in the log.
    std::string bytes(text.size(), '\0');
    size_t size = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          nullptr, &size, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return text;
    return bytes.substr(0, size);
}

} // namespace

// TcpHost's constructor fills World::ports, with the real port where 0 was asked for, so it has to
// run before this takes the login port.
WebFiles::WebFiles(World& world)
    : _world(world), _loginPort(world.ports.at(Role::Login)),
      _newestBuild(world.settings.section("version").text("build")), _patches(world.record<Patches>().packages),
      _servers(world.settings.sections("server")) {
    for (const SettingsSection& notice : world.settings.sections("notice"))
        _notices.push_back(noticeEntry(notice));
    addCommands();
}

void WebFiles::setEndpoint(std::string endpoint) {
    const std::lock_guard lock(_mutex);
    _endpoint = std::move(endpoint);
}

// The commands hold `this`, so none may run once this object is gone.
void WebFiles::addCommands() {
    _world.command("build", "NUMBER - announces the newest full build", [this](Arguments& arguments) {
        const std::lock_guard lock(_mutex);
        _newestBuild = std::to_string(arguments.integer());
    });
    _world.command("maintenance", "on|off - shows every server as in maintenance", [this](Arguments& arguments) {
        // Checked before anything changes, so a mistyped word leaves the flag as it was.
        const std::string choice = arguments.word();
        if (choice != "on" && choice != "off") throw engine::Error("neither on nor off");
        const std::lock_guard lock(_mutex);
        _maintenance = choice == "on";
    });
    _world.command("notice", "TITLE TEXT - adds a new login notice", [this](Arguments& arguments) {
        // Read in a statement of its own, because C++ does not fix the order in which a call's
        // arguments are evaluated.
        const std::string title = arguments.word();
        addNotice(title, arguments.rest());
    });
    _world.command("patch", "PATH TEXT - publishes a patch of one file; \\n breaks a line",
                   [this](Arguments& arguments) {
                       const std::string path = arguments.word();
                       return addPatch({{path, withLineBreaks(arguments.rest())}});
                   });
    _world.command("patch-folder", "FOLDER - publishes a patch of all the files under it",
                   [this](Arguments& arguments) { return addPatch(filesUnder(arguments.rest())); });
}

std::string WebFiles::addPatch(const std::map<std::string, std::string>& files) {
    // The package is made and recorded before the lock is taken, so requests do not wait for the
    // zipping. They read only the copy in `_patches`, never the world's record.
    auto& packages = _world.record<Patches>().packages;
    packages.push_back(zipPackage(files));
    const std::lock_guard lock(_mutex);
    _patches = packages;
    return fmt::format("published patch {}", packages.size());
}

void WebFiles::addNotice(const std::string& title, const std::string& text) {
    // The lock also covers the id, which grows with the list: after two notices from the settings,
    // the console's first is 1002 and its next 1003.
    const std::lock_guard lock(_mutex);
    _notices.push_back(noticeEntry({.name = std::to_string(ConsoleNoticeBase + _notices.size()),
                                    .values = {{"type", "1"}, {"state", "1"}, {"name", title}, {"des2", text}}}));
}

std::optional<std::string> WebFiles::answer(const HttpRequest& request) {
    const std::lock_guard lock(_mutex);
    if (request.path == "/version.txt") return _newestBuild;
    if (request.path == "/notice.txt") return noticeFile();
    if (request.path == "/serverlist") {
        // Adds 1 in maintenance and 0 otherwise.
        _maintenanceLists += _maintenance;
        return serverList();
    }
    if (request.path == "/errorlog/") {
        if (_clientErrors.size() < MaxWaitingErrors) _clientErrors.push_back(request);
        // An empty body is still an answer; only nullopt makes HttpServer reply "not found".
        return "";
    }
    if (auto part = resourcePart(request.path)) return part;
    return fileOfBuild(request.path);
}

/// "/BUILD/...". Every build gets the same patches.
std::optional<std::string> WebFiles::fileOfBuild(std::string_view path) const {
    // The search starts past the leading slash. "/120/2/qorb.zip" is cut to "/2/qorb.zip", which
    // is `_patches[1]`.
    const size_t buildEnd = path.find('/', 1);
    if (buildEnd == path.npos) return std::nullopt;
    path.remove_prefix(buildEnd);

    if (path == "/version/version1.txt") return versionTable();
    // Comparing whole paths spares parsing a number from the request: "/02/qorb.zip" or a number
    // out of range just matches nothing.
    for (size_t number = 1; number <= _patches.size(); ++number)
        if (path == fmt::format("/{}/qorb.zip", number)) return _patches[number - 1];
    return std::nullopt;
}

std::string WebFiles::versionTable() const {
    std::string sizes;
    for (const std::string& package : _patches)
        sizes += fmt::format("{:.4f},", double(package.size()) / BytesPerMegabyte);
    // Two patches of 1572864 and 262144 bytes give {{2,"ENDPOINT/serverlist"},{1.5000,0.2500,}}.
    // Each size keeps its comma, and without patches the second table is empty.
    return fmt::format("{{{{{},{}}},{{{}}}}}", _patches.size(), literal(_endpoint + "/serverlist"), sizes);
}

std::string WebFiles::noticeFile() const {
    return fmt::format("{}{{{}}}", ByteOrderMark, fmt::join(_notices, ",\n"));
}

std::string WebFiles::serverList() const {
    std::vector<std::string> entries;
    for (const SettingsSection& server : _servers) {
        // Every entry carries the same address and login port; maintenance overrides the state
        // that each section sets.
        entries.push_back(fmt::format("{{id={},name={},ip={},port={},state={},r={}}}", Arguments(server.name).integer(),
                                      literal(server.text("name")), literal(Host), _loginPort,
                                      _maintenance ? int(ServerState::Maintenance) : server.integer("state"),
                                      server.integerOr("recommended", 0)));
    }
    return fmt::format("{{{}}}", fmt::join(entries, ",\n"));
}

void WebFiles::logRequests() {
    const std::lock_guard lock(_mutex);
    // Every login that a player tries with such a list is refused by his client, so the log tells of none. One line
    // a poll, however many lists went out, so that nobody outside can fill the log. The journeys in maintenance and the
    // monkey sweep look for this line.
    if (const int lists = std::exchange(_maintenanceLists, 0); lists > 0)
        _world.log("handed out the server list in maintenance{}", lists > 1 ? fmt::format(" {} times", lists) : "");
    // The exchange empties the queue, so each report is logged once. `report` is not const because
    // `query[...]` inserts an empty value for a field that the client left out.
    for (HttpRequest& report : std::exchange(_clientErrors, {}))
        _world.log("client error of {} ({}): {}", report.query["userid"], report.query["name"],
                   fromBase64(report.query["message"]));
}

} // namespace velmora::server
