/*
 * Checks what table rows and the table manager work out from their raw cells. The RowCells tests
 * build single rows by hand, the TableLookups tests fill a fresh TableDataManager through set, and
 * the ShippedLookups tests read the tables that installedTables() returns. The first two groups
 * share no state, since each test makes its own rows or manager. The last group pins numbers of
 * the installed data, so an edit to that data can fail it without a change to the code.
 */
#include "engine/base/Guard.h"
#include "engine/base/Random.h"
#include "main/Config/TableDataManager.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Items = std::vector<ItemAmount>;

// The order of the rows is kept, so ElementsAre on the result also checks the order of the lookup.
// The rows are dereferenced without a check and must not be null.
std::vector<int> idsOf(const auto& rows) {
    std::vector<int> ids;
    for (const auto* row : rows)
        ids.push_back(row->id);
    return ids;
}

TEST(RowCells, ALevelUnpacksItsWavesAndDialogs) {
    const LevelRow level{.desc = "第一章,涿郡",
                         .bingList = "(30001,1,8)(30026,2,4)",
                         .newList = "3,10026",
                         .dialoground = {-2, 4, 4},
                         .dialogid = {5, 6, 7}};
    EXPECT_EQ(level.caption().place, "涿郡");
    EXPECT_THAT(level.waves(), ElementsAre(WaveEntry{30001, 1, 8}, WaveEntry{30026, 2, 4}));
    EXPECT_EQ(level.soldierIntroducedAt(3), 10026);
    // newList pairs a number with a soldier id: 3 leads to 10026, while 2 leads to no value rather
    // than to an id of 0.
    EXPECT_EQ(level.soldierIntroducedAt(2), std::nullopt);
    EXPECT_EQ(level.dialogAt(DialogMoment::BattleStart), 5);
    EXPECT_EQ(level.dialogAt(4), 7);
    EXPECT_EQ(level.dialogAt(DialogMoment::CastleFall), std::nullopt);

    // A newList of "0" means that no soldier is introduced, and dialogid's 5 is not found under
    // round 0. The wave has two numbers where three are needed, which throws instead of giving a
    // shortened wave.
    const LevelRow plain{.bingList = "(30001,1)", .newList = "0", .dialogid = {5, 0, 0}};
    EXPECT_EQ(plain.soldierIntroducedAt(0), std::nullopt);
    EXPECT_EQ(plain.dialogAt(0), std::nullopt);
    EXPECT_THROW(plain.waves(), engine::Error);
}

TEST(RowCells, AUnitNamedTwiceFightsAtItsLastLevel) {
    const PVPRow lineUp{10, "(5300,12)(10001,8)(5301,12)(10001,9)"};
    // units() keeps both entries of 10001; only levelOf settles the repeat, in favour of the last.
    // A unit outside the line-up throws, so callers cannot mistake it for one of level 0.
    EXPECT_EQ(lineUp.units().size(), 4u);
    EXPECT_EQ(lineUp.levelOf(10001), 9);
    EXPECT_THROW(lineUp.levelOf(5302), engine::Error);
}

TEST(RowCells, ListsInTextsAreReadAsWholeItems) {
    const WorldMapRow city{.xiangling = "[110137,440191]"};
    EXPECT_THAT(city.neighbours(), ElementsAre(110137, 440191));
    // 10137 is the tail of 110137, so a plain search in the text would find it. The match has to
    // be made on whole numbers.
    EXPECT_FALSE(city.isNeighbour(10137));
    EXPECT_THAT(FogRow{.openfogid = "5001;5002"}.opensFogs(), ElementsAre(5001, 5002));
    // An empty cell gives an empty list, not a list with one empty item.
    EXPECT_THAT(FogRow{}.opensFogs(), IsEmpty());
    EXPECT_EQ(PropRow{.val1 = "(25004)"}.linkedId(), 25004);
    EXPECT_EQ(SkillRow{.desc = "(全场,眩晕)"}.description()->effect, "眩晕");
    // A desc of "0" stands for no text, and the privileges below skip such a cell in the same way.
    EXPECT_FALSE(SkillRow{.desc = "0"}.description());
    // With yf at 1, one effect file gives two layouts, the second with _0 added to its name.
    EXPECT_THAT((SkillRow{.effectFile = "7", .yf = 1}.effectLayouts()),
                ElementsAre("csb/texiao/jineng/7.csb", "csb/texiao/jineng/7_0.csb"));
    EXPECT_THAT((VipRow{.desc = {"a", "0", "b"}}.privileges()), ElementsAre("a", "b"));
}

