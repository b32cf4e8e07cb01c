#include "app/ClientOptions.h"

#include "engine/base/Guard.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace velmora {
namespace {

constexpr int SmallestSide = 240;
constexpr int LargestSide = 8192;

std::string parseEndpoint(std::string address) {
    if (!address.starts_with("http://") && !address.starts_with("https://"))
        throw engine::Error("--endpoint: {} is not an http or https address", address);
    while (address.ends_with('/'))
        address.pop_back();
    return address;
}

platform::System systemNamed(std::string_view name) {
    if (name == "android") return platform::System::Android;
    return name == "ios" ? platform::System::Ios : platform::System::Windows;
}

void declareOptions(CLI::App& parser, ClientOptions& options) {
    using Text = const std::string&;
    const auto add = [&](const char* name, const char* value, const char* help, std::function<void(Text)> take) {
        return parser.add_option_function<std::string>(name, std::move(take), help)->option_text(value);
    };
    add("--home", "DIR", "Where settings and updates are kept", [&](Text folder) { options.home = folder; });
    add("--endpoint", "URL", "The version server", [&](Text address) { options.endpoint = parseEndpoint(address); });
    add("--size", "WxH", "The window's size", [&](Text size) { options.size = parseSize(size); });
    add("--edition", "cn|tw|dolm", "The edition", [&](Text name) {
        options.edition = editionNamed(name);
    })->check(CLI::IsMember({"cn", "tw", "dolm"}));
    add("--platform", "windows|android|ios", "Behave as on this platform", [&](Text name) {
        options.system = systemNamed(name);
    })->check(CLI::IsMember({"windows", "android", "ios"}));
    add("--channel", "NAME", "The publishing channel", [&](Text name) { options.channel = name; });
    add("--pay-type", "NAME", "The pay type", [&](Text name) { options.payType = name; });
}

} // namespace

engine::Size parseSize(const std::string& text) {
    int width = 0, height = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &rest) != 2 || std::min(width, height) < SmallestSide ||
        std::max(width, height) > LargestSide)
        throw engine::Error("--size: {} is not WxH with sides of {} to {}", text, SmallestSide, LargestSide);
    return {width, height};
}

CommandLine parseCommandLine(std::vector<std::string> arguments, ClientOptions options) {
    CommandLine commandLine{std::move(options)};
    CLI::App parser("Velmora, a strategy game of the Three Kingdoms", "velmora");
    declareOptions(parser, commandLine.options);
    parser.add_option("operands", commandLine.operands)->group("");

    try {
        std::ranges::reverse(arguments); // the parser takes them from the back
        parser.parse(arguments);
    } catch (const CLI::CallForHelp&) {
        commandLine.help = parser.help();
    } catch (const CLI::ParseError& error) {
        throw engine::Error("{}", error.what());
    }
    return commandLine;
}

std::filesystem::path defaultHome() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::filesystem::path(value ? value : "");
    };
    const auto data = variable("XDG_DATA_HOME");
    return (data.is_absolute() ? data : variable("HOME") / ".local/share") / "velmora";
}

} // namespace velmora
