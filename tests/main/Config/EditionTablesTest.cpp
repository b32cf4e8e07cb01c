// The "tw" edition's tables as the build installs them.

#include "engine/base/FileIo.h"
#include "engine/base/Install.h"
#include "main/Config/TableDataManager.h"
#include "main/Config/modules/ModuleFiles.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

using testing::ElementsAreArray;

// Checks the tables of the "tw" edition against a fixed list of modules, against literal values
// and against the default tables that stay beside them. A single instance is built on first use:
// the default tables are installed, then loadTw adds the edition's own. The tests share it and
// only read it, so their order does not matter. The load list is the exception, as it is read from
// the installed file and parsed on its own.
const TableDataManager& edition() {
    // The static local is initialised once, so the tables are loaded a single time however many
    // tests ask for them. The lambda works on its own object, so loadTw does not touch another
    // holder's tables.
    static const auto loaded = [] {
        TableDataManager tables = installedTables();
        tables.loadTw({engine::installRoot()});
        return tables;
    }();
    return loaded;
}

/// The text map's sheets in the order that the edition loads them.
std::vector<std::string> textMapSheets() {
    // Labels are ordered as text, not by number, which is why vip10 stands before vip2 further
    // down. The two secretary sheets break the alphabet and come last.
    std::vector<std::string> labels{"army1",      "army2",   "army3",   "army4",  "broadcast", "broadcast1",
                                    "broadcast2", "buff1",   "buff2",   "change", "ctlevent",  "daily1",
                                    "daily2",     "dialog1", "dialog2", "equip"};
    std::vector<int> chapters;
    for (int chapter = 0; chapter <= 22; ++chapter)
        chapters.push_back(chapter);
    // Sorts by the text of the number with its underscore. Digits come before "_", so 10 to 19
    // precede 1, and 20 to 22 precede 2: the order is 0, 10 to 19, 1, 20, 21, 22, 2, 3 and on to
    // 9.
    std::ranges::sort(chapters, {}, [](int chapter) { return fmt::format("{}_", chapter); });
    // 23 chapters with two parts each give 46 labels. With the 16 above and the 56 below that
    // makes 118.
    for (int chapter : chapters)
        for (int part : {1, 2})
            labels.push_back(fmt::format("guide{}_{}", chapter, part));
    for (const char* label : {"herotype",
                              "item1",
                              "item2",
                              "level1",
                              "level2",
                              "loadingtips",
                              "money1",
                              "money2",
                              "palace1",
                              "palace2",
                              "prestigehero",
                              "prisonrules",
                              "randomname1",
                              "randomname2",
                              "randomname3",
                              "rulesofWAN",
                              "sevenday",
                              "sevendaytarget1",
                              "sevendaytarget2",
                              "side",
                              "skill1",
                              "skill2",
                              "skill3",
                              "skillpos",
                              "subevent1",
                              "subevent2",
                              "subevent3",
                              "subevent4",
                              "talk1",
                              "task1",
                              "task2",
                              "technology1",
                              "technology2",
                              "technology3",
                              "tip1",
                              "tip2",
                              "vip1",
                              "vip10",
                              "vip2",
                              "vip3",
                              "vip4",
                              "vip5",
                              "vip6",
                              "vip7",
                              "vip8",
                              "vip9",
                              "wartime1",
                              "wartime2",
                              "wartime3",
                              "worldfog",
                              "worldmap1",
                              "worldmap2",
                              "worldmap3",
                              "worldmap4",
                              "secretary1",
                              "secretary2"})
        labels.emplace_back(label);
    return labels;
}

