/*
 * Runs the equipment screen against the test server and compares what it shows with the client's
 * own item and hero tables. The fixture bares the first hero and fills the bag before logging in,
 * so the tables hold both when a test body starts. Tests then put pieces on by request, open the
 * screen at a tab and work it by taps. Taps take effect over time, so settle or run comes before
 * their outcome is read.
 */
#include "main/Config/TableDataManager.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/UI/Warrior/UIEquip.h"
#include "protocol/messages/Equipment.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

class EquipScreen : public test::ScreenRun {
protected:
    /// The first hero, the lord's head, bare; and in the bag a set of pieces of quality 4 for him.
    EquipScreen() {
        server().command("worn demo 5449 none");
        for (const int piece : {25003, 25012, 25021, 25030, 25039})
            server().command(fmt::format("item demo {} 1", piece));
        logIn();
    }

    /// The first free record of an item.
    static uint32_t freePiece(int32_t itemId) {
        // The key returned tells one copy from another; the item id is shared by all copies of a
        // piece.
        for (const auto& [id, item] : GetItemDataManager()._AllItemTable)
            if (item._ItemTableID == itemId && item.isFree()) return id;
        throw engine::Error("no free {}", itemId);
    }
    static const WuJiangData& firstHero() { return *GetCharacterServerDataManager().GetLeader(sortedHeroes().front()); }
    // The slot holds a record's key, not an item id. The lookup can give null, so assert on it
    // before reading through it.
    static const ItemData* worn(int slot) { return GetItemDataManager().GetItem(firstHero()._Equip[slot]); }

    /// A node of the candidate grid's first row.
    static engine::Node& firstRow(std::string_view name) {
        auto& grid = node<engine::ScrollView>("_equipListView");
        return static_cast<View*>(grid.content().childByTag(0))->bind(name);
    }

    void wear(int32_t itemId) {
        // ASSERT_EQ needs a function that returns void, and its failure leaves only this helper:
        // the test body still goes on.
        ASSERT_EQ(ask<msg::EquipUse>({firstHero()._TableID, int32_t(freePiece(itemId))}).result, 0);
    }
};

TEST_F(EquipScreen, RestsWhereTheTutorialPoints) {
    open(UIType_EquipUI, {.tab = EquipTab});
    EXPECT_FLOAT_EQ(node("_equipButton").worldBounds().origin.x, 708.f);
}

TEST_F(EquipScreen, WearAllPutsTheBestFreePieceIntoEachEmptySlot) {
    server().command("item demo 25001 1"); // a weapon of quality 2
    server().command("item demo 25006 1"); // and one of quality 5
    // Slot 2 is now taken, while slot 1 has three candidates in the bag: 25001, 25003 and 25006,
    // of quality 2, 4 and 5. Wearing all must therefore pick 25006 and leave slot 2 alone.
    wear(25012);
    UIEquip& screen = open(UIType_EquipUI, {.tab = EquipTab});
    tap("_equipAllButton");
    settle();
    ASSERT_NE(worn(1), nullptr);
    EXPECT_EQ(worn(1)->_ItemTableID, 25006);
    EXPECT_EQ(worn(2)->_ItemTableID, 25012) << "a worn piece stays";
    for (int slot = 3; slot <= 5; ++slot)
        EXPECT_NE(worn(slot), nullptr) << slot;
    EXPECT_TRUE(shown("_unloadAllButton"));
    EXPECT_EQ(screen._curSelectWarrriorId, firstHero()._TableID);
}

TEST_F(EquipScreen, TheDetailsGiveEveryFigureOfThePieceAtItsLevelAndZerosForAnEmptySlot) {
    wear(25003);
    open(UIType_EquipUI, {.tab = EquipTab});
    settle();
    // The row is chosen by item and level, so the expected figures follow the level the worn piece
    // has now.
    const EquipRow* stats = tables().equipStats(25003, worn(1)->_ItemEquipLevel);
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(textOf("_equipName"), worn(1)->_PropData->name);
    EXPECT_EQ(textOf("_equipPos"), "武器");
    // A weapon adds no hit points: its figure reads 0 beside the others, as the table gives them.
    EXPECT_EQ(stats->hp, 0);
    EXPECT_EQ(textOf("_equipHP"), "0");
    EXPECT_TRUE(shown("_equipHP"));
    EXPECT_EQ(textOf("_equipLevel"), std::to_string(worn(1)->_ItemEquipLevel));
    EXPECT_EQ(textOf("_equipAttack"), std::to_string(stats->ap));
    EXPECT_EQ(textOf("_equipAttackSpeed"), std::to_string(stats->as));

    tap("_equipBtn7"); // nothing worn there, and no amulet in the bag
    settle();
    EXPECT_EQ(textOf("_equipPos"), "护符");
    EXPECT_EQ(textOf("_equipName"), "");
    for (const auto name : {"_equipHP", "_equipLevel", "_equipStarLevel", "_equipAttack", "_equipAttackSpeed"})
        EXPECT_EQ(textOf(name), "0") << name;
}

