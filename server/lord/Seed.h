#pragma once

#include "server/lord/Lord.h"

namespace velmora::server {

/// Gives a new lord what a section of the settings lists. server/settings.ini explains the keys.
void seedLord(Lord& lord, const SettingsSection& seed);

/// What a registered lord starts with: [newcomer], and, when that starts him inside the tutorial, [tutorial] in place
/// of its army.
SettingsSection newcomerSeed(const Settings& settings);

/// What an account seeded under [account NAME] starts with: its section, past the tutorial unless it names a step.
SettingsSection accountSeed(SettingsSection seed);

} // namespace velmora::server
