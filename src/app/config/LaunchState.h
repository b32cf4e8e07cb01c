#pragma once

#include "engine/base/Install.h"
#include "engine/base/Service.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

/// One notice of the login screen.
struct NoticeEntry {
    static constexpr int Hidden = 0;
    static constexpr int New = 1;

    int id = 0;
    /// Lower types come first.
    int type = 0;
    int state = Hidden;
    std::string name;
    /// A heading, its text, and another such pair.
    std::array<std::optional<std::string>, 4> paragraphs = {};
};

/// What start-up and the hot update find out for the rest of the run.
struct LaunchState {
    std::filesystem::path writableRoot;
    /// The address of the server list.
    std::string g_serverUrl;
    std::vector<NoticeEntry> g_broadList;
    /// The hot update is over, and the files on the search paths are final.
    bool mainFlowLoaded = false;

    /// Patches are unpacked here, and their files take the place of the installed ones.
    std::filesystem::path updateFolder() const { return writableRoot / "zarn"; }
    /// Where table modules are looked for, in the order of the search paths.
    std::vector<std::filesystem::path> tableRoots() const {
        return {writableRoot, updateFolder(), engine::installRoot()};
    }
};

inline LaunchState& launchState() {
    return engine::service<LaunchState>();
}

/// The key under which the store holds the number of the last patch applied.
inline constexpr auto KEY_OF_VERSION = "version-game";
/// The same for the number of the next resource part to fetch.
inline constexpr auto KEY_OF_RESOURCE_PART = "OBB_VERSION";

} // namespace velmora