TEST_F(EquipScreen, AStrengthenButtonHeldWhileTheScreenClosesStrengthensNoMore) {
    wear(25003);
    open(UIType_EquipUI, {.tab = StrengthenTab});
    engine::input().touchDown(node("_strengButton").worldBounds().center());
    run(1.2);
    const int held = worn(1)->_ItemEquipLevel;
    // A new piece is at level 1, so a single step would only reach 2.
    EXPECT_GT(held, 2) << "the hold repeats";
    CloseUI(UIType_EquipUI, Closing::AtOnce);
    settle();
    run(2);
    // The two seconds since closing outlast the 1.2 that raised the level before, so a repeat
    // still running would show here.
    EXPECT_EQ(worn(1)->_ItemEquipLevel, held);
    engine::input().touchUp({0, 0});
}

TEST_F(EquipScreen, APieceAtTheLordsLevelIsNotStrengthened) {
    wear(25003);
    // The lord now stands at level 1, the same as the new piece, which is the limit itself and not
    // a step past it.
    server().command("set demo level 1");
    settle();
    open(UIType_EquipUI, {.tab = StrengthenTab});
    tap("_strengButton");
    run(0.3);
    EXPECT_TRUE(shows(tables().GetTipDataManager("UI_zb_03")));
    settle();
    EXPECT_EQ(worn(1)->_ItemEquipLevel, 1);
}

TEST_F(EquipScreen, TheSelectionStaysInTheListWhenSeveralHeroesLeave) {
    UIEquip& screen = open(UIType_EquipUI, {.tab = EquipTab});
    const auto heroes = sortedHeroes();
    // Positions count from 1, so this selects the last hero.
    screen.changeWarriorIndex(int(heroes.size()));
    for (size_t last = heroes.size() - 2; last < heroes.size(); ++last)
        GetCharacterServerDataManager().RemoveLeader(heroes[last]);
    // The old position now lies past the end. With 8 heroes at first, 6 remain: position 8 falls
    // back to 6, which is heroes[5] in the order copied before the removal.
    screen.changeWarriorIndex(int(heroes.size()));
    EXPECT_EQ(screen._curSelectWarrriorIndex, int(heroes.size()) - 2);
    EXPECT_EQ(screen._curSelectWarrriorId, heroes[heroes.size() - 3]);
}

TEST_F(EquipScreen, RecastMaterialsAreMarkedUpToTheNumberNeeded) {
    // Together with the fixture's copy this makes three; one is worn, which leaves two to choose
    // from as material.
    server().command("item demo 25003 2");
    wear(25003);
    UIEquip& screen = open(UIType_EquipUI, {.tab = RecastTab});
    run(0.2);
    EXPECT_EQ(screen.recastPanel()._selectMaterialCount, 1) << "the first is marked by itself";
    tap(firstRow("_button2"));
    run(0.2);
    EXPECT_TRUE(shows("材料选择已满"));
    EXPECT_EQ(screen.recastPanel()._selectMaterialCount, 1);
    // The first tap takes the mark off and makes room for the second, so the count goes from 1 to
    // 0 and back to 1. The count alone can't tell which piece is marked, hence the two checks
    // below.
    tap(firstRow("_button1"));
    tap(firstRow("_button2"));
    run(0.2);
    EXPECT_EQ(screen.recastPanel()._selectMaterialCount, 1);
    EXPECT_TRUE(firstRow("_select2").visible());
    EXPECT_FALSE(firstRow("_select1").visible());
}

} // namespace
} // namespace velmora
