/*
 * Plays a lord through the daily VIP gift, the VIP offers, the two cards, the growth fund and the
 * red packets. Console commands set his level, VIP and gold, requests buy and claim, and the
 * results are read both from the replies and from his values on the server. Time moves only when a
 * test moves it, so each test decides when a new day begins.
 */
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Activities.h"
#include "protocol/messages/Shop.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr double Day = World::SecondsPerDay;

/// The VIP gift, the cards and the growth fund of the seeded lord, who buys on the free development road.
struct CardsTest : test::ServerRun {
    int32_t value(PlayerValueType type) {
        int32_t found = 0;
        // The Lord lives only inside the transaction, so the number is copied out to a local.
        world().transact([&] { found = Lord(Call{world(), lord.uid()}).value(type); });
        return found;
    }
    int32_t gold() { return value(G_VALUE_MONEY); }
    void set(std::string_view name, int amount) { world().runCommand(fmt::format("set demo {} {}", name, amount)); }
    int32_t buy(int product) {
        return lord.ask<msg::Recharge>({uint8_t(product), std::to_string(++orders), "", "googleplay"}).result;
    }
    /// Moves the clock on, and lets the lord's day turn by a request.
    void after(int days) {
        // One jump and one request, however many days: after(2) leaves a whole day on which the
        // lord asked for nothing.
        surroundings.time += days * Day;
        lord.ask<msg::VipRecharge>();
    }
    void nextDay() { after(1); }

    test::Visitor lord = logIn();
    /// The order ids of the road, each new.
    int orders = 0;
};

TEST_F(CardsTest, TheVipGiftWaitsOnceADayFromVipOne) {
    set("vip", 0);
    EXPECT_EQ(lord.ask<msg::VipRecharge>().giftClaimable, 0);
    EXPECT_EQ(lord.ask<msg::VipDailyAward>().result, GX_EFAIL) << "VIP 0 has no gift";
    set("vip", 2);
    EXPECT_EQ(lord.ask<msg::VipRecharge>().giftClaimable, 1);
    // The reward list is found in two steps: the row of VIP 2 names a pack, and the pack's id is
    // the key of the rewards.
    const auto& gift = installedTables()._CustomRewardDataManager.at(installedTables()._VipDataManager.at(2).vippack1);
    ASSERT_GT(gift.size(), 1U);
    const int32_t before = gold();
    EXPECT_EQ(lord.ask<msg::VipDailyAward>().result, Success);
    EXPECT_EQ(lord.ask<msg::VipRecharge>().giftClaimable, 0);
    EXPECT_EQ(lord.ask<msg::VipDailyAward>().result, GX_EDUP);
    nextDay();
    EXPECT_EQ(lord.ask<msg::VipRecharge>().giftClaimable, 1);
    EXPECT_GE(gold(), before);
}

TEST_F(CardsTest, AVipLevelsOfferSellsOnlyFromThatLevel) {
    constexpr int OfferOfVipThree = 11;
    // An offer without a count of times reads as 0 and stops the test here.
    ASSERT_GT(installedTables()._RechargeDataManager.at(OfferOfVipThree).times.value_or(0), 0);
    set("vip", 2);
    EXPECT_EQ(buy(OfferOfVipThree), GX_EFAIL) << "the client greys it, and the server refuses it too";
    // The counters of the VIP offers follow one another from VIP 1, so VIP 3 is at + 2. It must
    // stay 0 after a refusal.
    EXPECT_EQ(value(PlayerValueType(G_VALUE_RECHARGE_VIP1 + 2)), 0);
    set("vip", 3);
    EXPECT_EQ(buy(OfferOfVipThree), Success);
    EXPECT_EQ(value(PlayerValueType(G_VALUE_RECHARGE_VIP1 + 2)), 1);
}

TEST_F(CardsTest, TheMonthCardPaysForThirtyDaysAndSellsAgainOnceUsed) {
    EXPECT_EQ(lord.ask<msg::ReceiveMonth>().result, GX_EFAIL) << "not held";
    ASSERT_EQ(buy(products::MonthCard), Success);
    EXPECT_EQ(buy(products::MonthCard), GX_EMORE) << "it runs still";
    // Read after the purchase, so that gold paid by the purchase itself does not enter the sum.
    int32_t before = gold();
    EXPECT_EQ(lord.ask<msg::ReceiveMonth>().result, Success);
    EXPECT_EQ(gold(), before + products::MonthCardDailyGold);
    EXPECT_EQ(lord.ask<msg::ReceiveMonth>().result, GX_EDUP);
    nextDay();
    EXPECT_EQ(lord.ask<msg::ReceiveMonth>().result, Success);
    // The card was bought on day 0 and last paid on day 1; 1 + 29 makes day 30, the first day
    // beyond it. Only two payments were claimed, so days count whether claimed or not.
    after(29);
    EXPECT_EQ(lord.ask<msg::ReceiveMonth>().result, GX_EFAIL) << "thirty days are used";
    EXPECT_EQ(buy(products::MonthCard), Success);
}

