#include "main/Config/TableDataManager.h"
#include "main/fight/RecordFight.h"
#include "protocol/messages/War.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"

namespace velmora::server {
namespace {

using namespace PacketState;
using testing::ElementsAre;
using testing::IsEmpty;

class Palace : public test::ServerRun {
protected:
    template <msg::PushMessage M>
    std::vector<M> take() {
        auto found = lord.pushes<M>();
        lord.send("");
        return found;
    }

    int32_t gold() {
        int32_t result = 0;
        world().transact([&] { result = Lord({world(), uid}).value(G_VALUE_MONEY); });
        return result;
    }

    test::Visitor lord = logIn();
    int32_t uid = lord.uid();
};

TEST_F(Palace, TheLadderHasGuardsAboveItsBotsAndABoardShowsFourOfAPost) {
    const auto posts = lord.ask<msg::OfficalList>({});
    EXPECT_EQ(posts.courtRank, PalaceRankCount);
    EXPECT_EQ(posts.hallRank, PalaceRankCount);
    EXPECT_THAT(posts.items, IsEmpty()) << "guards hold the first five";
    const auto ranking = lord.ask<msg::OfficalRanking>({MapSide::Shu});
    ASSERT_EQ(ranking.entries.size(), size_t(PalaceRankCount));
    EXPECT_EQ(ranking.entries[0].id, 0);
    EXPECT_NE(ranking.entries[5].id, 0);
    EXPECT_GE(ranking.entries[5].score, ranking.entries[100].score) << "stronger towards the top";
    const auto board = lord.ask<msg::RandOffical>({9});
    ASSERT_EQ(board.items.size(), 4u);
    for (const auto& holder : board.items) {
        EXPECT_GE(holder.rank, 69);
        EXPECT_LE(holder.rank, 100);
    }
    EXPECT_EQ(lord.ask<msg::RandOffical>({4}).result, GX_EPARAM);
}

TEST_F(Palace, AChallengeKeepsTheGradeRuleAndItsPriceAndAWinSwapsRanksWithReports) {
    EXPECT_EQ(lord.ask<msg::OfficalChallenge>({0, 0}).result, GX_EFAIL) << "beyond the grade";
    const auto ranking = lord.ask<msg::OfficalRanking>({MapSide::Shu});
    const int32_t holder = ranking.entries[69].id;
    EXPECT_EQ(lord.ask<msg::OfficalChallenge>({holder + 1, 69}).result, WarRefused) << "the holder has moved";

    world().runCommand(fmt::format("set demo 71 5"));
    const int32_t before = gold();
    take<msg::OfficalFightNotify>();
    ASSERT_EQ(lord.ask<msg::OfficalChallenge>({holder, 69}).result, Success);
    const auto& frames = lord.frames();
    const auto at = [&](int32_t id) {
        return std::ranges::find(frames, id, &protocol::PacketFrame::id) - frames.begin();
    };
    EXPECT_LT(at(PacketDefine_OfficalChallenge_Send), at(PacketDefine_OfficalFight_Send))
        << "the fight follows the reply";
    EXPECT_EQ(before - gold(), 5) << "the sixth challenge of the day";
    const auto ranks = lord.pushes<msg::OfficalNotify>();
    const auto reports = lord.pushes<msg::HgReportNotify>();
    const auto fights = take<msg::OfficalFightNotify>();
    ASSERT_EQ(fights.size(), 1u);
    const bool won = fight::CalculateFightInfo(installedTables(), fights[0].record).result == FightInfo::AttackerWon;
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_EQ(ranks[0].rank, won ? 69 : PalaceRankCount);
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].reports.size(), 1u);
    EXPECT_EQ(reports[0].reports[0].result, won ? 1 : 0);
    EXPECT_EQ(lord.ask<msg::OfficalList>({}).courtRank, won ? 69 : PalaceRankCount);
    EXPECT_EQ(lord.ask<msg::OfficalList>({}).hallRank, PalaceRankCount) << "the hall is the day's start";

    const auto replay = lord.ask<msg::PlayOffical>({reports[0].reports[0].id});
    ASSERT_EQ(replay.result, Success);
    EXPECT_EQ(replay.record, fights[0].record);
    EXPECT_EQ(lord.ask<msg::PlayOffical>({99}).result, msg::PlayOffical::ReportGone);

    world().runCommand("palace demo 3");
    EXPECT_EQ(take<msg::OfficalNotify>().back().rank, 3);
    EXPECT_EQ(lord.ask<msg::OfficalRanking>({MapSide::Shu}).entries[3].id, uid);
}

} // namespace
} // namespace velmora::server
