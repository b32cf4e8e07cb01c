/*
 * Builds small armies and inventories and checks what the army and item models answer about them.
 * Table rows come first through defineUnit and defineItem, then the owned heroes and items that
 * refer to them, then the queries.
 */
#include "tests/support/ModelFixture.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ArmyAndItems = test::ModelFixture;

TEST_F(ArmyAndItems, TheBestHeroGoesByQualityAndThenByLevel) {
    EXPECT_EQ(army().GetLeaderId(), std::nullopt);
    defineUnit(1, 3);
    defineUnit(2, 5);
    defineUnit(3, 5);
    army().CreateLeader(1).setLevel(90);
    army().CreateLeader(2).setLevel(4);
    army().CreateLeader(3).setLevel(5);

    // Quality outranks level, so level 90 does not help hero 1. Between the two of quality 5,
    // level 5 beats level 4.
    EXPECT_EQ(army().GetLeaderId(), 3);
    EXPECT_THAT(army()._LeaderIDList, ElementsAre(3, 2, 1));
}

TEST_F(ArmyAndItems, OnlyAFightingHeroAsksForFreeEquipment) {
    defineUnit(1);
    // Items point at their rows, so the table is complete before the first is owned.
    constexpr int Subtypes[] = {ItemSubtype::Weapon, ItemSubtype::Helmet, ItemSubtype::Shoes, ItemSubtype::Ring};
    for (const int subtype : Subtypes)
        defineItem(100 + subtype, subtype);
    // Only the helmet is worn already; the other three are free.
    for (const int subtype : Subtypes)
        own(uint32_t(subtype), 100 + subtype)._ItemUsed = subtype == ItemSubtype::Helmet;
    WuJiangData& hero = army().CreateLeader(1);
    // A filled slot asks for nothing, which leaves 1 and 8 of the three free items.
    hero._Equip[5] = 77;
    EXPECT_FALSE(army().CheckWarriorEquip());

    hero._CurrentState = 1;
    EXPECT_THAT(army().GetWarriorEquipPos(1), ElementsAre(1, 8));

    hero._CurrentState = 0;
    // A place in a formation makes the hero count as fighting even with _CurrentState at 0.
    army().GetZhenXingData(3)[1] = {1, 10001, 1, 1};
    EXPECT_TRUE(army().CheckWarriorEquip());
    EXPECT_THAT(army().GetWarriorEquipPos(2), IsEmpty());
}

TEST_F(ArmyAndItems, BackupsBringBackWhatWasChangedSince) {
    defineUnit(1);
    army().CreateLeader(1);
    army().GetZhenXingData(2)[1] = {1, 10001, 6, 9};
    army().BackUpZhenXingData();

    army().DeleteZhenXingData(2, 1);
    army().RestoreZhenXingData();
    EXPECT_EQ(*army().GetZhenXingData(2, 1), (ZhenXingData{1, 10001, 6, 9}));

    // init has to drop the backup too, or restoring would bring back the old formation.
    army().init();
    army().RestoreZhenXingData();
    EXPECT_EQ(army().GetLeaderCount() + army().GetCurrentZhenXingWuJiangCount(2), 0);
}

TEST_F(ArmyAndItems, ItemQueriesTellWornFromFree) {
    defineItem(500, ItemSubtype::Weapon);
    own(1, 500)._ItemEquipLevel = 9;
    own(2, 500)._ItemUsed = 1;
    own(3, 500, 4)._ItemEquipLevel = 2;
    own(4, 500);
    own(5, 501);
    const ItemDataManager& items = GetItemDataManager();

    // Counts the pieces of every stack, worn or not: 1 + 1 + 4 + 1. GetEquipCount instead takes
    // the three stacks not in use.
    EXPECT_EQ(items.GetItemCount(500), 7);
    EXPECT_EQ(items.GetEquipCount(500), 3);
    EXPECT_EQ(items.GetEquipByPos(ItemSubtype::Weapon), 3);
    // The lower equip level comes first: 2 for item 3, then 9 for item 1. The worn item 2 is left
    // out.
    EXPECT_THAT(items.GetEquipListByLevel(4, 500), ElementsAre(3, 1));
    EXPECT_EQ(items.GetItemGuid(501), 5u);
    EXPECT_EQ(items.GetItemGuid(502), std::nullopt);
}

} // namespace
} // namespace velmora
