/*
 * Tests the soldier screen on the demo lord's army, which the tests change through the army's data
 * manager before or while the screen is open. The order that soldierLines gives is also the order
 * of the cells, so an index passed to choose means a place in that list; with nine lines, 8 is the
 * last, a locked one. Checks on selection read the manager, checks on looks read the cells and
 * cards.
 */
#include "main/Config/TableDataManager.h"
#include "main/GameEvent/SoldierEvents.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Soldier/SoldierLines.h"
#include "main/UI/Toolkit/UnitCard.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

class SoldierScreen : public test::ScreenRun {
protected:
    SoldierScreen() { logIn(); }

    static CharacterServerDataManager& army() { return GetCharacterServerDataManager(); }
    static std::string nameOf(int armyId) { return tables()._CharacterDataManager.at(armyId).displayName(); }

    // Scrolls to the end nearer the line first, so that its cell is in view when it is tapped:
    // places 0 to 4 at the top, 5 and up at the bottom.
    void choose(size_t index) {
        auto& list = node<engine::TableView>("_gridView");
        list.scrollToPercent(index < 5 ? 0 : 100);
        tap(*list.cellAt(index));
        settle();
    }
};

TEST_F(SoldierScreen, LinesAreOrderedByBattleLevelExperienceAndIdWithLockedOnesLast) {
    EXPECT_THAT(soldierLines(), testing::ElementsAre(10156, 10081, 10006, 10178, 10028, 10201, 10102, 10126, 10051));
    // One point of experience lifts 10006 past 10081, and a state of 0 drops 10156 from the first
    // place to the fifth. The last four places stay as they were.
    army().GetSoldier(10006)->_Exp = 1;
    army().GetSoldier(10156)->_CurrentState = 0;
    EXPECT_THAT(soldierLines(), testing::ElementsAre(10006, 10081, 10178, 10028, 10156, 10201, 10102, 10126, 10051));
}

TEST_F(SoldierScreen, TheCardOfALockedLineIsItsOwn) {
    open(UIType_SoldierUI);
    choose(8);
    tap("_cancellButton");
    settle();
    // Cancelling leaves the selection with 10156, the head of the list, and not with the locked
    // line that was tapped.
    EXPECT_EQ(army()._selectSoldierId, 10156);
    EXPECT_FALSE(shown("_rebornButton"));

    tap("_tujianButton");
    settle();
    // Climbs from the button to the card around it and joins the card's texts, so that the name is
    // sought there and not in the rest of the screen. The button must lie inside a card for the
    // climb to end.
    engine::Node* card = &node("_confirmButton");
    while (!dynamic_cast<UnitCard*>(card))
        card = card->parent();
    std::string texts;
    card->forEach([&](engine::Node& part) {
        if (const auto* text = dynamic_cast<engine::Text*>(&part)) texts += text->string();
    });
    EXPECT_THAT(texts, testing::HasSubstr(nameOf(10051)));
}

TEST_F(SoldierScreen, ALockedLineLeadsToResearchOnceTheTutorialHasShownIt) {
    // Steps 13 and 14 are the two sides of the limit: confirming closes the screen at both, but
    // only from 14 on does research open.
    session().gGuideStep = 13;
    open(UIType_SoldierUI);
    choose(8);
    EXPECT_EQ(node<engine::Button>("_confirmButton").title().string(), "科技");
    tap("_cancellButton");
    settle();
    ASSERT_TRUE(isUIOpen(UIType_SoldierUI)) << "cancelled";
    // Another line is chosen in between, so that the tap on the last one is a new choice and not a
    // repeated one.
    choose(7);
    choose(8);
    tap("_confirmButton");
    run(1.5);
    EXPECT_FALSE(isUIOpen(UIType_SoldierUI));
    EXPECT_FALSE(isUIOpen(UIType_Technology)) << "before the tutorial opens research";

    session().gGuideStep = 14;
    open(UIType_SoldierUI);
    choose(8);
    tap("_confirmButton");
    run(1.5);
    EXPECT_FALSE(isUIOpen(UIType_SoldierUI));
    EXPECT_TRUE(isUIOpen(UIType_Technology));
}

TEST_F(SoldierScreen, AnAdvancedLineIsShownAtTheSamePlaceAndOffset) {
    open(UIType_SoldierUI);
    choose(5);
    auto& list = node<engine::TableView>("_gridView");
    const engine::Vec2 offset = list.offset();
    // Moves the list away from the kept offset; otherwise the comparison below would hold even if
    // the event did nothing to it.
    list.scrollToPercent(0);

    // An advance swaps the line's id, 10201 for 10202. Both changes are made before the event,
    // because the screen draws from the army when it hears of it.
    army().RemoveSoldier(10201);
    army().CreateSoldier(10202).setLevel(24);
    DispatchEvent(GameEvent_UpdateSoldier_Succeed, std::optional(offset));
    EXPECT_EQ(textOf("_soldierName"), nameOf(10202));
    EXPECT_EQ(army()._selectSoldierId, 10202);
    EXPECT_EQ(list.offset(), offset);
    EXPECT_TRUE(shown("_pageListUp"));
    EXPECT_FALSE(shown("_pageListDown"));
}

TEST_F(SoldierScreen, TheAdvanceDialogHoldsTheCurrencyBarUnderItsShade) {
    open(UIType_SoldierUI);
    tap("_advanceButton");
    settle();
    ASSERT_TRUE(shown("_advancedButton"));
    // The bar stands at the top of the window, where the dialog's title plate also is: a touch there is the dialog's.
    for (const char* field : {"_goldField", "_silverField", "_energyField"}) {
        const auto hits = engine::input().widgetsAt(node(field).worldBounds().center());
        ASSERT_FALSE(hits.empty()) << field;
        EXPECT_NE(hits.front(), &node(field)) << field << " lies over the dialog";
    }
}

TEST_F(SoldierScreen, AnOwnedLinePastItsFirstStageWearsTheStageOverItsHead) {
    army().RemoveSoldier(10006);
    army().CreateSoldier(10008).setLevel(5);
    open(UIType_SoldierUI);
    auto& list = node<engine::TableView>("_gridView");
    const auto lines = soldierLines();
    int staged = 0;
    // One index for each end of the list: the first round reads cells 0 to 4, the second 5 to the
    // end, each while scrolled into view.
    for (const size_t index : {size_t(0), size_t(8)}) {
        list.scrollToPercent(index < 5 ? 0 : 100);
        run(0.1);
        for (size_t at = index < 5 ? 0 : 5; at < (index < 5 ? 5 : lines.size()); ++at) {
            const CharacterRow& row = tables()._CharacterDataManager.at(lines[at]);
            const engine::Node& badge = list.cellAt(at)->get("_soldierQuaFrameImage");
            // A line without a soldier in the army is locked and wears no badge, whatever stage
            // its row has.
            const bool owned = army().GetSoldier(lines[at]) != nullptr;
            SCOPED_TRACE(lines[at]);
            EXPECT_EQ(badge.visible(), owned && row.nametype > 0);
            if (!badge.visible()) continue;
            ++staged;
            EXPECT_EQ(list.cellAt(at)->get<engine::Text>("_soldierQuaText").string(), fmt::format("+{}", row.nametype));
            EXPECT_EQ(list.cellAt(at)->get<engine::Text>("_name").string(), row.name) << "the stage is told once";
        }
    }
    // Without this count the test would also pass if no badge were ever shown.
    EXPECT_GT(staged, 0);
}

} // namespace
} // namespace velmora