TEST(EditionTables, TheSetLoadsItsModulesInTheirFixedOrder) {
    // Built in loading order: 4 names, then the 118 text map sheets, then 8 more, which gives the
    // 130 checked below. A new module has to be entered at its place here and in that count.
    std::vector<std::string> expected{"TWActivityTimeConfig", "TWCumulativechargeConfig", "TWCustomRewardDataManager",
                                      "TWDataManager"};
    for (const auto& label : textMapSheets())
        expected.push_back("TWDataManager" + label);
    for (const char* module :
         {"TWHolidayTopUpConfig", "TWPalaceDataConfig", "TWParameterConfig", "TWParameterDataManager",
          "TWRechargeDataManager", "TWSensitiveWordConfig", "TWSevenDayRechargeConfig", "TWTurnTableConfig"})
        expected.emplace_back(module);
    for (auto& module : expected)
        module = "tw/" + module;

    const auto list = engine::readFile(engine::installRoot() / loadListFile(ModuleSet::Tw));
    // Checks the list built above and not the file, so a slip in this test is told apart from a
    // wrong load list.
    ASSERT_EQ(expected.size(), 130u);
    // ElementsAreArray compares position by position, so a module that is present but out of order
    // fails.
    EXPECT_THAT(parseLoadList("ConfigManagerTw", list), ElementsAreArray(expected));
    // The file must end with a closing quote and a Windows line break, and nothing after it.
    EXPECT_TRUE(list.ends_with("\"\r\n"));
}

TEST(EditionTables, TheMapHoldsTextsAndNumbersApart) {
    const auto& map = edition()._TWDataManager;
    ASSERT_GT(map.size(), 1000);
    EXPECT_EQ(map.at("确定"), "確定");
    for (const auto& number : edition()._TWNumbers.keys()) {
        const auto& shown = edition()._TWNumbers.at(number);
        // Whole numbers are shown as they are, all others as percentages: 5 must read "5", and
        // 0.25 must read "25%".
        if (number == std::floor(number)) {
            EXPECT_EQ(shown, fmt::format("{}", number));
        } else {
            ASSERT_TRUE(shown.ends_with("%")) << shown;
            // stod stops at the percent sign. The tolerance is needed because the product may not
            // be exact in floating point: 0.07 * 100 gives slightly more than 7.
            EXPECT_NEAR(std::stod(shown), number * 100, 1e-9) << shown;
        }
        // A number kept in its own table must not appear as a text key too, or it would have two
        // translations.
        EXPECT_FALSE(map.contains(fmt::format("{}", number))) << number;
    }
    // Guards the loop above, which would pass without a check if there were no numbers.
    EXPECT_FALSE(edition()._TWNumbers.keys().empty());
}

/// The publisher's bridge charges the default table's price while the screens show the edition's.
TEST(EditionTables, EveryProductSoldCostsTheSameInBothTables) {
    const auto& sold = edition()._RechargeDataTWManager;
    const auto& charged = edition()._RechargeDataManager;
    for (const auto& product : sold) {
        // Product 0 is left out of the comparison; its amount is checked at the end of this test.
        if (product.id == 0) continue;
        const auto* row = charged.find(product.id);
        // ASSERT, because the next lines read through the pointer.
        ASSERT_NE(row, nullptr) << "product " << product.id;
        EXPECT_EQ(row->USD, product.USD) << "USD of product " << product.id;
        EXPECT_EQ(row->Mycard, product.Mycard) << "Mycard of product " << product.id;
    }
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 20, 21, 22, 23, 24})
        EXPECT_TRUE(sold.contains(id)) << id;

    const auto& first = sold.at(1);
    // Joins the fields into one string so that a single comparison covers them. The 105 is yuanbao
    // plus addyuanbao, the total the player receives.
    EXPECT_EQ(fmt::format("{} {} {} {} {} {}", first.name, first.desc, first.yuanbao1, first.yuanbao + first.addyuanbao,
                          *first.USD, *first.Mycard),
              "100元寶 額外贈送5元寶 100 105 1.99 50");
    EXPECT_EQ(sold.at(0).yuanbao, 1200);
}

