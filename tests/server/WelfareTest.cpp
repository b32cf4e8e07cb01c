/*
 * Plays the daily, festival and money rewards against a running test server and checks the result
 * codes, the stored values and the pushed messages. Requests go out over a lord's connection,
 * while console lines run in the world move the clock, set values, open and close activity windows
 * or book a recharge. Stored values are read back from the lord's record, so a test sees what the
 * server keeps and not just what the reply claims. Most tests probe a refusal next to the success
 * it borders on, and the order matters, because claims and clock jumps pile up within a test.
 */
#include "engine/base/FileIo.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Activities.h"
#include "protocol/messages/Equipment.h"
#include "protocol/messages/Login.h"
#include "protocol/messages/Map.h"
#include "protocol/messages/Player.h"
#include "protocol/messages/Rewards.h"
#include "protocol/messages/Shop.h"
#include "protocol/messages/Units.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"
#include "tests/support/TempFolder.h"

namespace velmora::server {
namespace {

using namespace PacketState;
using test::Visitor;

class WelfareTest : public test::ServerRun {
protected:
    // The transaction's callable hands nothing back here, so the value leaves through the captured
    // local. It reads the record directly and sends no request, so it leaves the frames that anna
    // has gathered alone.
    int32_t value(PlayerValueType type) {
        int32_t found = 0;
        world().transact([&] { found = Lord({world(), anna.uid()}).value(type); });
        return found;
    }
    int64_t owned(int32_t itemId) {
        int64_t found = 0;
        world().transact([&] { found = Lord({world(), anna.uid()}).count(itemId); });
        return found;
    }
    // The command's reply is dropped, but an error it throws passes through, which the seven-day
    // test relies on.
    void run(const std::string& line) { world().runCommand(line); }
    // The amount replaces the old value and is not added to it. The name may be a word such as
    // "gold" or the number of a value, as "35" below.
    void set(std::string_view name, int amount) { run(fmt::format("set anna {} {}", name, amount)); }

    // M has to be named at the call, since it can't be deduced from M::Request. The rest of the
    // reply is lost; tests that need more of it ask anna directly.
    template <class M>
    int32_t claim(const typename M::Request& request = {}) {
        return anna.ask<M>(request).result;
    }

