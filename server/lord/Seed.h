#pragma once

#include "server/lord/Lord.h"

namespace velmora::server {

/// Gives a new lord what a section of the settings lists. server/settings.ini explains the keys.
void seedLord(const Call& call, Lord& lord, const SettingsSection& seed);

/// The groups of `Size` numbers under a key, which commas set apart; none for a missing key.
template <size_t Size>
std::vector<std::array<int32_t, Size>> seedGroups(const SettingsSection& seed, const std::string& key);

/// What a registered lord starts with: [newcomer], and, when that starts him inside the tutorial or as one who has
/// followed it, [tutorial] or [followed] in place of its army.
SettingsSection newcomerSeed(const Settings& settings);

/// What an account seeded under [account NAME] starts with: its section, past the tutorial unless it names a step.
SettingsSection accountSeed(SettingsSection seed);

extern template std::vector<std::array<int32_t, 2>> seedGroups(const SettingsSection&, const std::string&);

} // namespace velmora::server
