/*
 * Asks a running server, through the fixture's lord `demo`, for the ranking by power, the ranking
 * by heroes and the units of one ranked lord. Most checks compare replies with one another,
 * neighbouring rows or a page against the long list, so they need not know how strong the bots
 * are. What they fix by number belongs to `demo`.
 */
#include "protocol/messages/Rankings.h"
#include "server/arena/Contenders.h"
#include "tests/server/ArmyRun.h"

namespace velmora::server {
namespace {

using namespace PacketState;

class RankingsTest : public test::ArmyRun {};

TEST_F(RankingsTest, LordsAndBotsRankByPowerBestFirstWithTheOwnRank) {
    const auto reply = demo.ask<msg::ScoreRankingList>({1, 100});
    ASSERT_EQ(reply.result, Success);
    ASSERT_GT(reply.rows.size(), 50u) << "the arena's bots are on it";
    EXPECT_LE(reply.rows.size(), 100u);
    // Equal neighbours pass: the order may hold ties, but no row may beat the one above it.
    for (size_t rank = 1; rank < reply.rows.size(); ++rank)
        EXPECT_GE(reply.rows[rank - 1].power, reply.rows[rank].power) << rank;
    ASSERT_GT(reply.ownRank, 0);
    // Ranks count from 1, rows from 0. The check above matters: a rank of 0 would turn into a huge
    // index here.
    const auto& own = reply.rows.at(size_t(reply.ownRank - 1));
    EXPECT_EQ(own.uid, demo.uid());
    EXPECT_EQ(own.power, value(G_VALUE_SCORE));
    EXPECT_EQ(own.name, "云中子龙");

    // Both ends of the range count: 11 to 20 is ten rows, and the first of them is index 10 of the
    // long list.
    const auto page = demo.ask<msg::ScoreRankingList>({11, 20});
    ASSERT_EQ(page.rows.size(), 10u);
    EXPECT_EQ(page.rows[0].uid, reply.rows[10].uid);
    EXPECT_EQ(page.ownRank, reply.ownRank);
    for (const auto& [first, last] : {std::pair<int16_t, int16_t>{0, 10}, {5, 4}, {-3, 2}})
        EXPECT_EQ(demo.ask<msg::ScoreRankingList>({first, last}).result, GX_EPARAM) << first << " " << last;
}

TEST_F(RankingsTest, TheCompositeRankingCountsTheBestHeroesAndLeavesOutLordsWithout) {
    const auto reply = demo.ask<msg::SoldierRankingList>({1, 100});
    ASSERT_EQ(reply.result, Success);
    ASSERT_FALSE(reply.rows.empty());
    // Vectors compare from the front, so a later count matters only where the earlier ones are
    // equal.
    for (size_t rank = 1; rank < reply.rows.size(); ++rank)
        EXPECT_GE(reply.rows[rank - 1].values, reply.rows[rank].values) << rank;
    ASSERT_GT(reply.ownRank, 0);
    // Five heroes of quality 5 and two of 4.
    EXPECT_EQ(reply.rows.at(size_t(reply.ownRank - 1)).values, (std::vector<int16_t>{0, 5, 2}));

    auto newcomer = registerLord("newcomer");
    // Rank 0 stands for unranked. The unchanged number of rows shows that registering him added
    // none.
    const auto unranked = newcomer.ask<msg::SoldierRankingList>({1, 100});
    EXPECT_EQ(unranked.ownRank, 0) << "no hero of quality 4";
    EXPECT_EQ(unranked.rows.size(), reply.rows.size());
}

TEST_F(RankingsTest, AnyRankedLordsUnitsComeWithTheirLevels) {
    const auto own = demo.ask<msg::PlayerSoldierInfo>({demo.uid()});
    ASSERT_EQ(own.result, Success);
    EXPECT_EQ(own.units.size(), 15u);
    EXPECT_EQ(std::ranges::count(own.units, msg::PlayerSoldierInfo::Unit{5444, 28}), 1);

    const auto bot = demo.ask<msg::PlayerSoldierInfo>({FirstBotId + 1});
    ASSERT_EQ(bot.result, Success);
    ASSERT_FALSE(bot.units.empty());
    EXPECT_TRUE(std::ranges::any_of(bot.units, [](const auto& unit) { return isHeroId(unit.armyId); }));
    EXPECT_TRUE(std::ranges::any_of(bot.units, [](const auto& unit) { return !isHeroId(unit.armyId); }));

    EXPECT_EQ(demo.ask<msg::PlayerSoldierInfo>({FirstBotId + 61}).result, GX_ENOTEXIST);
    EXPECT_EQ(demo.ask<msg::PlayerSoldierInfo>({12345}).result, GX_ENOTEXIST);
}

} // namespace
} // namespace velmora::server
