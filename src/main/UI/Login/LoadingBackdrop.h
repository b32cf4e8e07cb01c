#pragma once

#include "engine/layout/Layout.h"

namespace velmora {

/// One of the four looping lessons on which troops beat which, for the player to look at while waiting.
engine::Owned<engine::Layout> createCounterLesson();

/// Such a lesson, or now and then a hero, placed for the loading layout.
engine::Owned<engine::Layout> createLoadingBackdrop();

} // namespace velmora
