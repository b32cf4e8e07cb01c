/*
 * Runs the three ways a unit changes form, SoldierUp, SoldierReborn and HeroUp, against a server
 * with the demo lord logged in. The tests take the expected costs and new ids from the installed
 * tables, note the lord's units, items and money, send the request and compare. They also check
 * what the client is told: the old ids must be removed before the new unit's values arrive, and
 * forms of quality 4 or more are broadcast. Refusals are tested by their code, often with the
 * lord's state arranged so that a single rule stands in the way.
 */
#include "server/features/Broadcasts.h"
#include "tests/server/ArmyRun.h"

namespace velmora::server {
namespace {

using namespace PacketState;

// The demo lord's technology lets soldier lines advance up to quality 3. His spearmen lead the first block of his
// first formation; his crossbowmen follow the heroine 5515 in the second block of his second.
constexpr int32_t Spearmen = 10156, Crossbowmen = 10028, Heroine = 5515;

class AdvancementTest : public test::ArmyRun {
protected:
    std::vector<msg::FormationSlot> formation(size_t team) {
        return read<std::vector<msg::FormationSlot>>(
            [&](Lord& lord) { return lord.state().formations.at(team).slots; });
    }
    /// Where each kind of frame came first.
    std::map<int32_t, ptrdiff_t> firstFrames() {
        std::map<int32_t, ptrdiff_t> first;
        const auto ids = frameIds();
        // Walking backwards lets an earlier position overwrite a later one: ids 5, 7, 5 give 5 at
        // 0 and 7 at 1. The signed index lets the loop end at -1 and skips an empty list.
        for (ptrdiff_t at = std::ssize(ids) - 1; at >= 0; --at)
            first[ids[size_t(at)]] = at;
        return first;
    }
};

TEST_F(AdvancementTest, ALineAdvancesForTokensAndKeepsItsLevelStateAndPlaces) {
    const ChangeRow& step = *installedTables().nextStep(Spearmen);
    // This must be a copy, since the old unit no longer exists after the request. Comparing it
    // whole with the new unit shows that only the id has changed.
    const Unit before = *unit(Spearmen);
    const int64_t tokens = count(msg::SoldierUp::Token);
    ASSERT_EQ(demo.ask<msg::SoldierUp>({Spearmen}).result, Success);
    EXPECT_FALSE(unit(Spearmen));
    EXPECT_EQ(unit(step.newid), before);
    EXPECT_EQ(count(msg::SoldierUp::Token), tokens - step.itemnumber);
    EXPECT_EQ(formation(0).at(0).soldierId, step.newid);
    // Checks the ground for the next line: at quality 4 or more a broadcast would be due and its
    // absence would prove nothing.
    ASSERT_LT(installedTables()._CharacterDataManager.at(step.newid).quality, 4);
    EXPECT_TRUE(demo.pushes<msg::SystemMessageNotify>().empty()) << "a lesser line is not broadcast";

    EXPECT_EQ(demo.pushes<msg::SoldierNotify>().at(0).armyIds, std::vector{Spearmen});
    const auto values = demo.pushes<msg::SoldierValueNotify>();
    EXPECT_EQ(values.back().armyId, step.newid) << "the screen redraws from the last unit push";
    const auto first = firstFrames();
    // at() throws when a kind of frame was never sent, so a missing push fails the test as well as
    // a wrong order.
    EXPECT_LT(first.at(PacketDefine_SoldierNotify), first.at(PacketDefine_SoldierValueNotify));
    EXPECT_LT(first.at(PacketDefine_ItemNotify), first.at(PacketDefine_SoldierValueNotify));
}

TEST_F(AdvancementTest, AdvancementStopsAtTheResearchedCapAndAtTheLinesEnd) {
    const TableDataManager& tables = installedTables();
    // A line he lacks, in the form just below the cap's next quality.
    const CharacterRow* capped = nullptr;
    // Looks for a soldier row of quality 3 whose next step has quality 4, in a line the lord has
    // no unit of. The unit granted below then starts that line.
    for (const CharacterRow& row : tables._CharacterDataManager)
        if (row.isSoldier() && row.quality == 3 &&
            !read<bool>([&](Lord& lord) { return bool(lord.soldierOfLine(row.id)); }))
            if (const ChangeRow* step = tables.nextStep(row.id);
                step && tables._CharacterDataManager.at(step->newid).quality == 4) {
                capped = &row;
                break;
            }
    ASSERT_NE(capped, nullptr);
    command("research demo 11 1"); // the soldier stage's first level, which stops at quality 4
    command(fmt::format("unit demo {} 10", capped->id));
    EXPECT_EQ(demo.ask<msg::SoldierUp>({capped->id}).result, GX_EFAIL) << "quality 4 needs research";
    // Moves the lord to another row of the same technology. The request just refused is then
    // repeated unchanged and succeeds, so the cap alone had blocked it.
    change([](Lord& lord) {
        lord.state().technologyRows[TechValType::SoldierStage] =
            installedTables().technologyLevels(TechValType::SoldierStage).at(1)->id;
    });
    EXPECT_EQ(demo.ask<msg::SoldierUp>({capped->id}).result, Success);
    const auto told = demo.pushes<msg::SystemMessageNotify>();
    ASSERT_EQ(told.size(), 1u) << "a soldier line of quality 4 or more is broadcast";
    EXPECT_EQ(told[0].templateId, SoldierAdvanced);
    EXPECT_EQ(told[0].values, std::vector{tables.nextStep(capped->id)->newid});

    // Takes away exactly as many tokens as are left, so the next request meets an empty stock.
    command(fmt::format("item demo 30009 -{}", count(msg::SoldierUp::Token)));
    EXPECT_EQ(demo.ask<msg::SoldierUp>({Crossbowmen}).result, GX_EFAIL) << "no tokens";
    // The tokens are still at zero, yet these answers differ from GX_EFAIL: the kind of unit and
    // its ownership are judged before the price.
    EXPECT_EQ(demo.ask<msg::SoldierUp>({Heroine}).result, GX_EPARAM);
    EXPECT_EQ(demo.ask<msg::SoldierUp>({10151}).result, GX_ENOTEXIST) << "another step of his spearmen's line";
    EXPECT_EQ(demo.ask<msg::SoldierUp>({99999}).result, GX_ENOTEXIST);
}

TEST_F(AdvancementTest, RebirthFromLevelThirtyReturnsTokensForGoldOrCopper) {
    const SoldierRebornRow& row = installedTables()._soldierRebornConfig.at(Spearmen);
    EXPECT_EQ(demo.ask<msg::SoldierReborn>({Spearmen, true}).result, GX_EFAIL) << "level 28";
    // This raises the lord and not his soldiers: the reborn line is still expected at level 28
    // further down.
    command("set demo level 30");
    const int64_t tokens = count(row.itemid);
    const int32_t gold = value(G_VALUE_MONEY);
    ASSERT_EQ(demo.ask<msg::SoldierReborn>({Spearmen, true}).result, Success);
    // The row's names mislead: yuanbaonum is what is taken from G_VALUE_MONEY (gold), while
    // goldnum below is taken from G_VALUE_COIN (copper). Paying gold returns itemnum1 tokens, and
    // paying copper returns itemnum2.
    EXPECT_EQ(value(G_VALUE_MONEY), gold - row.yuanbaonum);
    EXPECT_EQ(count(row.itemid), tokens + row.itemnum1);
    EXPECT_EQ(unit(row.newid)->level, 28);
    EXPECT_EQ(formation(0).at(0).soldierId, row.newid);
    EXPECT_EQ(demo.ask<msg::SoldierReborn>({row.newid, false}).result, GX_ENOTEXIST) << "a base form";

    const SoldierRebornRow& copperRow = installedTables()._soldierRebornConfig.at(10081);
    const int32_t copper = value(G_VALUE_COIN);
    ASSERT_EQ(demo.ask<msg::SoldierReborn>({10081, false}).result, Success);
    EXPECT_EQ(value(G_VALUE_COIN), copper - copperRow.goldnum);
    // The tokens of both rebirths add up under one item id, so the two rows must return the same
    // item.
    EXPECT_EQ(count(row.itemid), tokens + row.itemnum1 + copperRow.itemnum2);

    command("set demo gold 0");
    EXPECT_EQ(demo.ask<msg::SoldierReborn>({10006, true}).result, GX_EFAIL);
    // A refused rebirth leaves the unit in place.
    EXPECT_TRUE(unit(10006));
}

TEST_F(AdvancementTest, AHeroIsRebornFromFiveOfHisQualityWhoGoWithTheirPieces) {
    const ChangeRow& step = *installedTables().nextStep(Heroine);
    const auto spare = spareHeroes(4);
    const std::vector materials{5487, spare[0], spare[1], spare[2], spare[3]};
    command(fmt::format("unit demo {}", spare[0]));
    // This list is also too short, which alone would give GX_EPARAM as in the cases below. The
    // answer GX_EFAIL shows that the number of good heroes is checked first.
    EXPECT_EQ(demo.ask<msg::HeroUp>({Heroine, {5487, spare[0]}}).result, GX_EFAIL) << "nine heroes of quality 3+";
    for (size_t i = 1; i < 4; ++i)
        command(fmt::format("unit demo {}", spare[i]));

    // The lists fail for having four heroes, a hero twice, the heroine herself, two other unfit
    // ids, and spare[4], whom the lord was never given. None of them may use anything up, as the
    // full list must still work afterwards.
    for (const auto& [wrong, code] : std::vector<std::pair<std::vector<int32_t>, int32_t>>{
             {{5487, spare[0], spare[1], spare[2]}, GX_EPARAM},
             {{5487, spare[0], spare[1], spare[2], spare[2]}, GX_EPARAM},
             {{5487, spare[0], spare[1], spare[2], Heroine}, GX_EPARAM},
             {{5487, spare[0], spare[1], spare[2], 5563}, GX_EPARAM},
             {{5487, spare[0], spare[1], spare[2], 10201}, GX_EPARAM},
             {{5487, spare[0], spare[1], spare[2], spare[4]}, GX_ENOTEXIST}})
        EXPECT_EQ(demo.ask<msg::HeroUp>({Heroine, wrong}).result, code) << fmt::format("{}", fmt::join(wrong, " "));

    uint32_t piece = 0;
    // Puts a piece on one of the heroes to be given up. The link has two sides, the item's used
    // flag and the hero's equipment slot, and both are set by hand here.
    change([&](Lord& lord) {
        lord.grant({20016, 1});
        piece = lord.state().lastItemId;
        lord.state().items.at(piece).used = 1;
        lord.unit(spare[1]).equipment[0] = piece;
    });
    const Unit before = *unit(Heroine);
    const int32_t copper = value(G_VALUE_COIN);
    ASSERT_EQ(demo.ask<msg::HeroUp>({Heroine, materials}).result, Success);
    EXPECT_EQ(value(G_VALUE_COIN), copper - step.moneycost);
    EXPECT_EQ(unit(step.newid), before);
    for (const int32_t gone : materials)
        EXPECT_FALSE(unit(gone)) << gone;
    // The piece outlives its wearer: it is still among the lord's items, now marked as not in use.
    EXPECT_EQ(read<int>([&](Lord& lord) { return lord.state().items.at(piece).used; }), 0);
    EXPECT_EQ(formation(1).at(1).heroId, step.newid);
    // Both lists are sorted because the order of ids does not matter. Six are expected: the five
    // materials and the heroine's old form.
    auto removed = demo.pushes<msg::SoldierNotify>().at(0).armyIds;
    std::ranges::sort(removed);
    auto expected = materials;
    expected.push_back(Heroine);
    std::ranges::sort(expected);
    EXPECT_EQ(removed, expected);
    const auto first = firstFrames();
    EXPECT_LT(first.at(PacketDefine_SoldierNotify), first.at(PacketDefine_SoldierValueNotify));

    const auto told = demo.pushes<msg::SystemMessageNotify>();
    ASSERT_EQ(told.size(), 1u) << "a hero of quality 4 or more is broadcast";
    EXPECT_EQ(told[0].templateId, HeroAdvanced);
    EXPECT_EQ(told[0].uid, demo.uid());
    EXPECT_EQ(told[0].values, std::vector{step.newid});

    EXPECT_EQ(demo.ask<msg::HeroUp>({Heroine, materials}).result, GX_ENOTEXIST) << "he is gone";
}

TEST_F(AdvancementTest, ARebirthIntoAFormHeHasOrBeyondHisCopperIsRefused) {
    const ChangeRow& step = *installedTables().nextStep(Heroine);
    const auto spare = spareHeroes(4);
    for (size_t i = 0; i < 4; ++i)
        command(fmt::format("unit demo {}", spare[i]));
    const std::vector materials{5487, spare[0], spare[1], spare[2], spare[3]};
    // One copper short of the price tests the limit itself.
    command(fmt::format("set demo copper {}", step.moneycost - 1));
    EXPECT_EQ(demo.ask<msg::HeroUp>({Heroine, materials}).result, GX_EFAIL);
    command(fmt::format("unit demo {}", step.newid));
    // With the copper now exactly enough, only the form he already owns can stop the rebirth,
    // hence GX_EDUP.
    command(fmt::format("set demo copper {}", step.moneycost));
    EXPECT_EQ(demo.ask<msg::HeroUp>({Heroine, materials}).result, GX_EDUP);
    EXPECT_EQ(demo.ask<msg::HeroUp>({Spearmen, materials}).result, GX_EPARAM);
}

} // namespace
} // namespace velmora::server
