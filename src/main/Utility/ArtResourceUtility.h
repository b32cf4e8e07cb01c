#pragma once

#include <string>

// The pictures and layouts of units, skills, sides and qualities. A bare name is a sheet frame; one with a folder is a
// file on the search paths.

namespace velmora {

struct CharacterRow;
struct SkillRow;

std::string GetArmyIconName(const CharacterRow& army);
std::string GetArmyCSBName(const CharacterRow& army);

std::string GetSkillIcon(const SkillRow& skill);
/// The effect of a hero skill that is placed by hand, or of any other attack. Empty for a skill without one.
std::string GetSkillCSBNameByTableData(const SkillRow& skill, bool leaderSkill);
/// The same, ending in "_@.csb" for an effect in two layers.
std::string GetSkillCSBName(const SkillRow& skill, bool placedByHand);

std::string GetSideIcon(int side);
/// The badge of a `SoldierType`, and its larger form.
std::string GetSoldierProperty(int soldierType);
std::string GetWarriorStarImage(int quality);
/// The frame around an item or a head.
std::string GetEquipQualityImage(int quality);

} // namespace velmora
