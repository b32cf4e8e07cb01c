#include "main/Config/TableDataManager.h"
#include "protocol/messages/Activities.h"
#include "protocol/messages/Player.h"
#include "protocol/messages/Rewards.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"

#include <set>

namespace velmora::server {
namespace {

using namespace PacketState;

struct MysteryTest : test::ServerRun {
    int32_t value(PlayerValueType type) {
        int32_t found = 0;
        world().transact([&] { found = Lord(Call{world(), lord.uid()}).value(type); });
        return found;
    }
    void set(std::string_view name, int amount) { world().runCommand(fmt::format("set demo {} {}", name, amount)); }
    int32_t refresh() { return lord.ask<msg::DiscountRefresh>().result; }
    /// The shelves as the last push left them.
    std::map<int32_t, msg::DiscountNotify::Entry> shelves() {
        std::map<int32_t, msg::DiscountNotify::Entry> slots;
        for (const auto& push : lord.pushes<msg::DiscountNotify>())
            for (const auto& entry : push.entries)
                slots[entry.slot] = entry;
        return slots;
    }

    test::Visitor lord = logIn();
};

TEST_F(MysteryTest, ALoginShowsEightGoodsOfDifferentItemsAndTheCoolDown) {
    const auto slots = shelves();
    ASSERT_EQ(slots.size(), 8U);
    std::set<int> items;
    for (const auto& [slot, entry] : slots) {
        items.insert(installedTables()._mysteryShopConfig.at(entry.packid).itemid);
        EXPECT_EQ(entry.sold, 0);
    }
    EXPECT_EQ(items.size(), 8U);
    bool coolDownShown = false;
    for (const auto& push : lord.pushes<msg::CooldownNotify>())
        for (const auto& entry : push.entries)
            coolDownShown |= entry.cooldown == G_CD_DISCOUNT_SHOP && entry.millisecondsLeft == 0;
    EXPECT_TRUE(coolDownShown);
}

TEST_F(MysteryTest, ASlotSellsOnceForItsGold) {
    const auto slot = shelves().at(3);
    const MysteryShopRow& row = installedTables()._mysteryShopConfig.at(slot.packid);
    set("gold", row.price - 1);
    EXPECT_EQ(lord.ask<msg::DiscountBuy>({3}).result, GX_EFAIL);
    set("gold", row.price);
    EXPECT_EQ(lord.ask<msg::DiscountBuy>({3}).result, Success);
    EXPECT_EQ(value(G_VALUE_MONEY), 0);
    EXPECT_EQ(shelves().at(3).sold, 1);
    set("gold", row.price);
    EXPECT_EQ(lord.ask<msg::DiscountBuy>({3}).result, GX_EDUP);
    for (const int32_t slot : {-1, 8, 1 << 30})
        EXPECT_EQ(lord.ask<msg::DiscountBuy>({slot}).result, GX_EPARAM) << slot;
}

TEST_F(MysteryTest, RefreshesFreeAfterTheCoolDownThenUpTheLadderToTheVipLevel) {
    set("vip", 0);
    const int allowed = installedTables()._VipDataManager.at(0).mysteryshop;
    set("gold", 0);
    EXPECT_EQ(refresh(), Success) << "free";
    EXPECT_EQ(refresh(), GX_EFAIL) << "no gold for the first paid one";
    int spent = 0;
    for (int paid = 1; paid <= allowed; ++paid)
        spent += installedTables()._mshoprefreshConfig.at(paid).price;
    set("gold", spent);
    for (int paid = 1; paid <= allowed; ++paid)
        EXPECT_EQ(refresh(), Success) << paid;
    EXPECT_EQ(value(G_VALUE_MONEY), 0);
    EXPECT_EQ(value(G_VALUE_USED_DISCOUNT), allowed);
    set("gold", 100'000);
    EXPECT_EQ(refresh(), GX_EMORE);
    surroundings.time += world().settings.section("mystery").integer("freeRefreshSeconds");
    EXPECT_EQ(refresh(), Success) << "free again";
}

TEST_F(MysteryTest, InsideTheFreeRefreshWindowThePaidRefreshesCostNothing) {
    world().runCommand("window 2 -1h +1d");
    EXPECT_EQ(refresh(), Success);
    set("gold", 0);
    EXPECT_EQ(refresh(), Success);
    EXPECT_EQ(value(G_VALUE_USED_DISCOUNT), 1);
}

} // namespace
} // namespace velmora::server
