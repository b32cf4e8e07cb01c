/*
 * Collects timestamped lines in memory and writes them out as one file on request.
 */
#include "main/Utility/LogSystem.h"

#include "engine/base/Clock.h"
#include "engine/base/FileIo.h"
#include "engine/base/Log.h"

#include <fmt/chrono.h>

namespace velmora {

void LogSystem::append(std::string_view message) {
    _LogTable.push_back(fmt::format("{} {:%c} \n", message, fmt::localtime(engine::wallClock().now())));
}

// The lines already end in a line break, so they are joined with nothing between them. They stay
// in memory, and a later call writes them again.
std::filesystem::path LogSystem::Output(const std::filesystem::path& folder) const {
    const auto name = fmt::format("client_{}.log", engine::wallClock().now());
    engine::writeFileAtomically(folder / name, fmt::to_string(fmt::join(_LogTable, "")));
    engine::logInfo("{}", name);
    return folder / name;
}

} // namespace velmora
