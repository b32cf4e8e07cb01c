#include "main/Config/TableDataManager.h"
#include "protocol/ClaimedMask.h"
#include "protocol/messages/Activities.h"
#include "server/features/ActivityWindows.h"
#include "server/features/welfare/Welfare.h"
#include "server/lord/Lord.h"

// The recharge rewards: the first recharge's gift, and the tiers of the money recharged while the cumulative and the
// holiday windows run, each tier claimed once.

namespace velmora::server::welfare {
namespace {

/// MyCard points per unit of the "tw" edition's recharge money, as its price texts count them.
constexpr int32_t MyCardPointsPerMoney = 5;

void claimTier(Lord& lord, const RechargeTierRow* row, int tier, PlayerValueType money, PlayerValueType mask) {
    require(row != nullptr && tier >= 0 && tier < 32, GX_EPARAM, "no tier {}", tier);
    require(!hasBit(lord.value(mask), tier), GX_EDUP, "tier {} is claimed", tier);
    require(lord.value(money) >= row->rmb, GX_EFAIL, "{} recharged, short of {}", lord.value(money), row->rmb);
    lord.set(mask, withBit(lord.value(mask), tier));
    for (const ItemAmount amount : row->items())
        lord.grant(amount);
}

void claimCumulative(Call& call, const msg::CalRechargeReceive::Request& request) {
    require(isWindowOpen(call.world, ActivityWindowId::CumulativeRecharge), GX_EFAIL, "the window is closed");
    Lord lord(call);
    claimTier(lord, call.world.editionTables().editionCumulativeCharge().find(request.number), request.number,
              G_VALUE_RMB_NUM, G_VALUE_RMB_RECEIVED_BOX);
}

void claimHolidayTier(Call& call, const msg::HolidayReceive::Request& request) {
    require(isWindowOpen(call.world, ActivityWindowId::HolidayTopUp), GX_EFAIL, "the window is closed");
    Lord lord(call);
    claimTier(lord, call.world.editionTables().editionHolidayTopUp().find(request.number), request.number,
              G_VALUE_RMB_NUM_HOLIDAY, G_VALUE_RMB_RECEIVED_BOX_HOLIDAY);
}

void claimFirstRecharge(Call& call, const msg::Empty&) {
    Lord lord(call);
    require(lord.value(G_VALUE_FIRST_RECHARGE) > 0, GX_EFAIL, "no recharge yet");
    require(lord.value(G_VALUE_FIRST_RECEIVED) == 0, GX_EDUP, "claimed");
    lord.set(G_VALUE_FIRST_RECEIVED, 1);
    for (const ItemGiftRow& row : installedTables()._firstChargeConfig)
        lord.grant({row.itemid, row.num});
}

/// The counters of the first recharge and of the tiers hear of a credited product.
void countRecharge(Call& call, const RechargeRow& product) {
    World& world = call.world;
    Lord lord(call);
    const int32_t money = rechargedMoney(world, product);
    lord.add(G_VALUE_FIRST_RECHARGE, money);
    if (isWindowOpen(world, ActivityWindowId::CumulativeRecharge)) lord.add(G_VALUE_RMB_NUM, money);
    if (isWindowOpen(world, ActivityWindowId::HolidayTopUp)) lord.add(G_VALUE_RMB_NUM_HOLIDAY, money);
}

} // namespace

int32_t rechargedMoney(const World& world, const RechargeRow& product) {
    if (world.isTw()) return product.Mycard.value_or(0) / MyCardPointsPerMoney;
    return int32_t(product.rmb);
}

void installRechargeTiers(World& world) {
    world.hooks.recharged.add(countRecharge);

    world.handle<msg::CalRechargeReceive>(claimCumulative);
    world.handle<msg::HolidayReceive>(claimHolidayTier);
    world.handle<msg::FirstRecharge>(claimFirstRecharge);
}

} // namespace velmora::server::welfare
