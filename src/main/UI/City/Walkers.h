#pragma once

#include "engine/scene/Node.h"

namespace velmora {

enum class Heading { Left = -1, Right = 1 };

/// Sends one of the lord's heroes along a street with a few soldiers behind him. While `respawning` lasts, another
/// troop walks back from where he leaves. Nobody walks for a lord without heroes or without soldiers.
void addNpc(engine::Node& street, engine::Vec2 start, Heading heading, engine::Lifetime respawning);

} // namespace velmora