    // The base class is built before this member, so the world exists when the initializer
    // registers her.
    Visitor anna = registerPastTutorial("anna");
};

// The request counts days from 0 while the sign table counts from 1: on the 1st, {0} is today and
// {1} is tomorrow.
TEST_F(WelfareTest, SignsTodayFreeThenMakesUpThreeDaysFreeAndTheRestForGold) {
    EXPECT_EQ(claim<msg::Sign>({1}), GX_EPARAM) << "tomorrow";
    EXPECT_EQ(claim<msg::Sign>({0}), Success);
    EXPECT_EQ(claim<msg::Sign>({0}), GX_EDUP);
    EXPECT_EQ(claim<msg::Sign>({-1}), GX_EPARAM);

    run("clock 5d"); // the 6th: days 2 to 5 were missed
    // A request of hers follows the jump before the new day's values are read. The 6th has the
    // index 5.
    anna.ask<msg::HeartBeat>();
    ASSERT_EQ(value(G_VALUE_SIGN_TODAY), 5);
    // Read after the first day's reward was paid, so the sum further down starts at day 2.
    const int32_t copper = value(G_VALUE_COIN);
    for (const int day : {2, 3, 4})
        EXPECT_EQ(claim<msg::Sign>({day - 1}), Success) << day;
    // The three missed days 2 to 4 used up the free make-ups, so day 5, index 4, has to be bought.
    EXPECT_EQ(value(G_VALUE_SIGN_FREE_USED), 3);
    set("gold", 49);
    EXPECT_EQ(claim<msg::Sign>({4}), GX_EFAIL) << "49 gold";
    // Bit n stands for day n + 1: days 1 to 4 are set, and the refused fifth left its bit clear.
    EXPECT_EQ(value(G_VALUE_SIGN_FORM), 0b01111);
    set("gold", 50);
    EXPECT_EQ(claim<msg::Sign>({4}), Success);
    // From 50 gold to none, with 49 refused just before: the price is exactly 50.
    EXPECT_EQ(value(G_VALUE_MONEY), 0);
    EXPECT_EQ(claim<msg::Sign>({5}), Success) << "today stays free";
    // Days that pay in another item don't move the copper value, so just the copper rows are
    // summed. Today's reward, day 6, is among them.
    int64_t granted = 0;
    for (int day = 2; day <= 6; ++day)
        if (installedTables()._signConfig.at(day).itemid == CurrencyItemId::Copper)
            granted += installedTables()._signConfig.at(day).num;
    EXPECT_EQ(value(G_VALUE_COIN), copper + granted);

    // The boxes run from 0 to 4. Six signed days open the first but not the last, while 5 names no
    // box at all.
    EXPECT_EQ(claim<msg::SignBox>({4}), GX_EFAIL) << "30 days";
    EXPECT_EQ(claim<msg::SignBox>({0}), Success);
    EXPECT_EQ(claim<msg::SignBox>({0}), GX_EDUP);
    EXPECT_EQ(claim<msg::SignBox>({5}), GX_EPARAM);

    run("clock 31d"); // the 6th of February
    anna.ask<msg::HeartBeat>();
    EXPECT_EQ(value(G_VALUE_SIGN_FORM), 0) << "a new month";
    EXPECT_EQ(value(G_VALUE_SIGN_BOX), 0);
    EXPECT_EQ(value(G_VALUE_SIGN_FREE_USED), 0);
    // In the new month the 6th is index 5 again, so 6 is tomorrow and refused, like {1} at the
    // start.
    EXPECT_EQ(claim<msg::Sign>({6}), GX_EPARAM);
}

TEST_F(WelfareTest, OnlineChainWaitsFromTheClaimAndAnswersRefusalsWithItsState) {
    const auto& gifts = installedTables()._onlineGift;
    // The wait has just begun, so the first gift is refused as not yet due. The refusal still
    // tells which gift is next and how long it takes; the table's type column holds that wait in
    // seconds.
    auto reply = anna.ask<msg::TakeOnlineGift>({1});
    EXPECT_EQ(reply.result, GX_EAGAIN);
    EXPECT_EQ(reply.nextGiftId, 1);
    EXPECT_EQ(reply.millisecondsLeft, gifts.at(1).type * 1000);
    // A gift asked out of turn is a wrong parameter, not one that is early.
    EXPECT_EQ(anna.ask<msg::TakeOnlineGift>({2}).result, GX_EPARAM);

    // The clock moves by exactly one gift's wait before each claim. That is enough for all nine
    // only because a wait starts at the claim before it, and the ninth answers 0 for no next gift.
    for (int gift = 1; gift <= 9; ++gift) {
        run(fmt::format("clock {}", gifts.at(gift).type));
        reply = anna.ask<msg::TakeOnlineGift>({uint8_t(gift)});
        ASSERT_EQ(reply.result, Success) << gift;
        EXPECT_EQ(reply.nextGiftId, gift < 9 ? gift + 1 : 0);
        if (gift < 9) {
            EXPECT_EQ(reply.millisecondsLeft, gifts.at(gift + 1).type * 1000);
        }
    }
    EXPECT_EQ(anna.ask<msg::TakeOnlineGift>({0}).result, GX_EPARAM) << "the chain is done";
    run("clock 1d");
    // Had gift 1 still counted as claimed, the reply would name another gift or 0.
    EXPECT_EQ(anna.ask<msg::TakeOnlineGift>({1}).nextGiftId, 1) << "a new day";
}

// The offsets of the window command are counted from the current time: -2d to -1d lies wholly in
// the past, -1d to 1d surrounds now.
TEST_F(WelfareTest, HolidayChainRunsOnlyInsideItsWindow) {
    run("window 3 -2d -1d");
    auto reply = anna.ask<msg::TakeHolidayGift>({1});
    EXPECT_EQ(reply.result, GX_EFAIL);
    EXPECT_EQ(reply.nextGiftId, 0);
    run("window 3 -1d 1d");
    run(fmt::format("clock {}", installedTables()._holidayOnlineConfig.at(1).type));
    // Gift 2 as the next one shows that gift 1 was paid.
    EXPECT_EQ(anna.ask<msg::TakeHolidayGift>({1}).nextGiftId, 2);
}

TEST_F(WelfareTest, LevelGiftsOnceEachByLevel) {
    EXPECT_EQ(claim<msg::LevelGift>({1}), Success);
    EXPECT_EQ(claim<msg::LevelGift>({1}), GX_EDUP);
    EXPECT_EQ(claim<msg::LevelGift>({2}), GX_EFAIL);
    EXPECT_EQ(claim<msg::LevelGift>({99}), GX_EPARAM);
    // Gift 1 sets bit 1, so the mask is 2. The refused gifts 2 and 99 left no mark.
    EXPECT_EQ(value(G_VALUE_LEVEL_GIFT), 0b10);
}

TEST_F(WelfareTest, FestivalGiftOnceADayAndItsExchangeInTheThemesCurrency) {
    EXPECT_EQ(claim<msg::Newyear>(), Success);
    EXPECT_EQ(owned(30040), msg::Newyear::CurrencyGranted) << "January's theme is spring";
    EXPECT_EQ(owned(20069), 1);
    EXPECT_EQ(claim<msg::Newyear>(), GX_EDUP);

    const auto goods = installedTables().GetStoreListByType(ShopKind::Festival);
    // The first star opens the iterator and the second the row pointer that it holds. Rows without
    // an item are passed over.
    const ShopRow& tokens = **std::ranges::find_if(goods, [](const ShopRow* row) { return row->itemid != 0; });
    // Integer division gives the most that one day's currency buys. One more is refused as a
    // whole: the balance checked afterwards lacks just the price of the affordable number.
    const int affordable = msg::Newyear::CurrencyGranted / tokens.price5;
    EXPECT_EQ(anna.ask<msg::ShopBuy>({tokens.id2, ShopKind::Festival, affordable + 1}).result, GX_EFAIL);
    EXPECT_EQ(anna.ask<msg::ShopBuy>({tokens.id2, ShopKind::Festival, affordable}).result, Success);
    EXPECT_EQ(owned(30040), msg::Newyear::CurrencyGranted - affordable * tokens.price5);

    run("window 6 -3d -1d");
    // Just before, the same request was answered as a duplicate. The closed window now decides
    // first. The gift hangs on window 6 and the exchange on window 7.
    EXPECT_EQ(claim<msg::Newyear>(), GX_EFAIL) << "the festival is over";
    run("window 7 -3d -1d");
    EXPECT_EQ(anna.ask<msg::ShopBuy>({tokens.id2, ShopKind::Festival, 1}).result, GX_EFAIL) << "so is its exchange";
}

TEST_F(WelfareTest, RechargeCreditsEveryCounterAndTiersPayOnce) {
    EXPECT_EQ(claim<msg::FirstRecharge>(), GX_EFAIL);
    const RechargeRow& product = installedTables()._RechargeDataManager.at(5);
    const int32_t gold = value(G_VALUE_MONEY);
    run("recharge anna 5");
    // The product's gold and its bonus are both credited.
    EXPECT_EQ(value(G_VALUE_MONEY), gold + product.yuanbao + product.addyuanbao);
    EXPECT_GT(value(G_VALUE_FIRST_RECHARGE), 0);
    const auto pushed = anna.pushes<msg::SevenRechargeNotify>();
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].entries.at(0).money, uint32_t(product.rmb));

