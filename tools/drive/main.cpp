#include "engine/base/FileIo.h"
#include "engine/base/Guard.h"
#include "tools/drive/Journey.h"

#include <iostream>

int main(int argc, char** argv) {
    using namespace velmora;
    constexpr int Failed = 1, WrongUsage = 2;
    try {
        const CommandLine commandLine = parseCommandLine({argv + 1, argv + argc});
        if (commandLine.help || commandLine.operands.size() != 1) {
            fmt::print("usage: velmora-drive [client options] FILE|-\n{}", commandLine.help.value_or(""));
            return commandLine.help ? 0 : WrongUsage;
        }
        const std::string& file = commandLine.operands.front();
        const std::string text =
            file == "-" ? std::string(std::istreambuf_iterator(std::cin), {}) : engine::readFile(file);
        const auto failure = drive::playJourney(drive::parseJourney(file, text), commandLine.options, ".");
        std::fflush(stdout);
        if (failure) fmt::print(stderr, "{}\n", *failure);
        return failure ? Failed : 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "velmora-drive: {}\n", error.what());
        return WrongUsage;
    }
}
