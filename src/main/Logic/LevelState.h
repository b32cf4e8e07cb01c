#pragma once

#include "engine/base/Service.h"
#include "main/fight/FightConstants.h"

#include <optional>

namespace velmora {

namespace detail {
struct GlobalLevelState {
    std::optional<fight::GlobalLevelStateType> gState;
};
} // namespace detail

/// The kind of battle that is being set up or is running, after storing `state` when one is given. None before the
/// first battle.
inline std::optional<fight::GlobalLevelStateType>
GlobalLevelState(std::optional<fight::GlobalLevelStateType> state = {}) {
    auto& gState = engine::service<detail::GlobalLevelState>().gState;
    if (state) gState = state;
    return gState;
}

} // namespace velmora
