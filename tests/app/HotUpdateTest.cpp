/*
 * Checks the update from the version table to the installed files. The plan tests walk an
 * UpdatePlan package by package without a server, the notice test calls the parser directly, and
 * the played tests drive the game by script. Progress outlives the plan object, so a new plan on
 * the same table goes on where an earlier one stopped.
 */
#include "app/config/BuildSettings.h"
#include "app/config/Configuration.h"
#include "app/update/UpdatePlan.h"
#include "platform/Host.h"
#include "tests/support/FreshRun.h"
#include "tests/support/PlayedRun.h"

namespace velmora {
namespace {

using testing::ElementsAre;

struct UpdatePlanTest : test::FreshRun {
    // With an empty server address packageUrl gives bare paths, which the tests can compare whole.
    UpdatePlanTest() { config().endpoints.packageServer = ""; }

    // The plan is a copy, yet its packageInstalled calls also count for plans made later. A small
    // atMost stops midway, as if the player had left during the update.
    static std::vector<std::string> install(UpdatePlan plan, size_t atMost = 100) {
        std::vector<std::string> urls;
        for (; !plan.complete() && urls.size() < atMost; plan.packageInstalled())
            urls.push_back(plan.packageUrl());
        return urls;
    }

    const UpdateVersionTable table = parseVersionTable("{{2, 'list'}, {1, 2, [0] = 50}}").value();
};

TEST_F(UpdatePlanTest, CountsOnlyThePatchesThatTheBuildLacks) {
    const UpdatePlan both(table);
    EXPECT_EQ(both.totalMegabytes(), 3);
    // Progress goes by packages, not megabytes: half of the first of two is 50 / 2 = 25, though
    // the patches are 1 and 2 megabytes.
    EXPECT_EQ(both.percentDone(50), 25);

    buildSettings().SETUP_CUR_VERSION = 1;
    EXPECT_EQ(UpdatePlan(table).totalMegabytes(), 2);
    EXPECT_THAT(install(UpdatePlan(table)), ElementsAre("/1/2/qorb.zip"));
    EXPECT_TRUE(UpdatePlan(table).complete());
}

TEST_F(UpdatePlanTest, IosFetchesTheResourcePartsFirstAndResumesAmongThem) {
    platform::host().system = platform::System::Ios;
    EXPECT_EQ(UpdatePlan(table).totalMegabytes(), 53);
    // Ten resource parts and two patches make twelve packages, so 60 percent of the first is 60 /
    // 12 = 5.
    EXPECT_EQ(UpdatePlan(table).percentDone(60), 5);
    EXPECT_THAT(install(UpdatePlan(table), 8), testing::Contains("/obb8.zip"));

    // Eight of the ten parts are in: 50 * 2 / 10 = 10 megabytes of parts remain, and 3 of patches.
    EXPECT_EQ(UpdatePlan(table).totalMegabytes(), 13);
    EXPECT_THAT(install(UpdatePlan(table)), ElementsAre("/obb9.zip", "/obb10.zip", "/1/1/qorb.zip", "/1/2/qorb.zip"));
}

TEST_F(UpdatePlanTest, ThePartnerEditionHasOnePart) {
    platform::host().system = platform::System::Ios;
    buildSettings().SETUP_LANGUAGE = Edition::Dolm;
    EXPECT_THAT(install(UpdatePlan(table)), ElementsAre("/app1.zip", "/1/1/qorb.zip", "/1/2/qorb.zip"));
}

TEST(VersionFilesTest, ANoticeKeepsThePlacesOfItsParagraphsAndNeedsItsMark) {
    const std::string list = "{{id=3, type=1, state='1', name='标题', des2='正文'}}";
    // The three bytes are the UTF-8 byte order mark. The same list without them is refused below.
    const auto notices = parseNotices("\xEF\xBB\xBF" + list).value();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].state, NoticeEntry::New);
    // The number in des2 picks the second place, and the places without a text stay empty instead
    // of closing up.
    EXPECT_THAT(notices[0].paragraphs, ElementsAre(std::nullopt, "正文", std::nullopt, std::nullopt));
    EXPECT_FALSE(parseNotices(list));
    EXPECT_FALSE(parseNotices(""));
}

using HotUpdateTest = test::PlayedRun;

TEST_F(HotUpdateTest, AHostileOrMalformedPackageChangesNoFile) {
    // An entry is a path, a space and the content. The first three paths lead out of the patch
    // folder; the others hold broken XML or a table with code in place of data.
    for (const std::string entry :
         {"../config.xml <config/>", "res/../../config.xml <config/>", "/tmp/velmora-hostile.txt text",
          "res/config.xml <config><DEBUG_MEM>", "src/main/Config/SensitiveWordConfig.table os.exit()",
          "src/main/Config/SensitiveWordConfig.table TableDataManager._other = {}"}) {
        start();
        play("until @UIType_LoginUI\nserver patch " + entry + "\nrestart\nuntil _confirmButton");
        const auto before = filesOfHome();
        play("tap _confirmButton\nuntil \"更新包无法安装\"");
        EXPECT_EQ(filesOfHome(), before) << entry;
    }
    // This path lies outside the home, so the comparison of the home's files would not show it.
    EXPECT_FALSE(std::filesystem::exists("/tmp/velmora-hostile.txt"));
}

TEST_F(HotUpdateTest, APatchedConfigurationHoldsAtOnce) {
    start();
    // There is no restart in this script: the new version text must appear in the running game.
    play(R"(server patch res/config.xml <config><VERSION_NAME>7.7.7</VERSION_NAME></config>
            tap _confirmButton
            until _versionText/"7.7.7")");
}

TEST_F(HotUpdateTest, WithoutAVersionServerTheGameSaysSoAndGoesNoFurther) {
    for (const auto edition : {Edition::Default, Edition::Tw}) {
        start({.endpoint = "http://127.0.0.1:1", .edition = edition});
        // The wait gives a late login screen time to appear before its absence is checked.
        play("until _connectionTip\nwait 5\nexpect-not @UIType_LoginUI");
    }
}

} // namespace
} // namespace velmora
