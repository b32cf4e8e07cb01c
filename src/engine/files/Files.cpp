/*
 * Resolves relative names against an ordered list of folders; locate() and read() build on find(),
 * which asks the disk anew each time.
 */
#include "engine/files/Files.h"

#include "engine/base/FileIo.h"
#include "engine/base/Guard.h"
#include "engine/base/Install.h"

namespace velmora::engine {

Files::Files() : _searchPaths{installRoot() / "res", authoredRoot() / "res"} {}

void Files::prependSearchPath(std::filesystem::path folder) {
    // A folder already listed moves to the front instead of appearing twice.
    std::erase(_searchPaths, folder);
    _searchPaths.insert(_searchPaths.begin(), std::move(folder));
}

std::optional<std::filesystem::path> Files::find(std::string_view name) const {
    for (const auto& folder : _searchPaths) {
        // With an error code, a folder that cannot be examined counts as a miss instead of
        // throwing.
        std::error_code unreadable;
        if (auto path = folder / name; std::filesystem::is_regular_file(path, unreadable)) return path;
    }
    return std::nullopt;
}

std::filesystem::path Files::locate(std::string_view name) const {
    if (auto path = find(name)) return *path;
    throw Error("missing file {}", name);
}

std::string Files::read(std::string_view name) const {
    return readFile(locate(name));
}

} // namespace velmora::engine
