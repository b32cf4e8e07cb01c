#pragma once

#include "app/ClientOptions.h"

namespace velmora {

/// Starts the game in a fresh set of services: search paths, settings, fonts, the failure handler and the black start
/// scene. The hot update and then the main flow follow as the director's frames run.
///
/// It opens no window, sound card or secret service; the program that wants them sets them up itself.
void launch(const ClientOptions& options);

} // namespace velmora
