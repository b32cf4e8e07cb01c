#pragma once

#include "engine/scene/Node.h"

namespace velmora {

/// What a feature that is not open yet says.
inline constexpr auto TIPSMESSAGE = "暂未开放，敬请期待！";

/// A short message on a bar that rises after `delay` and disappears. It starts at the window's centre by default.
void CreateTipAction(std::string_view text, std::optional<engine::Vec2> position = {}, float delay = 0);
void CreateTipAction(engine::Node& parent, std::string_view text, std::optional<engine::Vec2> position = {},
                     float delay = 0);
/// How far a tip rises before it goes.
inline constexpr float TipRise = 100;
/// A tip raised at once from the window's centre, for its caller to place before it has risen.
engine::Node& RaiseTip(std::string_view text);

} // namespace velmora
