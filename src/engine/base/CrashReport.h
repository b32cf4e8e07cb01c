#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::engine {

struct CrashReporting {
    /// Where the report's file goes; it is made when a report is written.
    std::filesystem::path folder;
    /// What the report's first line begins with, as the program's other errors are headed.
    std::string heading;
    /// The program and its version.
    std::string version;
};

/// The name of a report's file begins so.
inline constexpr std::string_view CrashReportPrefix = "crash-";

/// From now on a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) writes a report, the signal, the frames of the
/// stack with their functions' names, the version and the context, to a file in the folder and to standard error. The
/// process then ends as it would have ended without it: by the signal's default action, or by the handler that was
/// there before (a sanitizer's). A dying process can rely on little, so all that the report needs is prepared here,
/// the frames of a stack that overflowed are read on a stack of their own, and a fault while reporting, or a report
/// that does not end in a few seconds (the handler before ours in some more), ends the process at once. Called once,
/// from the main thread.
void reportCrashes(const CrashReporting& reporting);

/// What the report says of the program's state, such as the screens on display. Kept until the next call; cheap, for
/// it is told of every change.
void setCrashContext(std::string_view context);

} // namespace velmora::engine
