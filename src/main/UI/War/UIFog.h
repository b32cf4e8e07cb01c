#pragma once

#include <optional>

namespace velmora {

/// The box opens on a fog zone's flag, or as the result box of the fight it started, with that fight's outcome.
struct UIFogArgs {
    int zone = 0;
    int fogId = 0;
    bool encounter = false;
    /// Of the result box: none when the fight's start was refused.
    std::optional<bool> won;
    int percent = 100; ///< left to the fog army
};

} // namespace velmora