    EXPECT_EQ(claim<msg::FirstRecharge>(), Success);
    EXPECT_EQ(claim<msg::FirstRecharge>(), GX_EDUP);
    // Whether this product reaches the first tier depends on the table's numbers, so the expected
    // answer is worked out from them.
    const bool reached = value(G_VALUE_RMB_NUM) >= installedTables()._cumulativechargeConfig.at(1).rmb;
    EXPECT_EQ(claim<msg::CalRechargeReceive>({1}), reached ? Success : GX_EFAIL);
    EXPECT_EQ(claim<msg::CalRechargeReceive>({99}), GX_EPARAM);
    // These days count from 1, unlike those of the sign request: 2 is tomorrow and 8 lies past the
    // week.
    EXPECT_EQ(claim<msg::SevenRechargeRecive>({2}), GX_EFAIL) << "day 2 has not come";
    EXPECT_EQ(claim<msg::SevenRechargeRecive>({8}), GX_EPARAM);
}

TEST_F(WelfareTest, EachEditionGrantsItsGoldAndCountsRechargesInItsOwnUnit) {
    // Product 1 gives 60 gold for 6 yuan by default, 100 and 5 more in "tw", whose counters take a fifth of its 50
    // MyCard points: whichever road paid, the wheels then count the same spins in both currencies.
    struct Case {
        // The expected gold and money are gains over a new lord's state. For "tw" the gold is 100
        // + 5 = 105 and the money 50 / 5 = 10.
        const char* edition;
        bool byRequest;
        int32_t gold;
        int32_t money;
    };
    // The last two cases differ in the road alone, the console or the client's own request, and
    // have to end in the same numbers.
    for (const Case& edition : {Case{"", false, 60, 6}, Case{"tw", false, 105, 10}, Case{"tw", true, 105, 10}}) {
        SCOPED_TRACE(fmt::format("edition \"{}\", by request {}", edition.edition, edition.byRequest));
        // The world starts anew for each case, so each registers its own lina. The fixture's
        // helpers speak of anna, hence the local ones below.
        restartAs(edition.edition);
        Visitor lina = registerLord("lina");
        const auto valueOf = [&](PlayerValueType type) {
            int32_t found = 0;
            world().transact([&] { found = Lord({world(), lina.uid()}).value(type); });
            return found;
        };
        const auto setValue = [&](PlayerValueType type, int amount) {
            run(fmt::format("set lina {} {}", int(type), amount));
        };
        const int32_t gold = valueOf(G_VALUE_MONEY);
        if (edition.byRequest)
            ASSERT_EQ(lina.ask<msg::Recharge>({1, "4711", "", "googleplay"}).result, Success);
        else
            run("recharge lina 1");
        EXPECT_EQ(valueOf(G_VALUE_MONEY), gold + edition.gold);
        for (const PlayerValueType counter : {G_VALUE_FIRST_RECHARGE, G_VALUE_RMB_NUM, G_VALUE_DIALRECHARGE})
            EXPECT_EQ(valueOf(counter), edition.money) << counter;
        const auto pushed = lina.pushes<msg::SevenRechargeNotify>();
        ASSERT_FALSE(pushed.empty());
        EXPECT_EQ(pushed.back().entries.at(0).money, uint32_t(edition.money));

        // The thresholds are read from the running edition's tables, as installedTables() need not
        // hold the same ones.
        const TableDataManager& tables = world().editionTables();
        // Set to the price of exactly one spin: the first spin passes, and the second is refused
        // because the first used it up.
        setValue(G_VALUE_DIALRECHARGE, int(tables.parameter("rechargeturntable")));
        const auto spun = lina.ask<msg::DialRecharge>();
        ASSERT_EQ(spun.result, Success);
        EXPECT_EQ(tables.editionTurnTable().at(int(spun.prize)).type, 1);
        EXPECT_EQ(lina.ask<msg::DialRecharge>().result, GX_EMORE);
        // One below the threshold is refused and the threshold itself is enough, so the comparison
        // includes it.
        const int32_t needed = tables.editionCumulativeCharge().at(1).rmb;
        setValue(G_VALUE_RMB_NUM, needed - 1);
        EXPECT_EQ(lina.ask<msg::CalRechargeReceive>({1}).result, GX_EFAIL);
        setValue(G_VALUE_RMB_NUM, needed);
        EXPECT_EQ(lina.ask<msg::CalRechargeReceive>({1}).result, Success) << "the threshold is the edition's";
    }
}

