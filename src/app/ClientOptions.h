#pragma once

#include "app/config/BuildSettings.h"
#include "engine/base/Geometry.h"
#include "platform/Host.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

/// The client's command line. What is absent stays as the build has it.
struct ClientOptions {
    /// The writable root; by default a folder in the user's data folder.
    std::optional<std::filesystem::path> home;
    /// The version server's address.
    std::optional<std::string> endpoint;
    /// The window, in pixels.
    std::optional<engine::Size> size;
    std::optional<Edition> edition;
    std::optional<platform::System> system;
    std::optional<std::string> channel;
    std::optional<std::string> payType;
};

struct CommandLine {
    ClientOptions options;
    /// The arguments that are not options, in their order.
    std::vector<std::string> operands;
    /// The text to print in place of running, when help was asked for.
    std::optional<std::string> help;
};

/// Reads the arguments after the program's name on top of `options`. Throws `engine::Error` saying what is wrong.
/// A window size written `WxH`, such as 1280x720; names the option when it is not one.
engine::Size parseSize(const std::string& text);

CommandLine parseCommandLine(std::vector<std::string> arguments, ClientOptions options = {});

/// "velmora" in the XDG data folder.
std::filesystem::path defaultHome();

} // namespace velmora
