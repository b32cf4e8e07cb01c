/*
 * Builds the server from the command line's options, then serves on one thread for good, taking
 * turns between the console and the server. Console hands each complete line to Server::command,
 * which may answer with text. An exception from a command is printed and the loop goes on, while
 * one from anywhere else in main's try block ends the process with 1.
 */
#include "engine/base/CrashReport.h"
#include "server/Server.h"
#include "server/core/World.h"

#include <CLI/CLI.hpp>

#include <poll.h>
#include <unistd.h>

namespace {

using velmora::server::Server;

constexpr uint16_t DefaultPort = 8640;
// Leaves room for the three ports above the HTTP port: 65532 + 3 = 65535, the last there is.
constexpr uint16_t HighestPort = 65532;
constexpr std::chrono::milliseconds Patience{50};

std::filesystem::path defaultHome() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* user = std::getenv("HOME");
    // An empty XDG_DATA_HOME counts as unset. Without HOME as well, the folder is relative to the
    // working directory.
    return (data && *data ? data : std::filesystem::path(user ? user : ".") / ".local/share") / "velmora-server";
}

/// Runs the lines of standard input as they arrive, and never waits for one.
class Console {
public:
    void poll(Server& server) {
        pollfd input{STDIN_FILENO, POLLIN};
        // The timeout of 0 makes this return at once. After the end of input the descriptor would
        // go on reporting itself as ready, hence `_ended`.
        if (_ended || ::poll(&input, 1, 0) <= 0) return;

        std::array<char, 4096> bytes;
        const ssize_t size = read(STDIN_FILENO, bytes.data(), bytes.size());
        _ended = size <= 0;
        // The added line break lets a last line that came without one still run.
        _unread += _ended ? "\n" : std::string_view(bytes.data(), size);
        // Of "help\nbui", "help" runs now and "bui" stays for the next poll.
        for (size_t end = 0; (end = _unread.find('\n')) != _unread.npos; _unread.erase(0, end + 1))
            run(server, _unread.substr(0, end));
    }

private:
    static void run(Server& server, const std::string& line) {
        try {
            if (const std::string answer = server.command(line); !answer.empty()) std::cout << answer << std::endl;
        } catch (const std::exception& error) {
            std::cout << "error: " << error.what() << std::endl;
        }
    }

    std::string _unread;
    bool _ended = false;
};

} // namespace

int main(int argc, char** argv) {
    velmora::server::Options options{.home = defaultHome(), .port = DefaultPort};
    CLI::App app("Velmora's development server. Reads commands from standard input; \"help\" lists them.");
    app.add_option("--home", options.home, "The folder of the database and of an optional settings.ini");
    app.add_option("--edition", options.edition, "The client's edition: tw sends the server's words in its script");
    app.add_option("--port", options.port, "The HTTP port; login, game and map take the next three. 0: free ports")
        ->check(CLI::Range(0, int{HighestPort}));
    CLI11_PARSE(app, argc, argv);

    try {
        Server server(options);
        // Needs the server built first, as the build number comes from its settings.
        velmora::engine::reportCrashes(
            {.folder = options.home / "logs",
             .heading = "SERVER ERROR",
             .version =
                 fmt::format("velmora-server of build {}", server.world().settings.section("version").text("build"))});
        std::cout << "listening on " << server.endpoint() << std::endl;
        for (Console console;; server.poll(Patience))
            console.poll(server);
    } catch (const std::exception& error) {
        std::cerr << "velmora-server: " << error.what() << std::endl;
        return 1;
    }
}
