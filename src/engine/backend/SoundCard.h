#pragma once

#include "engine/services/AudioDevice.h"

#include <memory>

namespace velmora::engine {

/// The machine's sound card, or null when it has none.
std::unique_ptr<AudioDevice> openSoundCard();

} // namespace velmora::engine
