/*
 * Drives the bag screen by taps on its tabs, slots and buttons, and reads back the texts it shows.
 * Commands to the test server stock the bag before openBag() builds the screen. The selected slot
 * decides which item the name, the price, the count picker and the command button refer to, so
 * tests select a slot or check the selection before they use these.
 */
#include "main/Config/TableDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/UI/Bag/UIBag.h"
#include "protocol/messages/Equipment.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

class BagScreen : public test::ScreenRun {
protected:
    BagScreen() { logIn(); }

    UIBag& openBag() {
        UIBag& bag = open(UIType_BagUI);
        run(0.1);
        return bag;
    }

    /// Taps a slot, counted from 1, and waits for the redraw.
    void choose(UIBag& bag, int position) {
        // Back to the top first, so that the tapped row is in view wherever an earlier choice left
        // the grid.
        bag._gridView.scrollToPercent(0);
        run(0.1);
        // Five slots make a row: position 7 is row (7 - 1) / 5 = 1 and button (7 - 1) % 5 + 1 = 2.
        const auto* row = static_cast<View*>(bag._gridView.cellAt(size_t((position - 1) / 5)));
        tap(row->bind(fmt::format("_btn{}", (position - 1) % 5 + 1)));
        run(0.1);
    }

    static int countOf(int32_t itemId) { return GetItemDataManager().GetItemCount(itemId); }
};

TEST_F(BagScreen, RunesAreNeverListedAndOneSoulHeadsTheFragments) {
    server().command("item demo 15201 3");
    UIBag& bag = openBag();
    for (int position = 1; position <= 10; ++position) {
        choose(bag, position);
        // Compares the shown name with every rune the lord holds; items without table data are
        // passed over.
        for (const auto& [id, item] : GetItemDataManager()._AllItemTable) {
            if (item._PropData && item._PropData->isRune()) {
                EXPECT_NE(textOf("_itemName"), item._PropData->name) << position;
            }
        }
    }
    // Changing the tab selects its first item by itself, so the name can be read without a tap on
    // a slot.
    tap(*bag._tabButtons[UIBag::B_STATE_WARRIOR_FRAME]);
    run(0.1);
    EXPECT_EQ(textOf("_itemName"), tables()._PropDataManager.at(15201).name);
}

TEST_F(BagScreen, TheSelectedSlotShowsItsCountOverItsSelectionFrame) {
    UIBag& bag = openBag();
    choose(bag, 1);
    const auto* row = static_cast<View*>(bag._gridView.cellAt(0));
    const engine::Node& count = row->bind("_num1");
    const engine::Node& frame = row->bind("_shine1");
    ASSERT_FALSE(frame.children().empty()) << "the first slot is selected";
    // Places are only comparable among children of one parent.
    ASSERT_EQ(count.parent(), frame.parent());
    // Siblings are drawn by their z-order, and in the order they were added where it is the same.
    const auto& siblings = count.parent()->children();
    // Pairs compare by z-order first and by index second: (1, 0) is above (0, 5), and (0, 3) above
    // (0, 2).
    const auto place = [&](const engine::Node& node) {
        const auto at = std::ranges::find_if(siblings, [&](const auto& child) { return child.get() == &node; });
        return std::pair(node.zOrder(), at - siblings.begin());
    };
    EXPECT_GT(place(count), place(frame)) << "the selection frame is drawn over the count";
}

TEST_F(BagScreen, TheCountPickerStaysWithinTheStack) {
    // Two more join the one he already has, which makes a stack of 3 and so the upper limit below.
    server().command("item demo 20016 2");
    UIBag& bag = openBag();
    ASSERT_EQ(textOf("_itemName"), tables()._PropDataManager.at(20016).name);
    tap("_addButton");
    EXPECT_EQ(textOf("_useCount"), "2") << "a short tap adds one";
    // With the first tap this makes six, which would lead from 1 to 7 without the limit. The five
    // taps back would likewise pass below 1.
    for (int tapped = 0; tapped < 5; ++tapped)
        tap("_addButton");
    EXPECT_EQ(bag._curItemUseNum, 3);
    for (int tapped = 0; tapped < 5; ++tapped)
        tap("_subButton");
    EXPECT_EQ(textOf("_useCount"), "1");
}

TEST_F(BagScreen, ARefusedOpeningLeavesTheCommandAlive) {
    UIBag& bag = openBag();
    server().command("refuse");
    tap("_commandBtn");
    settle();
    // The flag must fall after a refusal too, because the second tap has to send the request
    // again.
    EXPECT_FALSE(bag._sendStart);
    EXPECT_EQ(countOf(20016), 1);
    tap("_commandBtn");
    settle();
    EXPECT_EQ(countOf(20016), 0);
}

TEST_F(BagScreen, AStrengthenedPieceSellsForTheCopperPutIntoIt) {
    // A new piece at level 1, the only one of its kind: his head wears nothing.
    server().command("worn demo 5449 none");
    server().command("item demo 25003 1");
    // The item must have arrived before its guid is read, since the result is dereferenced at
    // once.
    settle();
    const uint32_t piece = *GetItemDataManager().GetItemGuid(25003);
    const int32_t hero = GetPlayer()._HeadId;
    ASSERT_EQ(ask<msg::EquipUse>({hero, int32_t(piece)}).result, 0);
    ASSERT_EQ(ask<msg::WarriorStreng>({int32_t(piece), 2}).result, 0);
    // The same request a second time takes the piece off again, which puts it back among the bag's
    // equipment.
    ASSERT_EQ(ask<msg::EquipUse>({hero, int32_t(piece)}).result, 0);
    UIBag& bag = openBag();
    tap(*bag._tabButtons[UIBag::B_STATE_EQUIP]);
    run(0.1);
    // The name is compared before the first tap, so a piece that is already selected needs none.
    for (int position = 1; textOf("_itemName") != tables()._PropDataManager.at(25003).name; ++position)
        choose(bag, position);
    // 630 is what two strengthenings of a weapon cost, by seven tenths.
    EXPECT_EQ(textOf("_itemPrice"), std::to_string(tables()._PropDataManager.at(25003).sell + 630));
}

} // namespace
} // namespace velmora
