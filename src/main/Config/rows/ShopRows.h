#pragma once

#include "main/Config/rows/Columns.h"
#include "main/Config/rows/ItemAmount.h"

#include <algorithm>

namespace velmora {

namespace ShopKind {
enum : int { Forge, Item, Honour, Hero, Festival };
}

/// A good of one of the fixed shops.
struct ShopRow {
    int id = 0;
    int type1 = 0;  ///< a `ShopKind`
    int type = 0;   ///< the tab
    int id2 = 0;    ///< the item or hero sold
    int itemid = 0; ///< not 0: a festival good paid in tokens
    int price1 = 0; ///< gold
    int price2 = 0; ///< honour
    int price3 = 0; ///< recruit points
    int price4 = 0; ///< copper
    int price5 = 0; ///< festival tokens
    int viplv = 0;
    int star = 0; ///< the sort key
    int mark = 0;
    int num = 0;
    int count = 0;
    std::string icon;
    int type3 = 0;

    /// In the currency of the item, honour or hero shop; 0 in any other.
    int price() const {
        return type1 == ShopKind::Item     ? price1
               : type1 == ShopKind::Honour ? price2
               : type1 == ShopKind::Hero   ? price3
                                           : 0;
    }

    VELMORA_COLUMNS(id, type1, type, id2, itemid, price1, price2, price3, price4, price5, viplv, star, mark, num, count,
                    icon, type3)
};

/// The gold price of a day's n-th purchase.
struct PriceStepRow {
    int times = 0;
    int price = 0;

    VELMORA_COLUMNS(times, price)
};

/// A good of the mystery shop.
struct MysteryShopRow {
    int id = 0;
    int itemid = 0;
    int num = 0;
    int original = 0;
    int price = 0;
    int sale = 0; ///< tenths of the original price
    int group = 0;
    int type = 0;
    int rand = 0;

    VELMORA_COLUMNS(id, itemid, num, original, price, sale, group, type, rand)
};

/// An exchange for hero souls.
struct ExchangeRow {
    int no = 0;
    int id = 0;
    int type = 0;
    int count = 0;
    int herosoul = 0;

    VELMORA_COLUMNS(no, id, type, count, herosoul)
};

/// The copper that one wealth draw yields at a lord level.
struct RecruitGoldRow {
    int lv = 0;
    int goldnum = 0;

    VELMORA_COLUMNS(lv, goldnum)
};

namespace RechargeType {
enum : int { GoldPack = 1, FixedOffer = 3, CountryOffer = 4 };
}

/// The recharge products that are more than gold, and what they pay.
namespace products {
inline constexpr int MonthCard = 20;
inline constexpr int LifetimeCard = 21;
/// The month card can be bought again once so many days of it are used.
inline constexpr int MonthCardDays = 30;
inline constexpr int MonthCardDailyGold = 100;
inline constexpr int LifetimeCardDailyGold = 200;
/// The daily red packet of the n-th day in a row (1 to 3, and 3 after that), and the gold it may hold.
struct RedPacketOffer {
    int product;
    int leastGold;
    int mostGold;
};
inline constexpr RedPacketOffer RedPackets[] = {{6, 300, 1500}, {7, 400, 2000}, {8, 500, 3000}};
inline constexpr int RedPacketTopDay = 3;
/// The offer after `daysBought` (0 to 3) packets in a row.
inline constexpr const RedPacketOffer& redPacketAfter(int daysBought) {
    return RedPackets[std::clamp(daysBought + 1, 1, RedPacketTopDay) - 1];
}
/// The growth fund's price and the VIP level that may buy it.
inline constexpr int GrowFundGold = 2000;
inline constexpr int GrowFundVip = 3;
} // namespace products

/// A product sold for real money.
struct RechargeRow {
    int id = 0;
    std::string name;
    std::string desc;
    int type = 0;       ///< a `RechargeType`
    int yuanbao = 0;    ///< gold credited
    int yuanbao1 = 0;   ///< gold printed on the tile
    int addyuanbao = 0; ///< a gold pack's bonus
    double rmb = 0;
    std::optional<double> USD;
    std::optional<int> Mycard;
    int vipexp = 0;
    std::optional<int> times;                   ///< how often a VIP offer can be bought
    std::array<std::optional<int>, 3> belong{}; ///< the country, plus one, that gets the item of the same slot
    std::array<int, 3> itemid{};
    std::array<int, 3> itemnum{};
    std::string sku;
    int index = 0;

    /// The item that a VIP offer grants, besides its gold, to a lord of this country.
    std::optional<ItemAmount> offerItem(int countryId) const;

    VELMORA_COLUMNS(id, name, desc, type, yuanbao, yuanbao1, addyuanbao, rmb, USD, Mycard, vipexp, times, belong,
                    itemid, itemnum, sku, index)
};

/// What a VIP level allows.
struct VipRow {
    int viplv = 0;
    int vipexp = 0; ///< the total at which it is reached
    int heromax = 0;
    int tilimax = 0;
    int energynum = 0;
    int energytimes = 0;
    int goldtimes = 0;
    int trainnum = 0;
    int mysteryshop = 0;
    int vippack1 = 0; ///< the daily gift's reward id
    std::array<std::string, 17> desc{};
    int vippack = 0;
    int viptrain = 0;
    int saodang = 0;
    int zhaoji = 0;
    int vipget = 0;
    int equipget = 0;

    /// The lines of `desc` that are filled.
    std::vector<std::string> privileges() const;

    VELMORA_COLUMNS(viplv, vipexp, heromax, tilimax, energynum, energytimes, goldtimes, trainnum, mysteryshop, vippack1,
                    desc, vippack, viptrain, saodang, zhaoji, vipget, equipget)
};

} // namespace velmora