TEST(RowCells, AnOfferGrantsTheItemOfTheLordsCountry) {
    RechargeRow offer{
        .type = RechargeType::CountryOffer, .belong = {3, 1}, .itemid = {11, 12, 13}, .itemnum = {1, 2, 3}};
    // belong holds the country number plus one: country 2 looks for 3, finds it at place 0 and
    // gets item 11, and country 0 looks for 1 and gets the item at place 1. Country 1 would need a
    // 2, which is not there.
    EXPECT_EQ(offer.offerItem(2), (ItemAmount{11, 1}));
    EXPECT_EQ(offer.offerItem(0), (ItemAmount{12, 2}));
    EXPECT_EQ(offer.offerItem(1), std::nullopt);
    // The cells stay as they were, so the empty result shows that the type is tested as well as
    // the country.
    offer.type = RechargeType::GoldPack;
    EXPECT_EQ(offer.offerItem(0), std::nullopt);
}

TEST(TableLookups, FamiliesAndTheCodexLeaveOutTheLowestGradesAndEnemies) {
    TableDataManager data;
    for (const CharacterRow& unit :
         std::initializer_list<CharacterRow>{{.id = 1, .type = 2, .type1 = 10, .intelligent = 2},
                                             {.id = 2, .type = 2, .type1 = 10, .intelligent = 3},
                                             {.id = 3, .type = 2, .type1 = 10, .intelligent = 4},
                                             {.id = 4, .type = 2, .type1 = 8, .intelligent = 6},
                                             {.id = 5, .type = 2, .type1 = CharacterRow::NoFamily, .intelligent = 6},
                                             {.id = 10001, .type = 1, .type1 = 10, .quality = 1},
                                             {.id = 10002, .type = 1, .type1 = 10, .quality = 2},
                                             {.id = 10003, .type = 1, .type1 = 10, .quality = 2, .nametype = 1}})
        data._CharacterDataManager.set(unit.id, unit);

    // Unit 1 asks for its family but is not in it, because its grade of 2 is too low; soldier
    // 10001 is left out of its own family likewise for its quality of 1. Soldier 10003 stays in
    // the family although the codex below leaves it out for its nametype.
    EXPECT_THAT(idsOf(data.family(1)), ElementsAre(2, 3));
    EXPECT_THAT(idsOf(data.family(10001)), ElementsAre(10002, 10003));
    EXPECT_THAT(data.family(5), IsEmpty());
    // Unit 2 belongs to a family but its grade of 3 is too low for the codex, and unit 5 is left
    // out despite grade 6 because it has no family. Unit 4 comes before unit 3, so the list does
    // not follow the ids.
    EXPECT_THAT(idsOf(data.codex(CharacterType_Leader)), ElementsAre(4, 3));
    EXPECT_THAT(idsOf(data.codex(CharacterType_Soldier)), ElementsAre(10002));
}

TEST(TableLookups, TheWordFilterWorksInOrderUpToTheFirstGap) {
    TableDataManager data;
    data._sensitiveWordConfig.set(1, {1, "ab", "aab"});
    data._sensitiveWordConfig.set(2, {2, "aa", "*"});
    data._sensitiveWordConfig.set(4, {4, "x", "*"});
    // Row 1 turns the text into "xaab-aab", and row 2 then turns each "aa" into "*". The
    // replacement "aab" contains "ab" again, so a word must not be searched for in its own
    // replacement, or the work would never end.
    EXPECT_EQ(data.filterSensitiveWords("xab-ab"), "x*b-*b");
    EXPECT_TRUE(data.hasSensitiveWord("cabc"));
    // Row 3 is missing, so row 4 is not reached and "x" passes.
    EXPECT_FALSE(data.hasSensitiveWord("x"));
}

TEST(TableLookups, TheFirstShopRowPricesAnItem) {
    TableDataManager data;
    // Row 2 goes in before row 1, so the price of 20 shows that the order of insertion does not
    // decide. An item without a row has no price, which differs from a price of 0.
    data._ShopDataManager.set(2, {.id = 2, .type1 = ShopKind::Honour, .id2 = 30001, .price1 = 99});
    data._ShopDataManager.set(1, {.id = 1, .type1 = ShopKind::Item, .id2 = 30001, .price1 = 20});
    EXPECT_EQ(data.GetItemPrice(30001), 20);
    EXPECT_EQ(data.GetItemPrice(30002), std::nullopt);
    EXPECT_THAT(idsOf(data.GetStoreListByType(ShopKind::Honour)), ElementsAre(2));
}