TEST_F(WelfareTest, CopperDrawsAreFreeThriceThenClimbThePriceLadder) {
    const int32_t copper = value(G_VALUE_COIN);
    for (int draw = 1; draw <= 3; ++draw) {
        const auto reply = anna.ask<msg::BuyGold>();
        ASSERT_EQ(reply.result, Success);
        // The three free draws answer 2, 1 and 0.
        EXPECT_EQ(reply.drawsLeft, 3 - draw);
    }
    EXPECT_GT(value(G_VALUE_COIN), copper);
    EXPECT_EQ(value(G_VALUE_VIT_LUCKY), 3);
    // These are the frames of the last draw, in the order in which they were sent. A client thus
    // has the answer before its shown copper changes.
    const auto& frames = anna.frames();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames.front().id, msg::BuyGold::id) << "the reply comes ahead of the new values";
    EXPECT_EQ(frames.back().id, msg::ValueNotify::id);
    set("gold", 0);
    EXPECT_EQ(anna.ask<msg::BuyGold>().result, GX_EFAIL);
    // The fourth draw costs gold and there is none. The counter stays at 3, so the refused draw
    // does not move him up the price ladder.
    EXPECT_EQ(value(G_VALUE_BUYGOLD_TIMES), 3) << "a refusal changes nothing";
}

