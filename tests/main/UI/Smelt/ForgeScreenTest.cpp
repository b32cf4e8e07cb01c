/*
 * Checks the forge screen against offers and times that the tests write straight into the global
 * data. Offers are picked from the shop tables by quality, so the tests do not depend on
 * particular item ids. Where the cells must show new offers, the success event is dispatched and a
 * short run follows; where only a tap is judged, the model is changed without an event.
 */
#include "main/Config/TableDataManager.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/UISystem.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

class ForgeScreen : public test::ScreenRun {
protected:
    ForgeScreen() { logIn(); }

    /// An offer that the forge sells, of a quality below or from the rare one.
    static int32_t offerOf(bool rare) {
        for (const ShopRow* row : tables().GetStoreListByType(ShopKind::Forge)) {
            const PropRow* item = tables()._PropDataManager.find(row->id2);
            // Rows whose item is missing or is no equipment are passed over. Quality 4 is the
            // lowest that counts as rare: 3 answers a call with false, 4 one with true.
            if (item && item->isEquipment() && (item->quality >= 4) == rare) return row->id2;
        }
        // Throwing ends the test with a reason, where a made-up id would let it go on with an
        // offer that cannot be drawn.
        throw engine::Error("the forge sells nothing of that kind");
    }
};

TEST_F(ForgeScreen, RestsWhereTheTutorialPoints) {
    open(UIType_UISmelt);
    EXPECT_FLOAT_EQ(node("_smeltBtn1").worldBounds().origin.x, 799.5f);
}

TEST_F(ForgeScreen, AnUnboughtRareOfferStopsEveryRefreshOnTheClient) {
    server().command("item demo 30006 -10");
    open(UIType_UISmelt);
    const int32_t rare = offerOf(true);
    // The map counts its slots from 1 and the offer's first field from 0, so slot 2 carries a 1.
    // One rare offer beside a common one is enough to stop all three buttons.
    GetGlobalData()._SmeltEquip[1] = ForgeOffer{0, offerOf(false), false};
    GetGlobalData()._SmeltEquip[2] = ForgeOffer{1, rare, false};
    for (const std::string_view button : {"_smeltBtn1", "_smeltBtn2", "_smeltBtn3"}) {
        tap(button);
        run(0.3);
        EXPECT_TRUE(shows("请先购买稀有装备")) << button;
        EXPECT_FALSE(uiSystem().isOpen(UIType_BuyItem)) << button;
        EXPECT_EQ(GetGlobalData()._SmeltEquip[2]->itemId, rare) << "nothing was sent";
    }
}

TEST_F(ForgeScreen, WithoutAnOrderOrAFreeTurnKindOneTipsAndTheOthersOfferToBuy) {
    server().command("item demo 30006 -10");
    open(UIType_UISmelt);
    // An hour ahead for all three kinds, so that none has a free turn during the test.
    const int64_t later = engine::wallClock().now() + 3600;
    for (int kind = 1; kind <= 3; ++kind)
        GetGlobalData()._SmeltTime[kind] = later;
    tap("_smeltBtn1");
    run(0.3);
    EXPECT_TRUE(shows("生铁不足"));
    EXPECT_FALSE(uiSystem().isOpen(UIType_BuyItem));
    tap("_smeltBtn2");
    settle();
    EXPECT_TRUE(uiSystem().isOpen(UIType_BuyItem));
}

TEST_F(ForgeScreen, ACommonOfferAsksBeforeItIsBought) {
    open(UIType_UISmelt);
    // Every slot holds a common offer, so whichever cell the tapped button belongs to, it is not a
    // rare one.
    for (int slot = 1; slot <= ForgeSlotCount; ++slot)
        GetGlobalData()._SmeltEquip[slot] = ForgeOffer{uint8_t(slot - 1), offerOf(false), false};
    DispatchEvent(GameEvent_UIEquipSmelt_Succeed);
    run(0.1);
    tap("_button");
    settle();
    EXPECT_TRUE(uiSystem().isOpen(UIType_TipUI));
    EXPECT_FALSE(GetGlobalData()._SmeltEquip[4]->bought);
}

TEST_F(ForgeScreen, AnOfferOfAnUnknownItemIsNotDrawn) {
    open(UIType_UISmelt);
    GetGlobalData()._SmeltEquip[1] = ForgeOffer{0, 999'999, false};
    GetGlobalData()._SmeltEquip[2] = ForgeOffer{1, offerOf(false), false};
    DispatchEvent(GameEvent_UIEquipSmelt_Succeed);
    run(0.1);
    // The hint is looked up inside its cell, since both cells have a node of that name.
    EXPECT_TRUE(node("_cell1").get<engine::Node>("_emptyHint").visible());
    EXPECT_FALSE(node("_cell2").get<engine::Node>("_emptyHint").visible());
}

} // namespace
} // namespace velmora
