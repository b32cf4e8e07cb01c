/*
 * Sends forge, research, gift and rune requests to the server and checks the client's models after
 * the reply. The server's pushes arrive before the reply, so the models can be read as soon as
 * ask() returns. Where a test needs items, a level or an empty purse, change() alters the lord on
 * the server and not the model, and the new values reach the client by push.
 */
#include "main/Config/TableDataManager.h"
#include "main/GameEvent/ShopEvents.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Technology.h"
#include "protocol/messages/Equipment.h"
#include "protocol/messages/Login.h"
#include "server/lord/Lord.h"
#include "tests/support/OnlineRun.h"

namespace velmora {
namespace {

using namespace PacketState;

/// The models that the pushes before each reply fill, and the events that the replies raise.
class EquipmentRoundTrip : public test::OnlineRun {
protected:
    void SetUp() override {
        AddEvent(GameEvent_UIEquipSmelt_Succeed, scope, [this] { heard.push_back("forge"); });
        AddEvent(GameEvent_GameEvent_UIEquip_Buy, scope, [this] { heard.push_back("bought"); });
        // The bag event carries an army id; it counts as a bag success here when that id is 0.
        AddEvent(GameEvent_UIBag_Succeed, scope, [this](int32_t armyId) {
            if (armyId == 0) heard.push_back("bag");
        });
        AddEvent(GameEvent_UITechnology_Open, scope, [this] { heard.push_back("research"); });
        logIn();
        // Drops what the login itself raised, so that heardOf() speaks of the test's own requests.
        heard.clear();
    }
    void change(const std::function<void(server::Lord&)>& work) {
        server().world().transact([&] {
            server::Lord lord({server().world(), session().gUid});
            work(lord);
        });
        // The heartbeat is there for its reply: the pushes for the change come before it, so the
        // models are up to date when change() returns.
        ask<msg::HeartBeat>();
    }
    bool heardOf(std::string_view what) { return std::ranges::find(heard, what) != heard.end(); }

    std::vector<std::string> heard;
};

TEST_F(EquipmentRoundTrip, TheForgesOffersAndFreeTimeArriveBeforeTheReply) {
    ASSERT_EQ(ask<msg::ForgeRefresh>({msg::ForgeRefresh_Low}).result, Success);
    EXPECT_TRUE(heardOf("forge"));
    for (int slot = 1; slot <= ForgeSlotCount; ++slot) {
        ASSERT_TRUE(GetGlobalData()._SmeltEquip[slot].has_value()) << slot;
        EXPECT_NE(tables().findGoods(ShopKind::Forge, GetGlobalData()._SmeltEquip[slot]->itemId), nullptr);
    }
    EXPECT_GT(GetGlobalData()._SmeltTime[1], 0);

    heard.clear();
    change([](server::Lord& lord) { lord.set(G_VALUE_COIN, 0); });
    EXPECT_NE(ask<msg::ForgeBuy>({0}).result, Success);
    EXPECT_FALSE(heardOf("bought")) << "only a success is announced";
}

TEST_F(EquipmentRoundTrip, ResearchShowsRunningAndThenComplete) {
    const TechnologyRow* next = GetServerTechnologyDataManager().getNextLevelCfg(TechValType::ShieldHeroHp);
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(ask<msg::TechResearch>({next->id}).result, Success);
    EXPECT_EQ(GetServerTechnologyDataManager().getState(TechValType::ShieldHeroHp), Technology::RESEARCHING);
    // Read while the research runs, when the level has not risen yet. The same request sent again
    // completes it, which adds the 1.
    const int level = GetServerTechnologyDataManager().getTechLevel(TechValType::ShieldHeroHp);
    ASSERT_EQ(ask<msg::TechResearch>({next->id}).result, Success);
    EXPECT_EQ(GetServerTechnologyDataManager().getTechLevel(TechValType::ShieldHeroHp), level + 1);
    EXPECT_TRUE(GetServerTechnologyDataManager().getCompleteTechs().contains(TechValType::ShieldHeroHp));
    EXPECT_TRUE(heardOf("research"));
}

TEST_F(EquipmentRoundTrip, AnOpenedGiftAndAMountedRuneReachTheModels) {
    const PropRow* gift = nullptr;
    for (const PropRow& row : tables()._PropDataManager)
        if (row.isOpenable() && row.lv <= 28 && !tables().rewardItems(row.linkedId()).empty()) {
            gift = &row;
            break;
        }
    ASSERT_NE(gift, nullptr);
    // Two are granted, so one use leaves one and the stack can still be counted afterwards.
    change([&](server::Lord& lord) { lord.grant({gift->id, 2}); });
    const uint32_t stack = GetItemDataManager().GetItemGuid(gift->id).value();
    // The request names the stack by its guid, not the item by its table id.
    ASSERT_EQ(ask<msg::UseItem>({int32_t(stack), 1}).result, Success);
    EXPECT_EQ(GetItemDataManager().GetItemCount(gift->id), 1);
    EXPECT_TRUE(heardOf("bag"));

    const PropRow* rune = nullptr;
    for (const PropRow& row : tables()._PropDataManager)
        if (row.isRune() && row.runeEffect() == 1) {
            rune = &row;
            break;
        }
    ASSERT_NE(rune, nullptr);
    change([&](server::Lord& lord) {
        // The level goes up in the same transaction as the rune, before the mount is asked for.
        lord.set(G_VALUE_LEVEL, 30);
        lord.grant({rune->id, 1});
    });
    const uint32_t runeItem = GetItemDataManager().GetItemGuid(rune->id).value();
    ASSERT_EQ(ask<msg::ZhanqiMountRune>({2, int32_t(runeItem)}).result, Success);
    EXPECT_EQ(GetPlayer()._inlayRuneList[2].runeId, rune->id);
    // Mounting marks the item as used and leaves it in the table, so the check counts marked
    // entries rather than missing ones.
    EXPECT_EQ(std::ranges::count_if(
                  GetItemDataManager()._AllItemTable,
                  [&](const auto& item) { return item.second._ItemTableID == rune->id && item.second._ItemUsed; }),
              1)
        << "one of the stack is in use";
    ASSERT_EQ(ask<msg::ZhanqiUnMountRune>({2}).result, Success);
    EXPECT_EQ(GetPlayer()._inlayRuneList[2].runeId, 0);
}

} // namespace
} // namespace velmora