// The lower-case spelling of a valid code is refused like an unknown one, while OLDGIFT gets an
// answer of its own.
TEST_F(WelfareTest, GiftCodesAreComparedExactlyAndOncePerKind) {
    EXPECT_EQ(claim<msg::TakeCDK>({"velmora2026"}), GX_EPARAM);
    EXPECT_EQ(claim<msg::TakeCDK>({std::string(17, 'A')}), GX_EPARAM);
    EXPECT_EQ(claim<msg::TakeCDK>({"VELMORA2026"}), Success);
    EXPECT_EQ(claim<msg::TakeCDK>({"VELMORA2026"}), GX_EDUP);
    EXPECT_EQ(claim<msg::TakeCDK>({"OLDGIFT"}), GX_EMORE);
}

TEST_F(WelfareTest, WheelSpinsFollowTheMoneyAndEveryWinIsAnnounced) {
    EXPECT_EQ(claim<msg::DialRecharge>(), GX_EMORE);
    run("recharge anna 5");
    // Rounded down: what is left over after the last whole spin buys nothing, as the refusal after
    // the loop shows.
    const int spins = int(value(G_VALUE_DIALRECHARGE) / installedTables().parameter("rechargeturntable"));
    for (int spin = 0; spin < spins; ++spin) {
        const auto reply = anna.ask<msg::DialRecharge>();
        ASSERT_EQ(reply.result, Success);
        EXPECT_EQ(installedTables()._turnTableConfig.at(int(reply.prize)).type, 1);
        const auto notices = anna.pushes<msg::DialAwardNotify>();
        // The winner hears the announcement too, one for each spin.
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].entries.at(0).playerName, "anna");
    }
    EXPECT_EQ(claim<msg::DialRecharge>(), GX_EMORE);

    // Gold given by the console has not been spent, so holding the price of a spin does not yet
    // grant one.
    const auto perSpin = int(installedTables().parameter("consumptionturntable"));
    set("gold", perSpin);
    EXPECT_EQ(claim<msg::DialConsum>(), GX_EMORE);
    set("gold", 100 * perSpin);
    EXPECT_EQ(claim<msg::MexpBuy>(), Success) << "spends gold";
    // The counter grows by just what the purchase took from the purse.
    EXPECT_EQ(value(G_VALUE_DIALCONSUM), 100 * perSpin - value(G_VALUE_MONEY));
    for (int spin = 0; spin < value(G_VALUE_DIALCONSUM) / perSpin; ++spin) {
        const auto reply = anna.ask<msg::DialConsum>();
        ASSERT_EQ(reply.result, Success);
        // Both wheels draw from one table: type 1 rows belong to the recharge wheel and type 2
        // rows to the spending wheel.
        EXPECT_EQ(installedTables()._turnTableConfig.at(int(reply.prize)).type, 2);
    }
}

// A second login of a lord who exists already, so the pushes come from the login and not from the
// registration.
TEST_F(WelfareTest, LoginPushesWindowsChainsAndSevenDayMoney) {
    Visitor again = logIn("anna");
    EXPECT_EQ(again.pushes<msg::ActTimeNotify>().at(0).entries.size(), 7u);
    EXPECT_EQ(again.pushes<msg::OnlineGiftNotify>().at(0).giftId, 1);
    EXPECT_EQ(again.pushes<msg::SevenRechargeNotify>().at(0).entries.size(), 7u);
    EXPECT_FALSE(again.pushes<msg::TaskNotify>().empty());
    EXPECT_FALSE(again.pushes<msg::SevenTargetNotify>().at(0).entries.empty());
}