TEST(ShippedLookups, ArmyAndCampaign) {
    const auto& data = installedTables();
    EXPECT_EQ(data.nextStep(10002)->newid, 10003);
    EXPECT_EQ(data.nextStep(10025), nullptr);
    EXPECT_EQ(data.nextStep(2), nullptr) << "a position is no army id";
    EXPECT_EQ(data.counterMultiplier(SoldierType_Qiang, SoldierType_Gong), 0.7);
    EXPECT_EQ(data.counterMultiplier(SoldierType_Gong, SoldierType_Dun), 0.3);
    // A pairing outside the counter table, here with 4 as the defender or 0 as the attacker, gives
    // the neutral factor 1.
    EXPECT_EQ(data.counterMultiplier(SoldierType_Gong, 4), 1);
    EXPECT_EQ(data.counterMultiplier(0, SoldierType_Dun), 1);
    EXPECT_THAT(idsOf(data.GetTypeCustomDataManager(3)),
                ElementsAre(1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030));
    EXPECT_EQ(data.stageBox(1014)->items(), (Items{{2, 100000}}));
    EXPECT_EQ(data.stageBox(1005), nullptr);
    EXPECT_EQ(data.populationGain(7), 10);
    EXPECT_EQ(data.populationGain(21), 20);
}

TEST(ShippedLookups, RewardsAndPrices) {
    const auto& data = installedTables();
    EXPECT_EQ(data.rewardItems(20130), (Items{{2, 100000}, {1, 300}, {30002, 3}, {15070, 10}}));
    EXPECT_THAT(data.rewardItems(1), IsEmpty());
    EXPECT_EQ(data._cumulativechargeConfig.at(1).items().size(), 3u);
    // Level 0 is read as level 1, while an id without equipment rows gives null.
    EXPECT_EQ(data.equipStats(25004, 0)->lv, 1);
    EXPECT_EQ(data.equipStats(30001, 1), nullptr);
    // Taking the difference cancels whatever part of the price both levels share and leaves what
    // levels 1 to 3 add.
    EXPECT_EQ(data.sellPrice(25004, 3) - data.sellPrice(25004, 1), 630);
    EXPECT_EQ(data.energyPrice(0, 3), 200);
    EXPECT_EQ(data.energyPrice(5, 2), 300);
}

TEST(ShippedLookups, CountryWar) {
    const auto& data = installedTables();
    EXPECT_EQ(data.featBand(25)->value, 1000);
    EXPECT_EQ(data.featBand(26)->awards[4], 50105);
    EXPECT_EQ(data.featBand(121), nullptr);
    // Rank 0 gets the same reward as rank 300. featRankReward thus has an answer where
    // worldBossAward gives null for rank 0.
    for (const auto& [rank, reward] : {std::pair{1, 50176}, {20, 50182}, {300, 50183}, {0, 50183}})
        EXPECT_EQ(data.featRankReward(rank).rewardid, reward) << rank;
    for (const auto& [rank, row] : {std::pair{10, 27}, {31, 48}, {45, 48}})
        EXPECT_EQ(data.worldBossAward(rank)->id, row) << rank;
    EXPECT_EQ(data.worldBossAward(0), nullptr);
    EXPECT_EQ(data.convoyRoute(1, 1).cityid2, 710161);
    // fogIds is indexed by country: place 1 of zone 14 is 5015, the first fog expected for country
    // 1 below.
    EXPECT_EQ(data._fogMapDataManager.at(14).fogIds[1], 5015);

    // A country's zones open in the order of their levels, from its first fog; each later zone is one that a zone
    // before it opens, so that the fog the map offers is the one the server lets the lord fight.
    for (const auto& [countryId, first] : {std::pair{0, 5000}, {1, 5015}, {2, 5030}}) {
        // A lambda may not capture a structured binding under every compiler the builds use.
        const int country = countryId;
        const std::vector<int> order = data.fogZoneOrder(country);
        // This has to be an ASSERT, because front() on an empty order would be undefined.
        ASSERT_EQ(order.size(), 15u) << country;
        const auto fogOf = [&](int zone) { return data._fogMapDataManager.at(zone).fogIds.at(size_t(country)); };
        EXPECT_EQ(fogOf(order.front()), first) << country;
        std::set<int> open{first};
        for (const int zone : order) {
            // The zone is checked before the fogs it opens are added, otherwise a zone could count
            // as opened by itself.
            EXPECT_TRUE(open.contains(fogOf(zone))) << "zone " << zone << " of country " << country;
            std::ranges::copy(data._fogDataManager.at(fogOf(zone)).front().opensFogs(),
                              std::inserter(open, open.end()));
        }
    }
}

TEST(ShippedLookups, DrawsStayInsideTheFilledRows) {
    const auto& data = installedTables();
    engine::Random random;
    // The set holds addresses, so it counts distinct table entries even if two had equal texts.
    // This works only while randomLoadingTip returns a reference into the tables.
    std::set<const std::string*> tips;
    for (int draw = 0; draw < 3000; ++draw) {
        tips.insert(&data.randomLoadingTip(random));
        ASSERT_THAT(data.randomNameParts(random), testing::Each(testing::Not(IsEmpty())));
    }
    // If the draws are even, each of the 23 tips comes up about 130 times in 3000, so a miss by
    // chance is practically ruled out.
    EXPECT_EQ(tips.size(), 23u);
}

} // namespace
} // namespace velmora
