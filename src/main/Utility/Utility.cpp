/*
 * Turns codes into texts, colours and file names by table lookup or formatting, and keeps no state
 * of its own. Side functions read one row through `lookOf`, which swaps a code outside the table
 * for the neutral row, so those that must refuse such a code test `isCountry` or look for an empty
 * name key. Item functions split on `isCurrency`: currencies come from the array here, other ids
 * from the prop table. The two duration functions differ in rounding: `formatTimeStr` cuts
 * fractions off, `formatTime` rounds up.
 */
#include "main/Utility/Utility.h"

#include "app/config/Edition.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/Utility/ChineseConvert.h"

#include <cmath>
#include <fmt/format.h>

namespace velmora {
namespace {

using engine::Color;
using engine::color::White;

constexpr int64_t Minute = 60, Hour = 60 * Minute, Day = 24 * Hour;

struct SideLook {
    std::string_view nameKey;
    std::string_view word; ///< in the names of its flag and seal
    int mapPicture;
    Color fontColor;
    Color cityColor;
};

// The neutral row's index in `Sides`; its empty name key is what leaves the neutral side without a
// name.
constexpr int Neutral = 3;

// A row's position is its side code, so rows must not be reordered. The map picture has a
// numbering of its own: side 0 uses picture 2.
constexpr SideLook Sides[] = {
    {"Utility_Country_Shu", "shu", 2, {255, 140, 140}, {255, 159, 35}},
    {"Utility_Country_Wei", "wei", 1, {119, 221, 255}, {47, 204, 255}},
    {"Utility_Country_Wu", "wu", 3, {133, 201, 100}, {45, 255, 35}},
    {"", "huang", 4, White, White},
    {"Utility_HuangJin", "huang", 4, White, {233, 235, 4}},
    {"Utility_MO", "qin", 5, White, {21, 201, 212}},
};

/// An unknown side looks neutral.
const SideLook& lookOf(int side) {
    // Side -1 or 6 takes row 3. The lower bound is tested too, since a negative index would read
    // before the array.
    return Sides[side >= 0 && side < std::ssize(Sides) ? side : Neutral];
}

bool isCountry(int side) {
    return side >= CountryType_Shu && side <= CountryType_Wu;
}

struct CurrencyLook {
    const char* name;
    const char* icon;
};

/// By item id, from `CurrencyItemId::Gold`.
constexpr CurrencyLook Currencies[] = {
    {"元宝", "UI_gg_yuanbao_02.png"}, {"铜币", "UI_gg_tongqian_02.png"}, {"经验", "30016.png"},
    {"荣誉", "UI_gg_rongyu_02.png"},  {"声望", "UI_gg_zhaomuzhi.png"},   {"战力", "UI_gg_zhanli.png"},
};

std::string frameNamed(std::string_view id) {
    return fmt::format("{}.png", id);
}

} // namespace

std::optional<std::string> GetCountryChinese(int side) {
    return isCountry(side) ? GetGuoZhanBelongChinese(side) : std::nullopt;
}

// An unknown side gives none as well, because `lookOf` hands it the neutral row with the empty
// key.
std::optional<std::string> GetGuoZhanBelongChinese(int side) {
    const auto key = lookOf(side).nameKey;
    if (key.empty()) return std::nullopt;
    return ChineseConvert(key);
}

Color GetCountryFontColor(int side) {
    return lookOf(side).fontColor;
}

Color GetCityColor(int side) {
    return lookOf(side).cityColor;
}

// The test comes first because `lookOf` would give the neutral side the word "huang", and with it
// the name of a seal.
std::optional<std::string> GetBelongSprite(int side) {
    if (!isCountry(side)) return std::nullopt;
    return fmt::format("UI_gg_{}.png", lookOf(side).word);
}

std::string GetMapBelongImage(int side) {
    // The marks carry the sides' names, which the tw edition draws in its own script.
    return _TP("ui/guozhanditu", fmt::format("UI_gzdt_suoshu_0{}", lookOf(side).mapPicture));
}

std::string GetCountryWarImage(int side) {
    return isCountry(side) ? fmt::format("#city_war_{}.png", lookOf(side).word) : std::string("#city_war.png");
}

// The choice goes by word and not by side, so neutral and unknown sides, which share "huang", take
// the first path too. Side 0 gets "meishu/ui/guozhanditu/UI_gzdt_shu.png".
std::string GetPlayerBelongImage(int side) {
    // Wu's and the Yellow Turbans' characters are written differently in traditional Chinese.
    const auto word = lookOf(side).word;
    if (word == "wu" || word == "huang") return _TP("ui/guozhanditu", fmt::format("UI_gzdt_{}", word));
    return fmt::format("meishu/ui/guozhanditu/UI_gzdt_{}.png", lookOf(side).word);
}

std::optional<Color> GetQualityColor(int quality) {
    switch (quality) {
    case 1:
    case 2: return Color{106, 207, 96};
    case 3: return Color{21, 201, 212};
    case 4: return Color{191, 123, 255};
    case 5: return Color{255, 216, 123};
    case 6: return Color{255, 133, 67};
    case 11: return Color{255, 50, 50};
    default: return std::nullopt;
    }
}

std::string GetWarriorQuality(int grade) {
    return ChineseConvert(fmt::format("UIWarriorQuality_{}", grade));
}

std::string GetVipImage(int vipLevel) {
    return fmt::format("UI_vip_{}.png", vipLevel);
}

std::optional<std::string> GetSoldierType(int soldierType) {
    switch (soldierType) {
    case SoldierType_Qiang: return ChineseConvert("UISoldierText_GongJi");
    case SoldierType_Dun: return ChineseConvert("UISoldierText_FangYu");
    case SoldierType_Gong: return ChineseConvert("UISoldierText_YuanCheng");
    default: return std::nullopt;
    }
}

// Any zone other than the single-target one counts as a group, an unknown one included.
std::string GetSoldierAttackType(int skillZone) {
    return ChineseConvert(skillZone == AttackType_DanTi ? "UISoldierText_DanTi" : "UISoldierText_QunTi");
}

// The currency index is not checked here, so `isCurrency` may accept only ids that have a row in
// `Currencies`. Currency icons are stored with their extension, while prop icons get theirs from
// `frameNamed`.
std::string GetPropPath(int itemId) {
    if (isCurrency(itemId)) return Currencies[itemId - CurrencyItemId::Gold].icon;
    return frameNamed(tables()._PropDataManager.at(itemId).icon);
}

std::string GetPropName(int itemId) {
    if (isCurrency(itemId)) return Currencies[itemId - CurrencyItemId::Gold].name;
    return tables()._PropDataManager.at(itemId).name;
}

std::string GetWarriorCsbPath(int layoutId) {
    return fmt::format("csb/wujiang/{}.csb", layoutId);
}

std::string GetSoldierCsbPath(int layoutId) {
    return fmt::format("csb/xiaobing/{}.csb", layoutId);
}

std::string GetSkillPath(int iconId) {
    return fmt::format("meishu/jineng/{}.png", iconId);
}

// Negative time shows as zero and a fraction is dropped: 59.9 gives "00:00:59". Hours do not wrap
// into days, so 90061 gives "25:01:01".
std::string formatTimeStr(double seconds) {
    const auto whole = int64_t(std::max(seconds, 0.0));
    return fmt::format("{:02}:{:02}:{:02}", whole / Hour, whole % Hour / Minute, whole % Minute);
}

// `unitCount` must be at least 1. With 2, 86405 seconds give "1d5s", the zero units between being
// skipped without using up the count; 3725 give "1h2m", the last 5 seconds being cut off.
std::string formatTime(double seconds, int unitCount) {
    if (seconds <= 0) return "0s";
    constexpr std::pair<int64_t, char> Units[] = {{Day, 'd'}, {Hour, 'h'}, {Minute, 'm'}, {1, 's'}};

    // Without rounding up, 0.2 seconds would become 0, match no unit and give an empty text
    // instead of "1s".
    auto rest = int64_t(std::ceil(seconds));
    std::string text;
    for (const auto& [length, letter] : Units) {
        if (rest >= length) {
            text += fmt::format("{}{}", rest / length, letter);
            rest %= length;
            --unitCount;
        }
        if (unitCount <= 0) break;
    }
    return text;
}

} // namespace velmora
