#pragma once

#include "engine/base/Install.h"
#include "tests/support/Listener.h"

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace velmora::test {

inline constexpr int ProgramPatienceMilliseconds = 60'000;

/// Reads until what has come holds `ending`, and gives all of it.
inline std::string readThrough(const RawSocket& peer, std::string_view ending) {
    std::string bytes;
    while (bytes.find(ending) == bytes.npos) {
        pollfd readable{peer.descriptor(), POLLIN};
        const std::string more = poll(&readable, 1, ProgramPatienceMilliseconds) > 0 ? peer.take() : "";
        if (more.empty()) throw engine::Error("nothing follows \"{}\"", bytes);
        bytes += more;
    }
    return bytes;
}

/// Waits for a child to end and tells how, as `waitpid` does; one still there after the patience is killed.
inline int waitForEnd(pid_t process) {
    int status = 0;
    for (int waited = 0; waitpid(process, &status, WNOHANG) == 0; waited += 10) {
        if (waited >= ProgramPatienceMilliseconds) {
            kill(process, SIGKILL);
            waitpid(process, &status, 0);
            break;
        }
        usleep(10'000);
    }
    return status;
}

inline int numberAfter(std::string_view label, const std::string& text) {
    return std::stoi(text.substr(text.find(label) + label.size()));
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_TESTS_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VELMORA_TESTS_UNDER_ASAN)
inline constexpr bool UnderAsan = true;
#else
inline constexpr bool UnderAsan = false;
#endif

/// Whether a program ended as the signal ends it: killed by it, or under ASan, whose handler comes before ours and is
/// called by it, by that handler's exit.
inline bool endedBy(int status, int signal) {
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == signal;
    // A handler that overstays its time limit is cut short by the signal too.
    if (UnderAsan) return killed || (WIFEXITED(status) && WEXITSTATUS(status) != 0);
    return killed;
}

/// A built program of the game with its standard input and output on `console`, which is killed without warning when
/// this ends. Its standard error goes to `terminal`, or where the tests' own goes.
class Program {
public:
    Program(const std::string& name, std::vector<std::string> arguments, const std::filesystem::path& terminal = {},
            const std::vector<std::string>& environment = {}) {
        int ends[2];
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
        console.emplace(ends[0]);
        const RawSocket far(ends[1]);
        // All that the child needs is made before it is forked.
        const auto path = (engine::installRoot() / "bin" / name).string();
        arguments.insert(arguments.begin(), path);
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables(environment);
        for (char** variable = environ; *variable; ++variable)
            variables.emplace_back(*variable);
        std::vector<char*> envp;
        for (auto& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        const int error =
            terminal.empty() ? -1 : open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

        if ((_process = fork()) != 0) {
            if (error >= 0) close(error);
            return;
        }
        dup2(far.descriptor(), STDIN_FILENO);
        dup2(far.descriptor(), STDOUT_FILENO);
        if (error >= 0) dup2(error, STDERR_FILENO);
        execve(path.c_str(), argv.data(), envp.data());
        _exit(1);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        if (_process > 0) end(SIGKILL);
    }

    /// Sends a signal and waits for the end: the status as `waitpid` tells it.
    int end(int signal) {
        int status = 0;
        if (kill(_process, signal) == 0) status = waitForEnd(_process);
        _process = 0;
        return status;
    }

    /// Sends a signal to the program's first thread, as a fault of its own loop would come, and waits for the end: a
    /// signal sent to the whole process may come to any of its threads.
    int crash(int signal) {
        int status = 0;
        if (syscall(SYS_tgkill, _process, _process, signal) == 0) status = waitForEnd(_process);
        _process = 0;
        return status;
    }

    std::optional<RawSocket> console;

private:
    pid_t _process = 0;
};

} // namespace velmora::test
