#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::engine {

/// Throws `Error` naming the file when it cannot be read.
std::string readFile(const std::filesystem::path& path);

/// Creates missing folders and replaces the file in one step, so that a crash leaves the old or the new content.
/// Throws `Error` naming the file when it cannot be written.
void writeFileAtomically(const std::filesystem::path& path, std::string_view content);

} // namespace velmora::engine
