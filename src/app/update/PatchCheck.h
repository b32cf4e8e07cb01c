#pragma once

#include <filesystem>

namespace velmora {

/// Reads what start-up would read with the patch that lies unpacked in `content`: the configuration and the tables.
/// Throws `engine::Error` when that fails, for a game that cannot start may not get as far as the patch that mends it.
void checkPatch(const std::filesystem::path& content);

} // namespace velmora
