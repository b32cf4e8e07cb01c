#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Shop.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"

namespace velmora::server {
namespace {

using namespace PacketState;

struct ShopsTest : test::ServerRun {
    int32_t buy(int shop, int goods, int count) { return visitor.ask<msg::ShopBuy>({goods, shop, count}).result; }
    void set(std::string_view value, int amount) { world().runCommand(fmt::format("set demo {} {}", value, amount)); }

    test::Visitor visitor = logIn();
};

TEST_F(ShopsTest, EachShopChargesItsOwnCurrencyToTheLastCoin) {
    for (const auto& [shop, currency] : {std::pair<int, const char*>{ShopKind::Item, "gold"},
                                         {ShopKind::Honour, "honour"},
                                         {ShopKind::Hero, "recruit"}}) {
        const auto rows = installedTables().GetStoreListByType(shop);
        const ShopRow& goods = **std::ranges::find_if(
            rows, [](const ShopRow* row) { return row->viplv == 0 && row->id2 > msg::ShopBuy::LastHeroId; });
        set(currency, 3 * goods.price() - 1);
        EXPECT_EQ(buy(shop, goods.id2, 3), GX_EFAIL) << currency;
        set(currency, 3 * goods.price());
        EXPECT_EQ(buy(shop, goods.id2, 3), Success) << currency;
        EXPECT_EQ(buy(shop, goods.id2, 1), GX_EFAIL) << currency;
    }
}

TEST_F(ShopsTest, RefusesWhatIsNotOnOffer) {
    set("gold", 1'000'000);
    for (const int count : {0, -1, 100})
        EXPECT_EQ(buy(ShopKind::Item, 30007, count), GX_EPARAM) << count;
    EXPECT_EQ(buy(ShopKind::Item, CurrencyItemId::Gold, 1), GX_ENOTEXIST);
    EXPECT_EQ(buy(ShopKind::Forge, 25004, 1), GX_ENOTEXIST);
    EXPECT_EQ(buy(ShopKind::Item, 20013, 1), GX_EFAIL) << "a gift for a higher VIP level";
}

TEST_F(ShopsTest, SellsAHeroOnce) {
    set("recruit", 100'000);
    EXPECT_EQ(buy(ShopKind::Hero, 5498, 2), GX_EPARAM);
    EXPECT_EQ(buy(ShopKind::Hero, 5498, 1), Success);
    EXPECT_EQ(buy(ShopKind::Hero, 5498, 1), GX_EDUP);
}

} // namespace
} // namespace velmora::server
