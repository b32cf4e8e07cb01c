#pragma once

#include <filesystem>

namespace velmora::engine {

/// The folder above the running program's `bin/`. It holds the baked `src/` (table modules) and `res/`.
const std::filesystem::path& installRoot();

/// The folder that holds the hand-written `res/` and `tests/`.
std::filesystem::path authoredRoot();

} // namespace velmora::engine