TEST_F(CardsTest, TheLifetimeCardSellsOnceAndPaysEveryDay) {
    ASSERT_EQ(buy(products::LifetimeCard), Success);
    EXPECT_EQ(buy(products::LifetimeCard), GX_EMORE);
    for (int day = 0; day < 3; ++day) {
        const int32_t before = gold();
        EXPECT_EQ(lord.ask<msg::ReceiveForever>().result, Success);
        EXPECT_EQ(lord.ask<msg::ReceiveForever>().result, GX_EDUP);
        // Compared after both claims, so a refused second claim that still paid would show here.
        EXPECT_EQ(gold(), before + products::LifetimeCardDailyGold);
        nextDay();
    }
}

TEST_F(CardsTest, TheGrowthFundIsForVipThreeAndPaysEachRowOnceByLevel) {
    set("gold", products::GrowFundGold);
    set("vip", 2);
    // The lord holds exactly the price. A refusal that took any gold would make the purchase at
    // VIP 3 fail.
    EXPECT_EQ(lord.ask<msg::BuyGrowFund>().result, GX_EFAIL);
    EXPECT_EQ(lord.ask<msg::FundReceive>({1}).result, GX_EFAIL) << "not bought";
    set("vip", 3);
    set("level", 17);
    EXPECT_EQ(lord.ask<msg::BuyGrowFund>().result, Success);
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(lord.ask<msg::BuyGrowFund>().result, GX_EDUP);
    const FundRow& row = installedTables()._fundConfig.at(2);
    EXPECT_EQ(lord.ask<msg::FundReceive>({2}).result, Success);
    EXPECT_EQ(gold(), row.receive);
    // Row 2 has bit 2, and bit 0 is set besides: 4 + 1 = 5.
    EXPECT_EQ(value(G_VALUE_FUND_BOX), 0b101);
    EXPECT_EQ(lord.ask<msg::FundReceive>({2}).result, GX_EDUP);
    EXPECT_EQ(lord.ask<msg::FundReceive>({4}).result, GX_EFAIL) << "for level 20";
    // Used as a bit number, 0 would hit the lowest bit, and -1 or 1 << 30 would be no valid shift
    // of a 32-bit value, so ids outside the table must be refused.
    for (const int32_t id : {0, -1, 13, 31, 1 << 30})
        EXPECT_EQ(lord.ask<msg::FundReceive>({id}).result, GX_EPARAM) << id;
}

TEST_F(CardsTest, RedPacketsSellOneADayInDayOrderAndAMissedDayStartsAgain) {
    // Bought on three days in a row, the offers are those of the first, the second and the third day.
    for (const auto& offer : products::RedPackets) {
        // Packet 6 is tried against 7, and the others against 6. The refusal must not use up the
        // day, as the right packet is bought next.
        EXPECT_EQ(buy(offer.product == 6 ? 7 : 6), GX_EPARAM) << "not today's packet";
        const int32_t before = gold();
        ASSERT_EQ(buy(offer.product), Success) << offer.product;
        // The table gives only bounds for the amount, so the sum paid is read back from the lord
        // and compared with his gold.
        const int32_t amount = value(G_VALUE_REDBAG_SIZE);
        EXPECT_GE(amount, offer.leastGold);
        EXPECT_LE(amount, offer.mostGold);
        EXPECT_EQ(gold(), before + amount);
        EXPECT_EQ(value(G_VALUE_CAN_BUY_REDBAG), 0);
        EXPECT_EQ(buy(offer.product), GX_EMORE) << "one a day";
        nextDay();
        EXPECT_EQ(value(G_VALUE_CAN_BUY_REDBAG), 1);
    }
    EXPECT_EQ(buy(8), Success) << "the third day's packet, again";
    // The last purchase was today, so two days on, one day has passed without any. The row is
    // broken and packet 6 is on sale again.
    after(2);
    EXPECT_EQ(value(G_VALUE_REDBAG_DAY), 0);
    EXPECT_EQ(buy(6), Success);
}

} // namespace
} // namespace velmora::server
