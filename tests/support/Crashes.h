#pragma once

#include "engine/base/CrashReport.h"
#include "engine/base/FileIo.h"
#include "tests/support/Program.h"

#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::test {

struct Ending {
    /// As `waitpid` tells it.
    int status;
    /// What it left in its log folder.
    std::string report;
    /// What it wrote to its standard error.
    std::string terminal;
};

/// Runs `dies` in a child of this process, with crashes reported to the folder "logs" of `home` or not, and tells
/// how the child ended and what it left; `prepares` runs in the child before the reports are set up. The report's
/// context is this process's at the call.
inline Ending dieIn(const std::filesystem::path& home, const std::function<void()>& dies, bool reported,
                    const std::function<void()>& prepares = {}) {
    const auto terminal = home / "terminal.txt";
    const pid_t child = fork();
    if (child == 0) {
        const int file = open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        if (prepares) prepares();
        if (reported)
            engine::reportCrashes({.folder = home / "logs", .heading = "TEST ERROR", .version = "crash-test 7"});
        dies();
        _exit(0);
    }
    const int status = waitForEnd(child);
    Ending ending{status, "", engine::readFile(terminal)};
    if (std::filesystem::is_directory(home / "logs"))
        for (const auto& file : std::filesystem::directory_iterator(home / "logs"))
            ending.report += engine::readFile(file.path());
    std::filesystem::remove_all(home / "logs");
    return ending;
}

} // namespace velmora::test
