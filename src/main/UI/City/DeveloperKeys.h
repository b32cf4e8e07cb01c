#pragma once

#include "engine/base/Lifetime.h"

namespace velmora {

/// F1 opens the skill-effect editor over a test field, and F2 the formation editor.
void listenToDeveloperKeys(engine::Lifetime owner);

} // namespace velmora
