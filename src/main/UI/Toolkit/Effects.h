#pragma once

// Playing effect layouts. Where a function takes a `name`, it is that of a file in "csb/texiao/ui/".

#include "main/Utility/Animation.h"

namespace velmora {

/// Plays a clip of any layout file. Null, and nothing is added, when there is no such file.
///
///     CreateAnimation(stand, GetArmyCSBName(row), "Walk", {.position = {40, 0}, .loop = true});
Animation* CreateAnimation(engine::Node& parent, std::string_view file, std::string_view action,
                           Animation::Placement placement = Animation::Placement());

/// Plays a clip once; the effect then removes itself and calls `done`.
Animation& playAniAndRemove(engine::Node& parent, engine::Vec2 position, std::string_view name, int zOrder = 0,
                            std::string_view action = "animation0", engine::Callback done = {});

/// Ends what a holder node plays and, when `lit`, loops "animation0" of the effect there: the glow of something that
/// may be claimed, redrawn with its state.
void relight(engine::Node& holder, std::string_view name, bool lit, engine::Vec2 position = {});

/// Shows the large words of a result, such as "T_u_ziti_goumai.csb", in the edition's script.
void _PLAY(engine::Node& parent, engine::Vec2 position, std::string_view name);
/// The same in the middle of the window.
void _PLAY(std::string_view name);

/// Reads the effect of a hero's skill ahead of a battle, so that its first use does not stall.
void preloadSkillCsb(int armyId);

} // namespace velmora
