#pragma once

#include "engine/scene/Node.h"

namespace velmora {

struct CharacterRow;

/// Describes a hero's skill in a box of 250 x 200, centred on `position` by the first call for that parent. Later calls
/// fill the same box. The caller shows and hides it.
engine::Node& showSkillInfoTip(engine::Node& parent, engine::Vec2 position, const CharacterRow& hero);

} // namespace velmora