TEST_F(WelfareTest, TasksFinishThroughPlayAndOpenTheirSuccessor) {
    const TaskRow* first = nullptr;
    // A task without a predecessor whose goal is a level, which the test can then reach by setting
    // the level to the goal.
    for (const TaskRow& task : installedTables()._TaskDataManager)
        if (task.perid == 0 && task.tasktype == 3) first = &task;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(claim<msg::TaskFinish>({first->id}), GX_EFAIL);
    set("level", first->taskvalue);
    anna.ask<msg::HeartBeat>();
    EXPECT_EQ(claim<msg::TaskFinish>({first->id}), Success);
    const auto pushed = anna.pushes<msg::TaskNotify>();
    ASSERT_EQ(pushed.size(), 1u);
    // One push carries both halves of the change: the finished task as removed, then the one that
    // names it as its predecessor.
    ASSERT_EQ(pushed[0].entries.size(), 2u);
    EXPECT_EQ(pushed[0].entries[0].state, G_TASK_STATE_REMOVED);
    EXPECT_EQ(installedTables()._TaskDataManager.at(pushed[0].entries[1].taskId).perid, first->id) << "the successor";
    // A claimed task is gone from his list, so a second claim is a wrong parameter and not a
    // duplicate.
    EXPECT_EQ(claim<msg::TaskFinish>({first->id}), GX_EPARAM);
}

TEST_F(WelfareTest, ASeededLordWhoPlayedHisWayHasClaimedTheTasksBehindHim) {
    const test::TempFolder home;
    // The two accounts have the same level and stages and differ in tasks = 1, so a difference
    // between their task lists comes from that line.
    engine::writeFileAtomically(
        home.path() / "settings.ini",
        "[account sage]\npassword = sage\nlord = 司马徽\ncountry = 0\nlevel = 22\nstages = 12\ntasks = 1\n"
        "[account page]\npassword = page\nlord = 庞德公\ncountry = 0\nlevel = 22\nstages = 12\n");
    restartIn(home.path());
    const auto openTasks = [](Visitor& lord) {
        // A later entry for the same task overwrites the earlier one, so the map holds the state
        // last pushed.
        std::map<int32_t, TaskState> open;
        for (const auto& push : lord.pushes<msg::TaskNotify>())
            for (const auto& entry : push.entries)
                open[entry.taskId] = entry.state;
        return open;
    };
    Visitor sage = logIn("sage");
    for (const auto& [id, state] : openTasks(sage)) {
        const TaskRow& task = installedTables()._TaskDataManager.at(id);
        EXPECT_NE(state, G_TASK_STATE_FINISHED) << "task " << id << " waits to be claimed";
        // The chains stand at the first goal that the seed does not reach: the stage after his and his next level.
        if (task.tasktype == 1) {
            EXPECT_GT(task.taskvalue, 12) << id;
        }
        if (task.tasktype == 3) {
            EXPECT_GT(task.taskvalue, 22) << id;
        }
    }
    EXPECT_EQ(sage.ask<msg::TaskFinish>({1}).result, GX_EPARAM) << "claimed once, by the seed";

    Visitor page = logIn("page");
    // Here at() throws if task 1 is missing, so the check also shows that it is still in his list.
    EXPECT_EQ(openTasks(page).at(1), G_TASK_STATE_FINISHED) << "a seed without it has claimed nothing";
}

TEST_F(WelfareTest, DailyTasksNeedTheirCounterAndPayOnce) {
    const DailyTaskRow& lucky = installedTables()._dailyTaskDataManager.at(5);
    EXPECT_EQ(claim<msg::DailyTaskAward>({5}), GX_EFAIL);
    set("35", lucky.times);
    EXPECT_EQ(claim<msg::DailyTaskAward>({5}), Success);
    EXPECT_EQ(claim<msg::DailyTaskAward>({5}), GX_EDUP);
    EXPECT_EQ(claim<msg::DailyTaskAward>({10}), GX_EPARAM);
    // Task 5 sets bit 5, so the mask is 32. The next day clears it.
    EXPECT_EQ(value(G_VALUE_VIT_RECEIVED), 1 << 5);
    run("clock 1d");
    anna.ask<msg::HeartBeat>();
    EXPECT_EQ(value(G_VALUE_VIT_RECEIVED), 0);
}

