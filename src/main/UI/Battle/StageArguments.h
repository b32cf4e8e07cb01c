#pragma once

#include <optional>

namespace velmora {

struct UIBattlePVEArgs {
    int stageIndex = 1;
};

struct UIBattlePvePvpArgs {
    /// -1 is the empty field of the skill-effect editor.
    int stageIndex = -1;
    /// From 1 to 3. Without one nothing is fought.
    std::optional<int> formation = {};
};

} // namespace velmora
