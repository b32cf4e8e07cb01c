/*
 * Maps names, texts and prices to the form that the running edition uses. Each function asks for
 * the edition at the time of the call, so results built before the build settings are loaded
 * follow the default edition. Prices branch once more on the pay type, and the amount, currency
 * word, column name and artwork must agree on that choice.
 */
#include "app/config/Edition.h"

#include "app/config/AndroidLib.h"
#include "app/config/LaunchState.h"
#include "engine/Files.h"
#include "engine/render/Images.h"
#include "main/Config/TableDataManager.h"

#include <fmt/format.h>

namespace velmora {
namespace {

constexpr double MyCardPointsPerYuan = 5;
constexpr double YuanPerDollar = 5;
/// Made by the bake beside the frame index.
constexpr std::string_view TwinIndex = "twins.index", LetteredIndex = "lettered.index";

struct TeamPosition {
    std::string_view label, numberedLabel, name, twName;
};

constexpr TeamPosition TeamPositions[] = {
    {"阵型一", "阵型1", "主帅", "主帥"},
    {"阵型二", "阵型2", "副将", "副將"},
    {"阵型三", "阵型3", "先锋", "先鋒"},
};

std::string_view priceArtSuffix() {
    return paysWithMyCard() ? "_1" : "";
}

} // namespace

// Formation labels are matched as a whole text and come before the translation table: "阵型2" gives
// "副将", or "副將" in "tw". A text without a translation comes back unchanged, so this can serve as
// the engine's filter for texts.
std::string _T(std::string_view text) {
    for (const auto& position : TeamPositions)
        if (text == position.label || text == position.numberedLabel)
            return std::string(isTwEdition() ? position.twName : position.name);

    std::string source(text);
    const auto* translation = isTwEdition() ? tables()._TWDataManager.find(source) : nullptr;
    return translation ? *translation : source;
}

std::string _T(double number) {
    const auto* translation = isTwEdition() ? tables()._TWNumbers.find(number) : nullptr;
    return translation ? *translation : fmt::format("{}", number);
}

std::string _TM(std::string_view table) {
    return fmt::format("{}{}", isTwEdition() ? "tw/TW" : "", table);
}

std::string _TC(std::string_view name) {
    if (isTwEdition()) {
        auto own = fmt::format("csb/texiao/ui_tw/tw_{}.csb", name);
        // Until the main flow is loaded an update may still bring files, so the path is given
        // without looking. Later a missing file leads to the default layout below.
        if (!launchState().mainFlowLoaded || engine::files().exists(own)) return own;
    }
    return fmt::format("csb/texiao/ui/{}.csb", name);
}

std::string _TP(std::string_view folder, std::string_view name) {
    // "tw" takes the place of the folder here, so pictures from different folders share one folder
    // in that edition and need distinct names.
    return fmt::format("meishu/{}/{}.png", isTwEdition() ? "tw" : folder, name);
}

std::string _TP(std::string_view name) {
    return fmt::format("meishu/{}{}.png", isTwEdition() ? "tw/" : "", name);
}

std::string _TJ(std::string_view folder, std::string_view name) {
    return fmt::format("meishu/{}/{}.jpg", isTwEdition() ? "tw" : folder, name);
}

std::string _TT(std::string_view extension, std::string_view name) {
    return fmt::format("meishu/texiao/{}{}.{}", isTwEdition() ? "ui_tw/tw_" : "ui/", name, extension);
}

std::string _TP1(std::string_view folder, std::string_view name) {
    return _TP(folder, fmt::format("{}{}", name, priceArtSuffix()));
}

std::string _TF(std::string_view name) {
    return fmt::format("{}{}.png", name, priceArtSuffix());
}

std::string _TTeam(int number) {
    return fmt::format("{}team{}.png", isTwEdition() ? "tw_" : "", number);
}

void useEditionTwins() {
    if (isTwEdition()) engine::images().useTwins(TwinIndex, LetteredIndex);
}

bool paysWithMyCard() {
    // The edition is tested first, so outside "tw" the pay type is not asked for, which on Android
    // would be a call over the bridge.
    return isTwEdition() && AndroidLib::getPayType() == paytype::MyCard;
}

std::string _F() {
    if (!isTwEdition()) return "元";
    return paysWithMyCard() ? "點" : "USD";
}

double _V(const RechargeRow& row) {
    if (!isTwEdition()) return row.rmb;
    // A row without a price in the chosen currency counts as 0, not as its yuan price.
    return paysWithMyCard() ? row.Mycard.value_or(0) : row.USD.value_or(0);
}

std::string priceTag(const RechargeRow& row) {
    // Up to 14 significant digits without trailing zeros: 1.99 stays "1.99" and 50 becomes "50",
    // not "50.00".
    return fmt::format("{:.14g}{}", _V(row), _F());
}

double _TR(int tierId) {
    const auto& tier = tables()._cumulativechargeNewConfig.at(tierId);
    return isTwEdition() ? tier.TWD.value_or(0) : tier.rmb;
}

std::string _Dial(std::string_view column) {
    if (!isTwEdition()) return std::string(column);
    return fmt::format("{}{}", column, paysWithMyCard() ? "Mycard" : "USD");
}

// For 30 yuan this gives "150" with MyCard (30 * 5), "6.00" in the rest of "tw" (30 / 5) and
// "30.00" elsewhere.
std::string _TRN(double amount) {
    if (paysWithMyCard()) return fmt::format("{:.14g}", amount * MyCardPointsPerYuan);
    return fmt::format("{:.2f}", isTwEdition() ? amount / YuanPerDollar : amount);
}

} // namespace velmora
