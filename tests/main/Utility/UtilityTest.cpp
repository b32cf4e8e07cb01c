/*
 * Pins down the lookups that turn sides, qualities, items and skills into names and picture paths,
 * and the two ways of writing a time. Most cases sit at the edge of a range, where some functions
 * fall back to a default picture and others return nullopt, an empty string or throw.
 */
#include "main/Utility/Utility.h"

#include "app/config/BuildSettings.h"
#include "main/Config/TableDataManager.h"
#include "main/Utility/ArtResourceUtility.h"
#include "tests/support/FreshRun.h"

namespace velmora {
namespace {

using UtilityTest = test::FreshRun;

TEST_F(UtilityTest, SidesBeyondTheCountriesHaveFewerLooks) {
    const auto looks = [](int side) {
        // Keeps what follows "gzdt_", five characters long, so folders do not matter in the
        // comparison.
        const auto file = [](const std::string& path) { return path.substr(path.rfind("gzdt_") + 5); };
        return fmt::format("{} {} {} {} {}", GetCountryChinese(side).value_or("-"),
                           GetGuoZhanBelongChinese(side).value_or("-"), GetBelongSprite(side).value_or("-"),
                           file(GetSideIcon(side)), file(GetPlayerBelongImage(side)));
    };
    EXPECT_EQ(looks(0), "蜀 蜀 UI_gg_shu.png suoshu_02.png shu.png");
    EXPECT_EQ(looks(1), "魏 魏 UI_gg_wei.png suoshu_01.png wei.png");
    EXPECT_EQ(looks(2), "吴 吴 UI_gg_wu.png suoshu_03.png wu.png");
    EXPECT_EQ(looks(4), "- 黄巾 - suoshu_04.png huang.png");
    EXPECT_EQ(looks(5), "- 魔军 - suoshu_05.png qin.png");
    // Sides without a look of their own have no names but borrow both pictures of side 4.
    for (const int side : {3, -1, 6})
        EXPECT_EQ(looks(side), "- - - suoshu_04.png huang.png");

    // In this edition the player pictures of sides 2 and 4 come from the tw folder while side 1
    // keeps the common one, though its map picture does change.
    buildSettings().SETUP_LANGUAGE = Edition::Tw;
    EXPECT_EQ(GetPlayerBelongImage(2), "meishu/tw/UI_gzdt_wu.png");
    EXPECT_EQ(GetPlayerBelongImage(1), "meishu/ui/guozhanditu/UI_gzdt_wei.png");
    EXPECT_EQ(GetPlayerBelongImage(4), "meishu/tw/UI_gzdt_huang.png");
    EXPECT_EQ(GetMapBelongImage(1), "meishu/tw/UI_gzdt_suoshu_01.png");
}

TEST_F(UtilityTest, QualitiesOutsideTheirRangeTakeTheLowestPicture) {
    // Each entry is quality, frame number, star number. 7 falls back to frame 1 and stars 2
    // although 11 above it has pictures of its own; the lowest star picture is 2, so quality 1
    // shows it too.
    for (const auto& [quality, frame, stars] : {std::array{0, 1, 2}, {1, 1, 2}, {6, 6, 6}, {7, 1, 2}, {11, 7, 7}}) {
        EXPECT_EQ(GetEquipQualityImage(quality), fmt::format("UI_gg_pingzhikuang_{}.png", frame));
        EXPECT_EQ(GetWarriorStarImage(quality), fmt::format("UI_gg_pinzhi_0{}.png", stars));
    }
    EXPECT_EQ(GetQualityColor(7), std::nullopt);
}

TEST_F(UtilityTest, CurrenciesComeBeforeTheItemTable) {
    // Id 3 is a currency, so this row must be ignored; id 7 is none and takes its name and icon
    // from the table.
    editableTables()._PropDataManager.set(3, {.name = "row", .icon = "row"});
    editableTables()._PropDataManager.set(7, {.name = "令牌", .icon = "77"});
    EXPECT_EQ(GetPropName(3) + GetPropPath(3), "经验30016.png");
    EXPECT_EQ(GetPropName(7) + GetPropPath(7), "令牌77.png");
    EXPECT_THROW(GetPropPath(-1), engine::Error);
}

TEST_F(UtilityTest, SkillEffectsMarkTheirSecondLayer) {
    // An effectFile of "0" means no effect and gives an empty name, even with yf set.
    EXPECT_EQ(GetSkillCSBName({.effectFile = "0", .yf = 1}, true), "");
    EXPECT_EQ(GetSkillCSBName({.effectFile = "fire", .yf = 1}, true), "csb/texiao/jineng/fire_@.csb");
    EXPECT_EQ(GetSkillCSBNameByTableData({.effectFile = "fire", .yf = 1}, false), "csb/texiao/pugong/fire.csb");
}

TEST_F(UtilityTest, ClocksRoundDownAndUnitsRoundUp) {
    // The clock cuts fractions and lets hours run past 24, while the units round up to whole
    // seconds: 59.9 becomes 60, hence 1m. By default two units are written and empty ones skipped,
    // so 86405 gives 1d5s.
    for (const auto& [seconds, clock, units] : {std::tuple{-5.0, "00:00:00", "0s"},
                                                {0.4, "00:00:00", "1s"},
                                                {59.9, "00:00:59", "1m"},
                                                {3661, "01:01:01", "1h1m"},
                                                {86405, "24:00:05", "1d5s"},
                                                {360000, "100:00:00", "4d4h"}}) {
        EXPECT_EQ(formatTimeStr(seconds), clock);
        EXPECT_EQ(formatTime(seconds), units);
    }
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. A count of 0 leaves whole days only, so
    // anything under a day comes out empty.
    EXPECT_EQ(formatTime(90061, 4), "1d1h1m1s");
    EXPECT_EQ(formatTime(90061, 0), "1d");
    EXPECT_EQ(formatTime(3661, 0), "");
}

} // namespace
} // namespace velmora
