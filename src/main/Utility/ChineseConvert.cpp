/*
 * Looks up interface words in constant tables that are compiled in. ChineseConvert searches by
 * text key and hands out a copy, while ChineseEquip indexes a short list and returns a view of a
 * literal, which stays valid for the whole run.
 */
#include "main/Utility/ChineseConvert.h"

namespace velmora {
namespace {

// clang-format off
constexpr std::pair<std::string_view, std::string_view> Texts[] = {
    // Equipment slots, by item subtype
    {"UIEquip_2", "武器"},
    {"UIEquip_3", "护腕"},
    {"UIEquip_4", "头盔"},
    {"UIEquip_5", "胸甲"},
    {"UIEquip_6", "鞋子"},
    {"UIEquip_7", "披风"},
    {"UIEquip_8", "护符"},
    {"UIEquip_9", "戒指"},

    // Aptitudes and qualities
    {"UIWarriorQuality_1", "普通"},
    {"UIWarriorQuality_2", "优秀"},
    {"UIWarriorQuality_3", "精良"},
    {"UIWarriorQuality_4", "卓越"},
    {"UIWarriorQuality_5", "史诗"},
    {"UIWarriorQuality_6", "传说"},
    {"UIWarriorQuality_11", "无双"},

    {"UISoldierText_GongJi", "攻击"},
    {"UISoldierText_FangYu", "防御"},
    {"UISoldierText_YuanCheng", "远程"},
    {"UISoldierText_DanTi", "单体"},
    {"UISoldierText_QunTi", "群体"},

    {"UIHonorNotEnough", "荣誉不足"},
    {"UICoinNotEnough", "铜币不足"},

    // The forge
    {"UITitle_4", "本次免费"},
    {"UIBuyEquip", "请先购买稀有装备"},
    {"UIWarriorZMValueM", "招募值不足"},
    {"UISoldierNotEnough", "兵力不足，是否消耗一个征兵令补满兵力？"},

    {"Utility_Country_Wei", "魏"},
    {"Utility_Country_Shu", "蜀"},
    {"Utility_Country_Wu", "吴"},
    {"Utility_HuangJin", "黄巾"},
    {"Utility_MO", "魔军"},

    {"UISoldierPveNumLimit", "出战兵种已达上限"},
    {"UIWarriorPveNumLimit", "出战武将已达上限"},
    {"UISoldierTechnologyLevelNotEnough", "士兵进阶科技等级不足，请先研究科技"},
    {"UIRecruitWarrior", "有良将尚未招募，请先将其招至麾下"},
    {"UIReBornSelectM", "请选择进阶材料"},
    {"UITitle_4", "免费"},

    // The bag
    {"UITitle_6", "已拥有该武将"},
    {"UITitle_11", "使用"},
    {"UITitle_12", "出售"},
    {"UITitle_13", "合成"},
    {"UITitle_17", "前往"},

    // The three formations
    {"UITitle_14", "阵型一"},
    {"UITitle_15", "阵型二"},
    {"UITitle_16", "阵型三"},
};
// clang-format on

/// The words of an equipment piece's values, from 1.
constexpr std::string_view EquipWords[] = {"生命", "攻击", "攻速", "等级", "部位", "品质", "售价", "星"};

} // namespace

// Entry 1 is the first word and entry 8 the last; 0, 9 or a negative entry gives an empty view
// instead of reading outside the array.
std::string_view ChineseEquip(int entry) {
    return entry >= 1 && entry <= int(std::size(EquipWords)) ? EquipWords[entry - 1] : std::string_view();
}

std::string ChineseConvert(std::string_view key) {
    // The scan runs from the top and stops at the first entry whose key matches exactly, including
    // case, so the order of the table matters for a repeated key.
    for (const auto& [name, text] : Texts)
        if (name == key) return std::string(text);
    // Keys are often put together from a number, and the numbers have gaps: "UIWarriorQuality_11"
    // has a text, but "UIWarriorQuality_7" ends up here.
    return {};
}

} // namespace velmora
