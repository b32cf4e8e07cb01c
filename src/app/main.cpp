/*
 * Starts the program: parses the command line, sets up credentials, crash reports, the window and
 * the sound card, and runs the director until it quits. Usage errors are handled in `main` itself,
 * while a failure inside `play` comes back from the guard as false. The exit code is 0 for a
 * normal run or a request for help, 1 for a failed run and 2 for a bad command line.
 */
#include "app/ErrorReport.h"
#include "app/Launch.h"
#include "engine/Director.h"
#include "engine/backend/SoundCard.h"
#include "platform/desktop/SecretServiceCredentials.h"

#include <cstdio>

namespace {

using namespace velmora;

constexpr int Failure = 1;
constexpr int WrongUsage = 2;
constexpr engine::PixelSize DefaultWindow{1280, 720};

void play(const ClientOptions& options) {
    const auto home = std::filesystem::absolute(options.home.value_or(defaultHome()));
    platform::host().credentials = std::make_unique<platform::SecretServiceCredentials>(home.string());
    launch(options);
    reportCrashes();
    engine::guarded(uploadCrashReports);
    // This has to come before the window, which is opened at the director's present frame size.
    if (!options.size) engine::director().setFrameSize(DefaultWindow);
    engine::director().openWindow("Velmora");
    engine::audio().setDevice(engine::openSoundCard());
    engine::director().run();
}

} // namespace

int main(int argc, char** argv) {
    CommandLine commandLine;
    try {
        commandLine = parseCommandLine({argv + 1, argv + argc});
        if (!commandLine.operands.empty()) throw engine::Error("unexpected argument {}", commandLine.operands.front());
    } catch (const engine::Error& error) {
        fmt::print(stderr, "velmora: {}\nRun it with --help to see the options.\n", error.what());
        return WrongUsage;
    }
    if (commandLine.help) {
        fmt::print("{}", *commandLine.help);
        return 0;
    }
    const bool played = engine::guarded(play, commandLine.options);
    // Reached after a failed `play` as well, since the guard turns the failure into a result.
    engine::resetServices();
    return played ? 0 : Failure;
}
