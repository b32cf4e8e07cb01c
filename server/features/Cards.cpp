/*
 * Handlers pay out rewards that depend on a lord's VIP level, on the cards he holds and on a fund
 * he bought. Each claim handler checks the right to the reward, then that it is unclaimed, then
 * marks the claim and grants the reward last. The VIP gift keeps its day in a record of its own,
 * the cards compare days in the lord's values, and the fund packs the purchase and the claimed
 * rows into the bits of one value.
 */
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Activities.h"
#include "protocol/messages/Shop.h"
#include "server/lord/Lord.h"

// What the VIP ladder and the bought cards and fund pay out: the VIP level's daily gift, the cards' daily gold and the
// rows of the growth fund.

namespace velmora::server {
namespace {

using namespace PacketState;

/// The day on which the VIP gift was last claimed.
struct VipGift {
    static constexpr std::string_view key = "vip gift";

    int32_t claimedOn = -1;

    void fields(auto& io) { io(claimedOn); }
};

bool giftWaits(Call& call) {
    return Lord(call).value(G_VALUE_VIP) >= 1 && call.record<VipGift>().claimedOn != call.world.today();
}

msg::VipRecharge::Reply askVip(Call& call, const msg::Empty&) {
    return {PacketState::Success, uint8_t(giftWaits(call) ? 1 : 0)};
}

void claimVipGift(Call& call, const msg::Empty&) {
    Lord lord(call);
    // giftWaits is false below VIP 1 as well, so the level is tested first; otherwise such a lord
    // would be told that he had claimed today's gift.
    require(lord.value(G_VALUE_VIP) >= 1, GX_EFAIL, "no VIP gift below VIP 1");
    require(giftWaits(call), GX_EDUP, "today's VIP gift is claimed");
    call.record<VipGift>().claimedOn = call.world.today();
    lord.grantReward(lord.vip().vippack1);
}

/// Today's gold of a card that is held, once a day.
void claimCard(Call& call, bool held, PlayerValueType lastClaim, int gold) {
    Lord lord(call);
    require(held, GX_EFAIL, "the card is not held");
    const int32_t today = lord.value(G_VALUE_CUR_DAY_TIME);
    require(today - lord.value(lastClaim) > 0, GX_EDUP, "claimed today");
    lord.set(lastClaim, today);
    lord.grant({CurrencyItemId::Gold, gold});
}

void claimMonthCard(Call& call, const msg::Empty&) {
    const Lord lord(call);
    const int used = lord.value(G_VALUE_CUR_DAY_TIME) - lord.value(G_VALUE_BUY_MONTH_TIME);
    // A purchase day of 0 means no card. The day of purchase counts as the first: a card bought on
    // day 100 pays from day 100 to day 99 + MonthCardDays. On the day after that, used equals
    // MonthCardDays and the claim is refused.
    claimCard(call, lord.value(G_VALUE_BUY_MONTH_TIME) != 0 && used < products::MonthCardDays,
              G_VALUE_LAST_RECEIVE_MONTH_TIME, products::MonthCardDailyGold);
}

void claimLifetimeCard(Call& call, const msg::Empty&) {
    claimCard(call, Lord(call).value(G_VALUE_BUY_FOREVER_TIME) != 0, G_VALUE_LAST_RECEIVE_FOREVER_TIME,
              products::LifetimeCardDailyGold);
}

constexpr int32_t FundBought = 1;

void buyFund(Call& call, const msg::Empty&) {
    Lord lord(call);
    require(lord.value(G_VALUE_VIP) >= products::GrowFundVip, GX_EFAIL, "the fund is for VIP {}",
            products::GrowFundVip);
    require((lord.value(G_VALUE_FUND_BOX) & FundBought) == 0, GX_EDUP, "the fund is bought");
    lord.spend(G_VALUE_MONEY, products::GrowFundGold);
    lord.set(G_VALUE_FUND_BOX, lord.value(G_VALUE_FUND_BOX) | FundBought);
}

void claimFundRow(Call& call, const msg::Numbered& request) {
    // Bit 0 is the purchase, so the rows are 1 to 30.
    require(request.number >= 1 && request.number <= 30, GX_EPARAM, "no fund row {}", request.number);
    const FundRow* row = installedTables()._fundConfig.find(request.number);
    require(row, GX_EPARAM, "no fund row {}", request.number);
    Lord lord(call);
    const int32_t box = lord.value(G_VALUE_FUND_BOX);
    require((box & FundBought) != 0, GX_EFAIL, "the fund is not bought");
    require(lord.level() >= row->lv, GX_EFAIL, "row {} is for level {}", row->id, row->lv);
    // Row 3 gives 1 << 3 = 8, so a box with the purchase and row 3 holds 9. Row 30 gives
    // 0x40000000, the highest bit below the sign bit of the int32_t.
    const int32_t bit = int32_t(1u << unsigned(row->id));
    require((box & bit) == 0, GX_EDUP, "row {} is claimed", row->id);
    lord.set(G_VALUE_FUND_BOX, box | bit);
    lord.grant({CurrencyItemId::Gold, row->receive});
}

} // namespace

void installCards(World& world) {
    world.handle<msg::VipRecharge>(askVip);
    world.handle<msg::VipDailyAward>(claimVipGift);
    world.handle<msg::ReceiveMonth>(claimMonthCard);
    world.handle<msg::ReceiveForever>(claimLifetimeCard);
    world.handle<msg::BuyGrowFund>(buyFund);
    world.handle<msg::FundReceive>(claimFundRow);
}

} // namespace velmora::server
