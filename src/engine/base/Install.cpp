/*
 * Locates the program's folders from the path of its own executable.
 */
#include "engine/base/Install.h"

namespace velmora::engine {

const std::filesystem::path& installRoot() {
    // Resolved once: /opt/game/bin/app gives /opt/game.
    static const auto root = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    return root;
}

std::filesystem::path authoredRoot() {
    return installRoot() / "authored";
}

} // namespace velmora::engine
