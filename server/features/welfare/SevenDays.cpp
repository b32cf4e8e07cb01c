#include "main/Config/TableDataManager.h"
#include "protocol/ClaimedMask.h"
#include "protocol/messages/Activities.h"
#include "protocol/messages/Rewards.h"
#include "server/features/welfare/Welfare.h"
#include "server/lord/Lord.h"

// The seven days of a new lord: a login gift for each day he comes, one a day and in order, and the money recharged on
// each of his first seven days, with a reward for each day's and one more for all seven.

namespace velmora::server::welfare {
namespace {

constexpr int SevenRechargeFinalRow = 8;

msg::SevenRechargeNotify sevenMoneyPush(const Call& call, std::optional<int> only = {}) {
    msg::SevenRechargeNotify push;
    const auto& money = call.record<Welfare>().sevenMoney;
    for (int day = 0; day < SevenDays; ++day)
        if (!only || *only == day) push.entries.push_back({uint32_t(day), uint32_t(money[size_t(day)])});
    return push;
}

void claimSevenRecharge(Call& call, const msg::SevenRechargeRecive::Request& request) {
    Lord lord(call);
    const int day = request.number;
    require(day >= 1 && day <= SevenDays, GX_EPARAM, "no day {}", day);
    require(day <= lord.value(G_VALUE_DAY_FROM_CREATE) + 1, GX_EFAIL, "day {} has not come", day);
    const auto& ladder = call.world.editionTables().editionSevenDayRecharge();
    const RechargeTierRow& row = ladder.at(day);
    const int32_t money = call.record<Welfare>().sevenMoney[size_t(day - 1)];
    require(!hasBit(lord.value(G_VALUE_SEVEN_BOX), day - 1), GX_EDUP, "day {} is claimed", day);
    require(money >= row.rmb, GX_EFAIL, "{} recharged on day {}, short of {}", money, day, row.rmb);
    lord.set(G_VALUE_SEVEN_BOX, withBit(lord.value(G_VALUE_SEVEN_BOX), day - 1));
    for (const ItemAmount amount : row.items())
        lord.grant(amount);

    if (lord.value(G_VALUE_SEVEN_BOX) != (1 << SevenDays) - 1) return;
    if (const RechargeTierRow* final = ladder.find(SevenRechargeFinalRow)) {
        msg::RewardPresendNotify shown;
        for (const ItemAmount amount : final->items()) {
            lord.grant(amount);
            shown.items.push_back({amount.id, amount.count});
        }
        call.push(shown);
    }
}

/// The recharge counts for the day of the lord's first seven on which it came.
void countRecharge(Call& call, const RechargeRow& product) {
    const int day = Lord(call).value(G_VALUE_DAY_FROM_CREATE);
    if (day >= 0 && day < SevenDays) {
        call.record<Welfare>().sevenMoney[size_t(day)] += rechargedMoney(call.world, product);
        // It raises no event, so it comes ahead of the values that do.
        call.push(sevenMoneyPush(call, day));
    }
}

void claimSevenDayLogin(Call& call, const msg::Empty&) {
    Lord lord(call);
    const int taken = lord.value(G_VALUE_SEVEN_DAY_TAKED);
    require(taken < SevenDays, GX_EMORE, "all seven days are claimed");
    require(lord.value(G_VALUE_SEVEN_DAY_FLAG) != 0, GX_EDUP, "today's day is claimed");
    const SevenDayRow& row = installedTables()._sevenDayConfig.at(taken + 1);
    lord.set(G_VALUE_SEVEN_DAY_TAKED, taken + 1);
    lord.set(G_VALUE_SEVEN_DAY_FLAG, 0);
    lord.grantReward(row.rewardid);
}

/// Each new day of the first seven offers its login gift, one a day at most: a lord who starts with the first one
/// claimed has had the gift of his first day.
void offerTodaysGift(Call& call) {
    Lord lord(call);
    const int taken = lord.value(G_VALUE_SEVEN_DAY_TAKED);
    const int32_t daysSinceCreation =
        call.world.today() - int32_t(call.world.accounts.at(call.uid).createdAt / World::SecondsPerDay);
    if (taken < SevenDays && taken <= daysSinceCreation) lord.set(G_VALUE_SEVEN_DAY_FLAG, 1);
}

} // namespace

void installSevenDays(World& world) {
    world.hooks.login.add([](Call& call) { call.push(sevenMoneyPush(call)); });
    world.hooks.recharged.add(countRecharge);
    world.state<WelfareDay>().turned.add(offerTodaysGift);

    world.handle<msg::SevenRechargeRecive>(claimSevenRecharge);
    world.handle<msg::SevenDay>(claimSevenDayLogin);
}

} // namespace velmora::server::welfare
