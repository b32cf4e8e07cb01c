/*
 * Sells goods for the currency of their shop. `buy` finds the goods, checks price and VIP level,
 * and takes the payment; the item id then decides whether the lord is granted items or `enlist`
 * adds a hero. Festival goods leave early for their own handler.
 */
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Shop.h"
#include "server/features/welfare/Festival.h"
#include "server/lord/Lord.h"

// The item, honour and hero shops, whose goods and prices are those of the shop table.

namespace velmora::server {
namespace {

using namespace PacketState;

// Any shop other than the honour and hero shops is paid in G_VALUE_MONEY.
PlayerValueType currencyOf(int shop) {
    if (shop == ShopKind::Honour) return G_VALUE_HONOR;
    return shop == ShopKind::Hero ? G_VALUE_RECRUIT : G_VALUE_MONEY;
}

void enlist(Lord& lord, int32_t heroId, int count) {
    require(count == 1, GX_EPARAM, "{} of hero {}", count, heroId);
    require(!lord.owns(heroId), GX_EDUP, "hero {} is on the roster already", heroId);
    // Heroes and soldiers share one map of units; ids below SoldierIdBase are the heroes. With a
    // limit of 10, a lord with 9 may enlist one more.
    const auto heroes =
        std::ranges::count_if(lord.state().units, [](const auto& unit) { return unit.first < SoldierIdBase; });
    require(heroes < lord.vip().heromax, GX_EMORE, "has {} heroes already", heroes);
    lord.addUnit(heroId);
}

void buy(Call& call, const msg::ShopBuy::Request& request) {
    require(request.count >= 1 && request.count <= msg::ShopBuy::MostAtOnce, GX_EPARAM, "a count of {}", request.count);
    const ShopRow* goods = installedTables().findGoods(request.shop, request.itemId);
    // Branches before the price check, so festival goods without a price here still reach their
    // handler.
    if (request.shop == ShopKind::Festival && goods) return welfare::buyFestivalGoods(call, *goods, request.count);
    require(goods && goods->price() > 0, GX_ENOTEXIST, "shop {} does not sell {}", request.shop, request.itemId);
    Lord lord(call);
    require(lord.vip().viplv >= goods->viplv, GX_EFAIL, "{} is for VIP {}", request.itemId, goods->viplv);
    // Widened before multiplying: 3,000,000 times 1,000 would not fit in 32 bits.
    lord.spend(currencyOf(request.shop), int64_t{goods->price()} * request.count);
    if (request.itemId > msg::ShopBuy::LastHeroId)
        lord.grant({request.itemId, request.count});
    else
        enlist(lord, request.itemId, request.count);
}

} // namespace

void installShops(World& world) {
    world.handle<msg::ShopBuy>(buy);
}

} // namespace velmora::server
