#pragma once

#include "app/ClientOptions.h"
#include "tools/drive/Script.h"

namespace velmora::drive {

/// Plays a journey on a fresh rig. A first step `options` adds to `options`.
///
/// Returns what went wrong, if anything: the step with its place, the reason, and the end of the logs. A screenshot of
/// that moment is then left as "failure.png" in `shotFolder`.
std::optional<std::string> playJourney(std::vector<Step> steps, ClientOptions options,
                                       std::filesystem::path shotFolder);

} // namespace velmora::drive