/// The last counter pushed for a seven-day task, or nothing.
std::optional<int32_t> sevenCounter(Visitor& lord, int taskId) {
    std::optional<int32_t> counter;
    // Just the pushes of the last request are looked through. After a request that pushed none the
    // answer is empty, which the refusal below relies on.
    for (const auto& push : lord.pushes<msg::SevenTargetNotify>())
        for (const auto& entry : push.entries)
            if (entry.taskId == taskId) counter = entry.counter;
    return counter;
}

TEST_F(WelfareTest, RecruitsAndForgeRunsMoveTheirSevenDayTargetsAndDailyCounters) {
    constexpr int RecruitThrice = 4, MiddleRecruits = 24, ForgeRuns = 8;
    // One recruit moves two seven-day tasks, that of any recruit and that of this kind, and the
    // daily counter as well.
    ASSERT_EQ(claim<msg::Recruit>({2}), Success);
    EXPECT_EQ(sevenCounter(anna, RecruitThrice), 1) << "every recruit counts";
    EXPECT_EQ(sevenCounter(anna, MiddleRecruits), 1);
    EXPECT_EQ(value(G_VALUE_VIT_RECRUIT), 1);

    ASSERT_EQ(claim<msg::ForgeRefresh>({msg::ForgeRefresh_Low}), Success);
    EXPECT_EQ(sevenCounter(anna, ForgeRuns), 1);
    EXPECT_EQ(claim<msg::Recruit>({4}), GX_EPARAM);
    EXPECT_EQ(sevenCounter(anna, RecruitThrice), std::nullopt) << "a refusal counts nothing";
}

