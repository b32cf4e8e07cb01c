/*
 * Plays the arena through logged-in lords: they ask for the list, challenge an entry from it and
 * read the pushes and reports that follow. A challenge names both the opponent's id and the rank
 * he was listed at, so an entry goes stale once ranks move and tests fetch a new list before
 * fighting again. Other tests cover the order of the offered opponents, the daily award by mail,
 * the broadcast of a new first place and the limits of the battle line.
 */
#include "protocol/messages/Arena.h"

#include "engine/base/FileIo.h"
#include "main/Config/ArenaBands.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/fight/RecordFight.h"
#include "protocol/messages/Social.h"
#include "protocol/messages/Units.h"
#include "server/arena/Contenders.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"
#include "tests/support/TempFolder.h"

namespace velmora::server {
namespace {

using namespace PacketState;

class ArenaTest : public test::ServerRun {
protected:
    // Reads the value inside a world transaction and carries it out through a local, so the Lord
    // object does not outlive the transaction.
    int32_t value(PlayerValueType type) {
        int32_t result = 0;
        world().transact([&] { result = Lord({world(), demo.uid()}).value(type); });
        return result;
    }
    static msg::ArenaChallenge::Reply challenge(test::Visitor& lord, const msg::ArenaEntry& opponent) {
        return lord.ask<msg::ArenaChallenge>({opponent.id, opponent.rank});
    }
    // A higher rank number is a worse place, so the weakest is the maximum. It asks for a fresh
    // list on each call and needs at least one opponent in it.
    static msg::ArenaEntry weakestOf(test::Visitor& lord) {
        return std::ranges::max(lord.ask<msg::ArenaList>().opponents, {}, &msg::ArenaEntry::rank);
    }
    msg::ArenaEntry weakestOpponent() { return weakestOf(demo); }