TEST(EditionTables, LaddersPalaceParametersWheelAndWords) {
    const auto& tw = edition();
    const auto thresholds = [](const Table<RechargeTierRow>& table) {
        std::vector<double> all;
        for (const auto& tier : table)
            all.push_back(tier.rmb);
        return all;
    };
    EXPECT_THAT(thresholds(tw._cumulativechargeTWConfig), ElementsAreArray({60, 100, 300, 600, 1000, 2000, 5000}));
    // Seven equal tiers are followed by an eighth with threshold 0, whose fourth item is checked
    // in the next line.
    EXPECT_THAT(thresholds(tw._sevenDayRechargeTWConfig), ElementsAreArray({25, 25, 25, 25, 25, 25, 25, 0}));
    EXPECT_EQ(tw._sevenDayRechargeTWConfig.at(8).itemid[3], 15002);
    // Equal sizes plus a lookup of each default tier by id mean that both tables hold the same
    // tiers.
    ASSERT_EQ(tw._holidayTopUpTWConfig.size(), tw._holidayTopUpConfig.size());
    for (const auto& tier : tw._holidayTopUpConfig)
        EXPECT_EQ(tw._holidayTopUpTWConfig.at(tier.id).rmb, tier.rmb);
    EXPECT_EQ(tw._holidayTopUpTWConfig.at(9).itemid, (std::array{2, 30003, 15141, 1, 0}));

    ASSERT_EQ(tw._palaceDataTWConfig.size(), 10);
    EXPECT_EQ(tw._palaceDataTWConfig.at(1).name1 + tw._palaceDataTWConfig.at(1).name2, "國王皇宮守衛軍");
    EXPECT_EQ(tw._palaceDataTWConfig.at(2).name1, "一品丞相");
    // The two highest posts are the same posts in both editions, only their words are written otherwise.
    for (int post : {1, 2}) {
        const PalaceRow& mine = tw._palaceDataTWConfig.at(post);
        const PalaceRow& shared = tw._palaceDataConfig.at(post);
        // std::tie compares the fields as one tuple of references. The names are left out on
        // purpose, as they are what differs between the editions.
        EXPECT_EQ(std::tie(mine.type, mine.lv, mine.vip, mine.icon, mine.itemid, mine.num, mine.freesodier, mine.gag,
                           mine.times, mine.npcid, mine.power),
                  std::tie(shared.type, shared.lv, shared.vip, shared.icon, shared.itemid, shared.num,
                           shared.freesodier, shared.gag, shared.times, shared.npcid, shared.power))
            << "post " << post;
    }
    EXPECT_EQ(tw._palaceDataConfig.at(1).name1 + tw._palaceDataConfig.at(2).name1, "国王一品丞相");

    // The wheel shows the amount per spin with "%d" in both currencies: points times 5, dollars divided by 5.
    const double perSpin = tw._TWParameterDataManager.at("rechargeturntable").value;
    // A multiple of 5 is needed so that the division by 5 leaves a whole number that "%d" can
    // show.
    EXPECT_EQ(std::fmod(perSpin, 5), 0);
    EXPECT_GT(tw._TWParameterDataManager.at("consumptionturntable").value, 0);
    EXPECT_EQ(tw._TWParameterConfig.at("rechargeturntableUSD").value, 499);
    // The dollar amount lives only in _TWParameterConfig; the second parameter table must not hold
    // the same key.
    EXPECT_FALSE(tw._TWParameterDataManager.contains("rechargeturntableUSD"));

    ASSERT_EQ(tw._turnTableTWConfig.size(), 20);
    // The 20 prizes form two groups by id: 1 to 12 have type 1, and 13 to 20 have type 2.
    for (const auto& prize : tw._turnTableTWConfig)
        EXPECT_EQ(prize.type, prize.id <= 12 ? 1 : 2) << prize.id;

    const auto words = tw._sensitiveWordTWConfig.size();
    EXPECT_NEAR(double(words), tw._sensitiveWordConfig.size() / 2.0, 2);
    // With as many rows as the highest id tried, finding each id from 1 on proves that the
    // numbering has no gaps.
    for (int id = 1; id <= words; ++id)
        EXPECT_TRUE(tw._sensitiveWordTWConfig.contains(id)) << id;

    // Works in one direction: each default bundle needs a counterpart in the edition, which may
    // also have bundles of its own.
    for (const auto& id : tw._CustomRewardDataManager.keys())
        EXPECT_TRUE(tw._TWCustomRewardDataManager.contains(id)) << "bundle " << id;
}

} // namespace
} // namespace velmora