TEST_F(WelfareTest, ASevenDayRewardWaitsForItsDayAndEveryTaskOfIt) {
    constexpr int LevelTask = 1, StrengthenTen = 3;
    EXPECT_EQ(claim<msg::SevenTaskAward>({LevelTask}), GX_EFAIL);
    set("level", 10);
    set("stages", 10);
    // With a number the command sets the progress, here nine; without one, as further down, it
    // completes the target.
    run("target anna 2 9");
    run("target anna 7 3");
    EXPECT_EQ(claim<msg::SevenTaskAward>({StrengthenTen}), GX_EFAIL) << "nine of ten";
    EXPECT_EQ(claim<msg::SevenTargetAward>({0}), GX_EFAIL) << "a task of the day is unfinished";
    run("target anna 2");
    EXPECT_EQ(claim<msg::SevenTaskAward>({LevelTask}), Success);
    EXPECT_EQ(claim<msg::SevenTaskAward>({LevelTask}), GX_EDUP);
    EXPECT_EQ(claim<msg::SevenTaskAward>({0}), GX_EPARAM);
    EXPECT_EQ(claim<msg::SevenTargetAward>({1}), GX_EFAIL) << "day 2 has not come";
    // The award's table counts days from 1 and the request from 0. Adding 1 to the greatest int
    // would overflow, so the range has to be settled before the number is used.
    for (const int number : {7, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
        EXPECT_EQ(claim<msg::SevenTargetAward>({number}), GX_EPARAM) << number;
    const int64_t gold = value(G_VALUE_MONEY);
    // Just the level task was claimed by now; the day's other tasks were merely finished, and that
    // is enough.
    EXPECT_EQ(claim<msg::SevenTargetAward>({0}), Success) << "claimed tasks and finished ones alike";
    EXPECT_EQ(value(G_VALUE_MONEY), gold + installedTables()._sevenTargetConfig.at(1).front().boxItems().at(0).count);
    EXPECT_EQ(value(G_VALUE_ACTIVITY_WEEK_BOX), 1);
    EXPECT_EQ(claim<msg::SevenTargetAward>({0}), GX_EDUP);
    EXPECT_THROW(run("target anna 1 5"), engine::Error) << "the level follows the lord";
}

TEST_F(WelfareTest, SevenDayLoginOneDayADayInOrder) {
    EXPECT_EQ(claim<msg::SevenDay>(), Success);
    EXPECT_EQ(claim<msg::SevenDay>(), GX_EDUP);
    run("clock 1d");
    EXPECT_EQ(claim<msg::SevenDay>(), Success);
    // The count of days taken, not a mask: two claims make 2.
    EXPECT_EQ(value(G_VALUE_SEVEN_DAY_TAKED), 2);
}

TEST_F(WelfareTest, ALordWhoStartsWithTheFirstLoginGiftClaimedHasHadHisFirstDay) {
    run("newcomer followed 1");
    Visitor follower = registerLord("follower");
    // The setting applies to lords registered after it. He starts with one day taken, so his next
    // gift comes tomorrow.
    EXPECT_EQ(follower.ask<msg::SevenDay>().result, GX_EDUP) << "the first day's gift came with his seed";
    run("clock 1d");
    EXPECT_EQ(follower.ask<msg::SevenDay>().result, Success);
    EXPECT_EQ(follower.ask<msg::SevenDay>().result, GX_EDUP);
}

TEST_F(WelfareTest, TheMeritBandFollowsTheLevelTheDayStartedWith) {
    const int32_t first = value(G_VALUE_LEVEL);
    EXPECT_EQ(value(G_VALUE_LAST_LEVEL), first) << "set at the first login";
    set("level", 30);
    anna.ask<msg::HeartBeat>();
    // The level of 30 shows in the band only once the day has turned.
    EXPECT_EQ(value(G_VALUE_LAST_LEVEL), first) << "not within the day";
    run("clock 1d");
    anna.ask<msg::HeartBeat>();
    EXPECT_EQ(value(G_VALUE_LAST_LEVEL), 30);
}

TEST_F(WelfareTest, MeritBoxesNeedTheirShareOfTheCapAndTheFillUpCostsAGoldPerTen) {
    EXPECT_EQ(claim<msg::MexpBox>({0}), GX_EFAIL);
    EXPECT_EQ(claim<msg::MexpBox>({5}), GX_EPARAM);
    set("gold", 1000);
    EXPECT_EQ(claim<msg::MexpBuy>(), Success);
    EXPECT_EQ(claim<msg::MexpBuy>(), GX_EDUP);
    // Buying fills the merit up to the cap, so all five shares are reached at once, and the mask
    // further down is 0b11111.
    for (int box = 0; box < 5; ++box)
        EXPECT_EQ(claim<msg::MexpBox>({box}), Success) << box;
    EXPECT_EQ(claim<msg::MexpBox>({0}), GX_EDUP);
    const auto ranking = anna.ask<msg::MexpRankingList>({1, 30});
    EXPECT_EQ(ranking.selfRank, 1);
    ASSERT_FALSE(ranking.ranking.empty());
    EXPECT_EQ(ranking.ranking[0].name, "anna");
    EXPECT_EQ(claim<msg::MexpRankAward>(), GX_EFAIL) << "unranked yesterday";

    Visitor bea = registerLord("bea");
    const auto opened = anna.ask<msg::MexpOpen>();
    EXPECT_EQ(opened.place, 1);
    EXPECT_EQ(opened.lastPlace, 0);
    EXPECT_EQ(opened.boxes, 0b11111);
    EXPECT_EQ(bea.ask<msg::MexpOpen>().place, 0) << "no merit, no place";
    run("clock 1d");
    // The turn of the day moves his place into lastPlace and clears the boxes. The rank award pays
    // for that last place, so it was refused a day earlier and is paid once now.
    const auto nextDay = anna.ask<msg::MexpOpen>();
    EXPECT_EQ(nextDay.place, 0);
    EXPECT_EQ(nextDay.lastPlace, 1);
    EXPECT_EQ(nextDay.boxes, 0);
    EXPECT_EQ(claim<msg::MexpRankAward>(), Success);
    EXPECT_EQ(claim<msg::MexpRankAward>(), GX_EDUP);
}

} // namespace
} // namespace velmora::server
