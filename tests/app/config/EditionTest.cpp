/*
 * Checks how the edition and pay type of the build change texts, art paths, prices and endpoints.
 * choose() sets both in the build settings, and the tests then ask again and compare. Files that a
 * test writes go to a temporary folder at the front of the search paths, so they are found before
 * the shipped ones.
 */
#include "app/config/Edition.h"

#include "app/config/Configuration.h"
#include "app/config/LaunchState.h"
#include "engine/base/FileIo.h"
#include "engine/files/Files.h"
#include "main/Config/TableDataManager.h"
#include "tests/support/FreshRun.h"
#include "tests/support/TempFolder.h"

namespace velmora {
namespace {

struct EditionTest : test::FreshRun {
    EditionTest() { engine::files().prependSearchPath(folder.path()); }

    static void choose(Edition edition, const char* payType = "GooglePlay") {
        buildSettings().SETUP_LANGUAGE = edition;
        buildSettings().SETUP_PAY_TYPE = payType;
    }

    test::TempFolder folder;
};

TEST_F(EditionTest, OnlyTwDiffersAndThereThePayTypeCounts) {
    editableTables()._TWDataManager.set("关闭", "關閉");
    // This row must lose: the Tw answer for 阵型三 is the formation's name 先鋒, not the 陣型三 given
    // here.
    editableTables()._TWDataManager.set("阵型三", "陣型三");
    editableTables()._TWDataManager.set("0.3", "零點三");
    // The number 0.3 and the text "0.3" have rows in separate tables, and each must get its own
    // answer: 30% and 零點三.
    editableTables()._TWNumbers.set(0.3, "30%");
    editableTables()._cumulativechargeNewConfig.set(1, {.rmb = 60, .TWD = 300});
    // Asks anew at each call, so one list of questions serves all the choices of edition and pay
    // type.
    const auto answers = [] {
        return fmt::format("{} {} {} {} {} {} {} | {} {} {} {} {} {} {} {} | {} {} {} {} {} {}", _T("阵型2"),
                           _T("阵型三"), _T("关闭"), _T("别的"), _T(0.3), _T(4), _T("0.3"), _TM("X"), _TP("f", "n"),
                           _TP("n"), _TJ("f", "n"), _TT("e", "n"), _TP1("f", "n"), _TF("n"), _TTeam(2), _F(),
                           _V({.rmb = 6, .USD = 0.99}), _TR(1), _Dial("c"), _TRN(30), _TRN(0.7));
    };
    const auto usual =
        "副将 先锋 关闭 别的 0.3 4 0.3 | X meishu/f/n.png meishu/n.png meishu/f/n.jpg meishu/texiao/ui/n.e "
        "meishu/f/n.png n.png team2.png | 元 6 60 c 30.00 0.70";
    // The part of the Tw answers that the pay type leaves alone. 别的 has no row and keeps its
    // spelling. A std::string, since two literals could not be joined with "+" below.
    const std::string tw = "副將 先鋒 關閉 别的 30% 4 零點三 | tw/TWX meishu/tw/n.png meishu/tw/n.png meishu/tw/n.jpg "
                           "meishu/texiao/ui_tw/tw_n.e ";
    EXPECT_EQ(answers(), usual);
    // MyCard changes nothing here, for the pay type counts under Tw alone.
    choose(Edition::Dolm, "MyCard");
    EXPECT_EQ(answers(), usual);
    choose(Edition::Tw);
    // _TRN divides by 5 here: 30 gives 6.00 and 0.7 gives 0.14. With MyCard, below, it multiplies
    // by 5 instead, to 150 and 3.5.
    EXPECT_EQ(answers(), tw + "meishu/tw/n.png n.png tw_team2.png | USD 0.99 300 cUSD 6.00 0.14");
    choose(Edition::Tw, "MyCard");
    EXPECT_EQ(answers(), tw + "meishu/tw/n_1.png n_1.png tw_team2.png | 點 0 300 cMycard 150 3.5");
}

TEST_F(EditionTest, APriceTagHasTheEditionsPriceAndCurrencyWord) {
    const RechargeRow product{.rmb = 6, .USD = 1.99, .Mycard = 50};
    const RechargeRow withoutPoints{.rmb = 30, .USD = 4.99};
    EXPECT_EQ(priceTag(product), "6元");
    choose(Edition::Tw);
    EXPECT_EQ(priceTag(product), "1.99USD");
    choose(Edition::Tw, "MyCard");
    EXPECT_EQ(priceTag(product), "50點");
    // A product without a Mycard price shows 0; the tag does not fall back to rmb or USD.
    EXPECT_EQ(priceTag(withoutPoints), "0點");
}

TEST_F(EditionTest, ATwEffectFallsBackOnceTheMainFlowRuns) {
    choose(Edition::Tw);
    engine::writeFileAtomically(folder.path() / "csb/texiao/ui_tw/tw_own.csb", "");
    // Before the main flow is loaded the Tw path is given even though no such file exists.
    // Afterwards a missing file leads to the common effect, while tw_own, written above, is still
    // preferred.
    EXPECT_EQ(_TC("other"), "csb/texiao/ui_tw/tw_other.csb");
    launchState().mainFlowLoaded = true;
    EXPECT_EQ(_TC("other"), "csb/texiao/ui/other.csb");
    EXPECT_EQ(_TC("own"), "csb/texiao/ui_tw/tw_own.csb");
}

TEST_F(EditionTest, EndpointsFollowTheEditionAndThenTheCommandLine) {
    engine::writeFileAtomically(folder.path() / "config.xml", R"(<config>
        <endpoints><versionServer>http://all</versionServer><packageServer>http://files</packageServer></endpoints>
        <endpoints-tw><versionServer>http://tw</versionServer></endpoints-tw></config>)");
    // The edition and the command line's endpoint take effect when the configuration is read, so
    // each check loads it again.
    const auto loaded = [] {
        loadConfiguration();
        return config().endpoints.versionServer + " " + config().endpoints.packageServer;
    };
    EXPECT_EQ(loaded(), "http://all http://files");
    choose(Edition::Tw);
    // The Tw block names just the version server, so the package server stays that of the common
    // block.
    EXPECT_EQ(loaded(), "http://tw http://files");
    buildSettings().endpoint = "http://mine";
    // One endpoint from the command line replaces both servers, whatever the edition's block says.
    EXPECT_EQ(loaded(), "http://mine http://mine");
}

TEST_F(EditionTest, AMalformedConfigurationIsNamedAndChangesNothing) {
    // The wrong closing tag stands on the second line, hence "config.xml:2". In the other text a
    // valid VERSION_NAME comes before the bad value, so a loader that applied values as it read
    // them would leave 9 behind.
    for (const auto& [text, message] :
         {std::pair("<c>\n<QQ>1</Q></c>", "config.xml:2"),
          std::pair("<c><VERSION_NAME>9</VERSION_NAME><UPLOAD_ERROR>yes</UPLOAD_ERROR></c>", "UPLOAD_ERROR")}) {
        engine::writeFileAtomically(folder.path() / "config.xml", text);
        EXPECT_THAT([] { loadConfiguration(); }, testing::ThrowsMessage<engine::Error>(testing::HasSubstr(message)));
        EXPECT_EQ(config().VERSION_NAME, "1.11.0");
    }
}

} // namespace
} // namespace velmora
