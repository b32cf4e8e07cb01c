/*
 * Picks the column renames for a sheet by its exact file name. Each sheet has a map of its own
 * because the same short name can mean different fields: exp2 is soldierExp in exp.txt but gongXun
 * in level.txt.
 */
#include "main/DataPool/SheetRenames.h"

namespace velmora {

// The maps are static, so the returned reference outlives the call. Later steps look fields up by
// the new names; listUnits, for one, reads the type that army.txt calls type2.
const RenameMap& renamesOf(std::string_view sheet) {
    // clang-format off
    static const RenameMap CharacterTableData{
        {"qua", "quality"}, {"type2", "type"}, {"att", "attack"}, {"def", "defence"}, {"as", "attackSpeed"},
        {"adm", "attackDistanceMin"}, {"ad", "maxAttackDistance"}, {"ms", "moveSpeed"}, {"cost", "consumeFood"},
        {"prod", "outFood"}, {"csb", "resName"}, {"type3", "soldierType"}, {"peo", "people"}, {"attup", "attackup"},
        {"defup", "defenceup"}, {"icon", "headName"}, {"icon2", "bodyImage"}, {"icon3", "cardImage"}, {"l", "width"},
        {"w", "height"}};
    static const RenameMap SkillTableData{
        {"qua", "quality"}, {"skilltype", "skillType"}, {"target", "targetType"}, {"pos", "zoneType"},
        {"shape", "shapeType"}, {"posdesc", "zoneShowString"}, {"csb", "effectFile"}, {"icon2", "skillCircleIcon"}};
    static const RenameMap ExpTableData{
        {"lv", "level"}, {"exp1", "selfExp"}, {"exp2", "soldierExp"}, {"tra1", "lowTrain"}, {"tra2", "middleTrain"},
        {"tra3", "highTrain"}, {"cost1", "lowCost"}, {"cost2", "middleCost"}, {"cost3", "highCost"},
        {"upreward2", "uprewardSpecial"}, {"cost4", "qiangHuaCost"}, {"income", "moneyZhengShou"}};
    static const RenameMap LevelTableData{
        {"type", "levelStage"}, {"type2", "levelType"}, {"rewardid2", "rewardidSpecial"}, {"exp2", "gongXun"},
        {"unlock", "unlockSoldier"}, {"binglist", "bingList"}, {"pvpid", "pvp"}};
    // clang-format on
    static const RenameMap none;

    if (sheet == "army.txt") return CharacterTableData;
    if (sheet == "skill.txt") return SkillTableData;
    if (sheet == "exp.txt") return ExpTableData;
    if (sheet == "level.txt") return LevelTableData;
    // An empty map leaves every column under its own name.
    return none;
}

} // namespace velmora
