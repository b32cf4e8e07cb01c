#pragma once

#include "platform/NativeBridge.h"

#include <optional>
#include <string>

// Calls into the phone that depend on the configuration. No answer means that the call failed.

namespace velmora {

/// Asks about the expansion file: "getObbFullPath", "decompressObb" or "getObbRootPath".
std::optional<std::string> checkObb(std::string_view method);

/// Opens the game's community group.
std::optional<bool> joinQQGroup();

} // namespace velmora
