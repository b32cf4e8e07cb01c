/*
 * Builds resource names from table rows and plain numbers by filling fixed patterns. Nothing here
 * checks that the picture or layout exists.
 */
#include "main/Utility/ArtResourceUtility.h"

#include "main/Config/rows/ArmyRows.h"
#include "main/Config/rows/SkillRows.h"
#include "main/Utility/Utility.h"

#include <fmt/format.h>

namespace velmora {
namespace {

constexpr int HighestOrdinaryQuality = 6;
constexpr int TopQuality = 11;

/// The number of a quality's picture; a quality without one takes the lowest.
int qualityPicture(int quality, int lowest) {
    if (quality == TopQuality) return HighestOrdinaryQuality + 1;
    return quality >= lowest && quality <= HighestOrdinaryQuality ? quality : lowest;
}

// A type that is neither of the two named here counts as ranged, so a new soldier type needs its
// own case.
std::string_view soldierTypeWord(int soldierType) {
    if (soldierType == SoldierType_Qiang) return "gongji";
    return soldierType == SoldierType_Dun ? "fangyu" : "yuancheng";
}

// Both an empty effectFile and the text "0" mean no effect, and callers get an empty string rather
// than a path. The marker goes between the file name and the extension.
std::string effectLayout(const SkillRow& skill, bool heroSkill, std::string_view marker) {
    if (skill.effectFile.empty() || skill.effectFile == "0") return {};
    return fmt::format("csb/texiao/{}/{}{}.csb", heroSkill ? "jineng" : "pugong", skill.effectFile, marker);
}

} // namespace

std::string GetArmyIconName(const CharacterRow& army) {
    return army.headName + ".png";
}

std::string GetArmyCSBName(const CharacterRow& army) {
    return army.isSoldier() ? GetSoldierCsbPath(army.resName) : GetWarriorCsbPath(army.resName);
}

std::string GetSkillIcon(const SkillRow& skill) {
    return fmt::format("meishu/jineng/{}.png", skill.icon);
}

std::string GetSkillCSBNameByTableData(const SkillRow& skill, bool leaderSkill) {
    return effectLayout(skill, leaderSkill, "");
}

std::string GetSkillCSBName(const SkillRow& skill, bool placedByHand) {
    return effectLayout(skill, placedByHand, skill.yf == 0 ? "" : "_@");
}

std::string GetSideIcon(int side) {
    return GetMapBelongImage(side);
}

std::string GetSoldierProperty(int soldierType) {
    return fmt::format("#UI_gg_{}.png", soldierTypeWord(soldierType));
}

std::string GetWarriorStarImage(int quality) {
    // The 0 before the number is part of the pattern, so this relies on qualityPicture staying at
    // one digit: quality 11 gives "UI_gg_pinzhi_07.png".
    return fmt::format("UI_gg_pinzhi_0{}.png", qualityPicture(quality, 2));
}

std::string GetEquipQualityImage(int quality) {
    return fmt::format("UI_gg_pingzhikuang_{}.png", qualityPicture(quality, 1));
}

} // namespace velmora