    // The base class is constructed before this member, so the log-in can use it.
    test::Visitor demo = logIn();
};

TEST_F(ArenaTest, AWinSwapsTheRanksAndItsRecordReplaysToTheSameEnd) {
    // The smallest rank is the best opponent on offer: from rank 61 that is 51, and a win must
    // take the lord there.
    const auto opponent = std::ranges::min(demo.ask<msg::ArenaList>().opponents, {}, &msg::ArenaEntry::rank);
    const int32_t honour = value(G_VALUE_HONOR);
    const auto fought = challenge(demo, opponent);
    ASSERT_EQ(fought.result, Success);
    const int32_t reportId = demo.pushes<msg::ArenaLostNotify>().at(0).reports.at(0).id;
    EXPECT_EQ(fought.record.result, FightInfo::AttackerWon);
    EXPECT_EQ(fought.record.time, 0);

    // Fights the battle again from the record alone. The same result and frame count show that the
    // record holds all that the outcome depends on besides the tables.
    const FightInfo replayed = fight::CalculateFightInfo(installedTables(), fought.record);
    EXPECT_EQ(replayed.result, fought.record.result);
    EXPECT_EQ(replayed.frames, fought.record.frames);
    EXPECT_EQ(demo.ask<msg::ArenaList>().rank, opponent.rank);
    EXPECT_GT(value(G_VALUE_HONOR), honour);

    EXPECT_EQ(demo.ask<msg::PlayReport>({reportId}).record, fought.record);
    EXPECT_EQ(demo.ask<msg::PlayReport>({reportId + 1}).result, GX_ENOTEXIST);
    // The old entry still names the rank he held before the swap, so id and rank no longer match.
    EXPECT_EQ(challenge(demo, opponent).result, GX_EPARAM) << "he has moved";
}

// The screen fills its rows of five from the bottom up, so the better ranks are sent last and read first.
TEST_F(ArenaTest, TheOpponentsComeRowByRowFromTheWorse) {
    const auto ranksOffered = [](test::Visitor& lord) {
        std::vector<int32_t> ranks;
        for (const msg::ArenaEntry& entry : lord.ask<msg::ArenaList>().opponents)
            ranks.push_back(entry.rank);
        return ranks;
    };
    // At rank 61 the ten places above are offered as two rows of five, the worse row first but
    // each row in rising order.
    EXPECT_THAT(ranksOffered(demo), testing::ElementsAre(56, 57, 58, 59, 60, 51, 52, 53, 54, 55));

    // A short list near the top fills the bottom row first; what is left over stands above it and is the best.
    const std::pair<std::vector<int>, std::vector<int>> cases[] = {
        {{}, {}},
        {{1, 2, 3}, {1, 2, 3}},
        {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
        {{1, 2, 3, 4, 5, 6, 7}, {3, 4, 5, 6, 7, 1, 2}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {7, 8, 9, 10, 11, 2, 3, 4, 5, 6, 1}},
    };
    // Rows are cut from the worst end: of eleven, 7 to 11 go first, then 2 to 6, and 1 is left
    // over for the last row.
    for (const auto& [bestFirst, sent] : cases)
        EXPECT_EQ(offeredOrder(bestFirst), sent) << bestFirst.size();
}

TEST_F(ArenaTest, AChallengeSpendsAnAttemptAndThenAnOrder) {
    const auto first = demo.ask<msg::ArenaList>().top.front();
    EXPECT_EQ(challenge(demo, first).result, GX_EPARAM) << "too far above";

    // Leaves one attempt and one order, so the first fight spends the attempt, the second the
    // order, and the third is refused.
    world().runCommand("set demo challenges 1");
    world().runCommand("item demo 30020 -4");
    for (const int32_t result : {Success, Success, GX_EFAIL})
        EXPECT_EQ(challenge(demo, weakestOpponent()).result, result);
}

TEST_F(ArenaTest, ALordWhoIsChallengedGetsTheReportAndKeepsHisRankWhenHeWins) {
    const int32_t rank = demo.ask<msg::ArenaList>().rank;
    auto rival = registerPastTutorial("rival");
    EXPECT_EQ(rival.ask<msg::ArenaList>().result, GX_EFAIL) << "the arena is still closed to him";
    world().runCommand("set rival stages 10");

    const auto opponent = weakestOf(rival);
    // The newcomer's weakest opponent has to be the demo lord, or the checks on his report and
    // rank below would say nothing.
    ASSERT_EQ(opponent.id, demo.uid());
    EXPECT_EQ(challenge(rival, opponent).record.result, FightInfo::DefenderWon);
    // won is seen from the reader's side: the challenger lost, so the defender's report says 1.
    EXPECT_EQ(demo.pushes<msg::ArenaLostNotify>().at(0).reports.at(0).won, 1);
    EXPECT_EQ(demo.ask<msg::ArenaList>().rank, rank);
}

TEST_F(ArenaTest, TheAwardOfTheRanksBandIsPaidOnceADay) {
    // Ranks 11 to 20 share row 11, and row 12 begins at 21. Beyond 500 the last row, 17, applies,
    // and rank 0 falls there too.
    for (const auto& [rank, row] :
         {std::pair(1, 1), {7, 7}, {11, 11}, {20, 11}, {21, 12}, {500, 16}, {501, 17}, {0, 17}})
        EXPECT_EQ(arenaRewardRow(rank), row);

    // The 220 honour expected below depends on this rank.
    ASSERT_EQ(demo.ask<msg::ArenaList>().rank, 61);
    const int32_t honour = value(G_VALUE_HONOR);
    world().runCommand("clock 24h");
    demo.ask<msg::ArenaList>();
    const auto mails = demo.pushes<msg::AddMailNotify>();
    ASSERT_EQ(mails.size(), 1u);
    const auto& award = mails.at(0).mails.at(0);
    EXPECT_THAT(award.awards, testing::Contains(msg::ItemEntry{CurrencyItemId::Honour, 220}));
    EXPECT_EQ(demo.pushes<msg::NewMailNotify>().size(), 1u);
    // Asking again on the same day must not bring a second mail.
    demo.ask<msg::ArenaList>();
    EXPECT_TRUE(demo.pushes<msg::AddMailNotify>().empty()) << "paid once";

    EXPECT_EQ(value(G_VALUE_HONOR), honour) << "the award waits in the mail";
    EXPECT_EQ(demo.ask<msg::MailTake>({award.mailId}).result, Success);
    EXPECT_EQ(value(G_VALUE_HONOR), honour + 220);
}

TEST_F(ArenaTest, ANewFirstPlaceIsBroadcast) {
    const test::TempFolder home;
    // With a single bot the lord starts at rank 2, one win from the top.
    engine::writeFileAtomically(home.path() / "settings.ini", "[arena]\nbots = 1\ntopLevel = 1\n");
    restartIn(home.path());
    // The fixture's demo logged in before the restart, so a new visitor is needed.
    auto lord = logIn();
    // The watcher joins before the fight so that the broadcast is seen by someone who took no part
    // in it.
    auto watcher = registerLord("watcher");
    const auto list = lord.ask<msg::ArenaList>();
    ASSERT_EQ(list.rank, 2);
    ASSERT_EQ(challenge(lord, list.opponents.at(0)).record.result, FightInfo::AttackerWon);
    const auto broadcasts = watcher.pushes<msg::SystemMessageNotify>();
    ASSERT_EQ(broadcasts.size(), 1u);
    EXPECT_EQ(broadcasts[0].templateId, 8);
    EXPECT_EQ(broadcasts[0].name, "云中子龙");
    EXPECT_EQ(broadcasts[0].uid, lord.uid());
}

TEST_F(ArenaTest, TheBattleLineHoldsFiveSoldierLinesAndOnlyOwnedUnits) {
    constexpr int32_t Reserve = 10102, Fielded = 10156;
    // Five lines are already fielded. Taking one off makes room, and the same request then
    // succeeds.
    EXPECT_EQ(demo.ask<msg::HeroUse>({Reserve, true}).result, GX_EMORE);
    EXPECT_EQ(demo.ask<msg::HeroUse>({Fielded, false}).result, Success);
    EXPECT_EQ(demo.ask<msg::HeroUse>({Reserve, true}).result, Success);
    // The line is full again here, yet the answer is about the missing unit and not GX_EMORE.
    EXPECT_EQ(demo.ask<msg::HeroUse>({10126, true}).result, GX_ENOTEXIST);
}

} // namespace
} // namespace velmora::server
