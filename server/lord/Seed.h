#pragma once

#include "server/lord/Lord.h"

namespace velmora::server {

/// Gives a new lord what a section of the settings lists. server/settings.ini explains the keys.
void seedLord(const Call& call, Lord& lord, const SettingsSection& seed);

/// Sets a technology at a level that research could have brought the lord to by his level; 0 forgets it.
void researchTo(Lord& lord, int valtype, int level);

/// Puts a new piece on a hero, strengthened to a level that the lord's allows (1 for 0).
void dress(Lord& lord, int32_t hero, int32_t itemId, int level);

/// The groups of `Size` numbers under a key, which commas set apart; none for a missing key. A group may leave out
/// the numbers past its first `least`, which then read 0.
template <size_t Size>
std::vector<std::array<int32_t, Size>> seedGroups(const SettingsSection& seed, const std::string& key,
                                                  size_t least = Size);

/// What a registered lord starts with: [newcomer], and, when that starts him inside the tutorial or as one who has
/// followed it, [tutorial] or [followed] in place of its army.
SettingsSection newcomerSeed(const Settings& settings);

/// What an account seeded under [account NAME] starts with: its section, past the tutorial unless it names a step.
SettingsSection accountSeed(SettingsSection seed);

extern template std::vector<std::array<int32_t, 2>> seedGroups(const SettingsSection&, const std::string&, size_t);

} // namespace velmora::server
