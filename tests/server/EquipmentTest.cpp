/*
 * Exercises what the demo lord can do with his items and copper: wearing, strengthening,
 * recasting, opening, merging and selling, then runes, technologies and the forge. Each test sends
 * requests through a logged-in visitor, reads the lord's state from the world inside a
 * transaction, and compares both with the installed tables. Console commands set his level, copper
 * and stock beforehand, and moving the clock lets timed things end. The fixtures share one base,
 * and its visitor shows the frames since the last request, so pushes have to be read before the
 * next one is sent.
 */
#include "protocol/messages/Equipment.h"
#include "engine/base/FileIo.h"
#include "engine/base/Lookup.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Items.h"
#include "protocol/messages/Player.h"
#include "protocol/messages/Rewards.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"
#include "tests/support/TempFolder.h"

namespace velmora::server {
namespace {

using namespace PacketState;

// Two heroes the demo lord owns; the second serves to try for what the first wears, or to wear a
// recast's material.
constexpr int32_t Hero = 5444, OtherHero = 5447;

/// The demo lord, and a look at his state on the server.
class EquipmentRun : public test::ServerRun {
protected:
    // Builds a fresh Lord inside a transaction for each reading, so the answer reflects the state
    // at that moment. The result is default-constructed first and filled by the callback, so
    // Result needs a default constructor. Callers name the type themselves, because it cannot be
    // deduced from a lambda through std::function.
    template <class Result>
    Result read(const std::function<Result(Lord&)>& reading) {
        Result result{};
        world().transact([&] {
            Lord lord({world(), lordId});
            result = reading(lord);
        });
        return result;
    }
    void command(const std::string& line) { world().runCommand(line); }
    // Moving the time alone ends nothing for the tests; the update that follows lets the world act
    // on what has become due.
    void later(int32_t seconds) {
        surroundings.time += seconds;
        world().update();
    }
    int32_t value(PlayerValueType type) {
        return read<int32_t>([&](Lord& lord) { return lord.value(type); });
    }
    int64_t count(int32_t itemId) {
        return read<int64_t>([&](Lord& lord) { return lord.count(itemId); });
    }
    // A record that is gone comes back as a default Item instead of failing. The checks on
    // consumed and sold pieces rely on this when they expect a count of 0.
    Item item(uint32_t serverId) {
        return read<Item>([&](Lord& lord) {
            const auto* found = engine::findIn(lord.state().items, serverId);
            return found ? *found : Item{};
        });
    }
    // Any unit can be read this way; the research tests use it for a granted soldier.
    Unit hero(int32_t armyId) {
        return read<Unit>([&](Lord& lord) { return lord.unit(armyId); });
    }
    /// Grants pieces of an item and gives the server ids of the new records.
    std::vector<int32_t> give(int32_t itemId, int count = 1) {
        // Records made by the command get ids above this one, which is how they are told apart
        // from older ones.
        const uint32_t before = read<uint32_t>([](Lord& lord) { return lord.state().lastItemId; });
        command(fmt::format("item demo {} {}", itemId, count));
        return read<std::vector<int32_t>>([&](Lord& lord) {
            std::vector<int32_t> ids;
            // Pieces that join an existing stack make no new id, so unworn records of the same
            // item are taken as well. The list can therefore hold pieces the lord had before, and
            // with a count of 0 it simply finds his stack.
            for (const auto& [serverId, item] : lord.state().items)
                if (serverId > before || (item.tableId == itemId && !item.used)) ids.push_back(int32_t(serverId));
            // With the ids in rising order, back() is the record made last, which is what most
            // callers take.
            std::ranges::sort(ids);
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
            return ids;
        });
    }
    /// The ids of the frames since the last request, the reply last.
    std::vector<int32_t> frameIds() {
        std::vector<int32_t> ids;
        for (const auto& frame : visitor.frames())
            ids.push_back(frame.id);
        return ids;
    }

    // Returns the first match in table order, as a reference into the installed tables. It throws
    // when nothing matches, so a test stops with a clear message and callers need no null check.
    static const PropRow& firstItem(const std::function<bool(const PropRow&)>& wanted) {
        for (const PropRow& row : installedTables()._PropDataManager)
            if (wanted(row)) return row;
        throw engine::Error("the item table has no such item");
    }

    // Members are initialised in the order they are declared, so the visitor has to stand before
    // lordId, which asks him for his uid.
    test::Visitor visitor = logIn();
    /// Kept apart from the visitor, whom a test may hang up.
    const int32_t lordId = visitor.uid();
};

int subtypeOf(int32_t itemId) {
    return installedTables()._PropDataManager.at(itemId).subtype;
}

struct Wearing : EquipmentRun {};

TEST_F(Wearing, APieceGoesIntoItsSlotAndPushesOutWhatWasThere) {
    const PropRow& kind = firstItem([](const PropRow& row) { return row.subtype == ItemSubtype::Helmet; });
    // Older unworn helmets of this kind would turn up in the list from give(), and the check for
    // exactly two pieces would fail.
    if (const int64_t spare = count(kind.id)) command(fmt::format("item demo {} -{}", kind.id, spare));
    const auto pieces = give(kind.id, 2);
    ASSERT_EQ(pieces.size(), 2u);
    // Slots are counted from the weapon's subtype, so a weapon goes to slot 0 and the others
    // follow by their distance from it.
    const size_t slot = size_t(ItemSubtype::Helmet - ItemSubtype::Weapon);

    EXPECT_EQ(visitor.ask<msg::EquipUse>({Hero, pieces[0]}).result, Success);
    EXPECT_EQ(hero(Hero).equipment[slot], uint32_t(pieces[0]));
    EXPECT_EQ(item(pieces[0]).used, 1);
    const auto ids = frameIds();
    EXPECT_EQ(ids.back(), msg::EquipUse::id);
    EXPECT_NE(std::ranges::find(ids, PacketDefine_SoldierValueNotify), ids.end()) << "the push precedes the reply";

    // The slot is taken, yet the request succeeds: the new piece replaces the old one, which loses
    // its used mark.
    EXPECT_EQ(visitor.ask<msg::EquipUse>({Hero, pieces[1]}).result, Success);
    EXPECT_EQ(hero(Hero).equipment[slot], uint32_t(pieces[1]));
    EXPECT_EQ(item(pieces[0]).used, 0) << "back in the bag";

    EXPECT_EQ(visitor.ask<msg::EquipUse>({OtherHero, pieces[1]}).result, GX_EFAIL) << "another hero's piece";
    // The same request works as a switch: for a piece this hero already wears it takes the piece
    // off and leaves 0 in the slot.
    EXPECT_EQ(visitor.ask<msg::EquipUse>({Hero, pieces[1]}).result, Success) << "his own comes off";
    EXPECT_EQ(hero(Hero).equipment[slot], 0u);
    EXPECT_EQ(item(pieces[1]).used, 0);
}

// The results differ by cause: GX_ENOTEXIST for a piece or hero the lord does not have, GX_EPARAM
// for a unit or item of the wrong sort.
TEST_F(Wearing, RefusesWhatIsNotHisOrNoEquipment) {
    const auto piece = give(firstItem([](const PropRow& row) { return row.subtype == ItemSubtype::Ring; }).id);
    const auto gift = give(firstItem([](const PropRow& row) { return row.isOpenable(); }).id);
    EXPECT_EQ(visitor.ask<msg::EquipUse>({Hero, 999'999}).result, GX_ENOTEXIST);
    EXPECT_EQ(visitor.ask<msg::EquipUse>({5589, piece.back()}).result, GX_ENOTEXIST) << "a hero he lacks";
    EXPECT_EQ(visitor.ask<msg::EquipUse>({10156, piece.back()}).result, GX_EPARAM) << "a soldier";
    EXPECT_EQ(visitor.ask<msg::EquipUse>({Hero, gift.back()}).result, GX_EPARAM);
    EXPECT_EQ(visitor.ask<msg::FullEquip>({Hero, std::vector<int32_t>(9, piece.back())}).result, GX_EPARAM);
}

TEST_F(Wearing, FullEquipWearsEachPiece) {
    std::vector<int32_t> pieces;
    // Three different subtypes go to three different slots, so no piece pushes out another within
    // the request.
    for (const int subtype : {ItemSubtype::Weapon, ItemSubtype::Shoes, ItemSubtype::Amulet})
        pieces.push_back(give(firstItem([&](const PropRow& row) { return row.subtype == subtype; }).id).back());
    EXPECT_EQ(visitor.ask<msg::FullEquip>({Hero, pieces}).result, Success);
    for (const int32_t piece : pieces)
        EXPECT_EQ(hero(Hero).equipment[size_t(subtypeOf(item(piece).tableId) - ItemSubtype::Weapon)], uint32_t(piece));

    const int32_t ring = give(firstItem([](const PropRow& row) { return row.subtype == ItemSubtype::Ring; }).id).back();
    // The valid ring stands first and the unknown id second, so the refusal comes from a request
    // that is partly good.
    EXPECT_EQ(visitor.ask<msg::FullEquip>({Hero, {ring, 999'999}}).result, GX_ENOTEXIST);
    EXPECT_EQ(item(ring).used, 0) << "a refusal undoes every piece";
}

struct Strengthening : EquipmentRun {
    // Strengthening takes worn pieces only, so this grants one and puts it on the hero. The check
    // is an EXPECT because a GoogleTest ASSERT can only be used in a function returning void.
    int32_t worn(int subtype) {
        const int32_t piece = give(firstItem([&](const PropRow& row) { return row.subtype == subtype; }).id).back();
        EXPECT_EQ(visitor.ask<msg::EquipUse>({Hero, piece}).result, Success);
        return piece;
    }
    // The copper for raising a piece from the given level to the next, so going from 1 to 4 sums
    // the costs at 1, 2 and 3.
    static int costAt(int subtype, int level) { return installedTables().equipCost(subtype, level)->cost; }
};

TEST_F(Strengthening, ChargesEachLevelUpToTheLordsLevel) {
    const int32_t piece = worn(ItemSubtype::Weapon);
    const int32_t copper = value(G_VALUE_COIN);
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({piece, 3}).result, Success);
    EXPECT_EQ(item(piece).level, 4);
    EXPECT_EQ(value(G_VALUE_COIN), copper - costAt(ItemSubtype::Weapon, 1) - costAt(ItemSubtype::Weapon, 2) -
                                       costAt(ItemSubtype::Weapon, 3));
    // The counter rises by the levels gained, three here, and not by the number of requests.
    EXPECT_EQ(value(G_VALUE_VIT_EQUIP), 3);
    const auto ids = frameIds();
    EXPECT_NE(std::ranges::find(ids, PacketDefine_ItemNotify), ids.end());
    EXPECT_EQ(ids.back(), msg::WarriorStreng::id);

    // With the lord at 5 and the piece at 4, one more level is allowed and two are not. The
    // refused request must not keep the first of its two levels.
    command("set demo level 5");
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({piece, 2}).result, GX_EFAIL) << "the second would reach level 6";
    EXPECT_EQ(item(piece).level, 4);
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({piece, 1}).result, Success);
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({piece, 1}).result, GX_EFAIL) << "at the lord's level";

    command("set demo copper 0");
    // The level goes back up so that the missing copper is the only reason left for the refusal.
    command("set demo level 28");
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({piece, 1}).result, GX_EFAIL) << "he cannot pay";
    // The lord still has no copper, yet the answer is GX_EPARAM and not GX_EFAIL: the count is
    // judged before the price.
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({piece, 0}).result, GX_EPARAM);
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({piece, 101}).result, GX_EPARAM);
}

TEST_F(Strengthening, OnlyWornPiecesAndTheBatchChargesTheSum) {
    const int32_t loose =
        give(firstItem([](const PropRow& row) { return row.subtype == ItemSubtype::Cape; }).id).back();
    // The cape lies in the bag, and a piece has to be worn before it can be strengthened.
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({loose, 1}).result, GX_EFAIL);

    const int32_t weapon = worn(ItemSubtype::Weapon), helmet = worn(ItemSubtype::Helmet);
    const int32_t copper = value(G_VALUE_COIN);
    // The batch raises each listed piece by one level, and the copper taken is the sum of both
    // costs at level 1.
    EXPECT_EQ(visitor.ask<msg::EquipBatchUp>({{weapon, helmet}}).result, Success);
    EXPECT_EQ(item(weapon).level, 2);
    EXPECT_EQ(item(helmet).level, 2);
    EXPECT_EQ(value(G_VALUE_COIN), copper - costAt(ItemSubtype::Weapon, 1) - costAt(ItemSubtype::Helmet, 1));
    EXPECT_EQ(visitor.ask<msg::EquipBatchUp>({{weapon, weapon}}).result, GX_EPARAM) << "repeated";
    // The weapon alone would pass; the loose cape after it makes the whole batch fail, and the
    // weapon must stay at level 2.
    EXPECT_EQ(visitor.ask<msg::EquipBatchUp>({{weapon, loose}}).result, GX_EFAIL);
    EXPECT_EQ(item(weapon).level, 2) << "undone with the refusal";
}

struct Recasting : EquipmentRun {
    /// A rare piece whose recast's material and target are in the tables.
    static const RecastRow& recipe() {
        // Rows are skipped when their piece, target or material is missing from the item table,
        // when the quality is below 4, or when no material is asked for. The piece pointer can be
        // null, so it is tested before it is used. A costnumber above 0 also lets the tests call
        // back() on the material list.
        for (const RecastRow& row : installedTables()._RecastDataManager) {
            const PropRow* piece = installedTables()._PropDataManager.find(row.itemid);
            if (piece && piece->isEquipment() && piece->quality >= 4 && row.costnumber > 0 &&
                installedTables()._PropDataManager.contains(row.recasttarget) &&
                installedTables()._PropDataManager.contains(row.recastcost))
                return row;
        }
        throw engine::Error("no recast");
    }
};

TEST_F(Recasting, KeepsTheServerIdAndLevelAndTakesTheTarget) {
    const RecastRow& recast = recipe();
    const int32_t piece = give(recast.itemid).back();
    ASSERT_EQ(visitor.ask<msg::EquipUse>({Hero, piece}).result, Success);
    ASSERT_EQ(visitor.ask<msg::WarriorStreng>({piece, 2}).result, Success);
    // One more than the recipe needs: the spare serves for the request with too many, and later
    // shows that unlisted pieces are left alone.
    auto materials = give(recast.recastcost, recast.costnumber + 1);
    std::erase(materials, piece);
    ASSERT_GE(std::ssize(materials), recast.costnumber + 1);
    const std::vector<int32_t> used(materials.begin(), materials.begin() + recast.costnumber);
    const int32_t copper = value(G_VALUE_COIN);

    // The number of materials stays right in this list and the next, so only the wrong entry can
    // be the cause of the refusal.
    auto withSelf = used;
    withSelf.back() = piece;
    EXPECT_EQ(visitor.ask<msg::WarriorRecast>({piece, withSelf}).result, GX_EPARAM) << "itself";
    auto repeated = used;
    // A recipe with a single material has nothing to repeat, so the case is left out then.
    if (repeated.size() > 1) {
        repeated.back() = repeated.front();
        EXPECT_EQ(visitor.ask<msg::WarriorRecast>({piece, repeated}).result, GX_EPARAM) << "repeated";
    }
    EXPECT_EQ(visitor.ask<msg::WarriorRecast>({piece, materials}).result, GX_EPARAM) << "one too many";
    EXPECT_EQ(visitor.ask<msg::WarriorRecast>({piece, used}).result, Success);

    EXPECT_EQ(item(piece).tableId, recast.recasttarget);
    // The piece began at level 1 and gained two by strengthening; the recast changes its table id
    // and keeps level 3.
    EXPECT_EQ(item(piece).level, 3);
    // The hero's slot still holds the same server id, so wearing the piece goes on through the
    // recast.
    EXPECT_EQ(hero(Hero).equipment[size_t(subtypeOf(recast.itemid) - ItemSubtype::Weapon)], uint32_t(piece));
    for (const int32_t material : used)
        EXPECT_EQ(item(material).count, 0);
    EXPECT_EQ(item(materials.back()).count, 1);
    EXPECT_EQ(value(G_VALUE_COIN), copper - recast.moneycost);
    EXPECT_EQ(value(G_VALUE_VIT_RECAST), 1);
    // The slot's id has not changed but the item behind it has, so the hero's values must be
    // pushed once more.
    const auto slotPushes = visitor.pushes<msg::SoldierValueNotify>();
    ASSERT_FALSE(slotPushes.empty()) << "the hero's slot is pushed again";
    EXPECT_EQ(slotPushes.back().armyId, Hero);
}

TEST_F(Recasting, RefusesWornMaterialsAndCommonPieces) {
    const RecastRow& recast = recipe();
    const int32_t piece = give(recast.itemid).back();
    auto materials = give(recast.recastcost, recast.costnumber);
    // This piece is not worn, so if the recipe uses up its own kind, give() lists it among the
    // materials and it has to come out.
    std::erase(materials, piece);
    // Cuts the list to the exact number, so that a surplus cannot be what the request is refused
    // for.
    materials.resize(size_t(recast.costnumber));
    ASSERT_EQ(visitor.ask<msg::EquipUse>({OtherHero, materials.front()}).result, Success);
    EXPECT_EQ(visitor.ask<msg::WarriorRecast>({piece, materials}).result, GX_EPARAM) << "a worn material";

    // A quality below 4 is just what recipe() passes over.
    const PropRow& common = firstItem([](const PropRow& row) { return row.isEquipment() && row.quality < 4; });
    EXPECT_EQ(visitor.ask<msg::WarriorRecast>({give(common.id).back(), {}}).result, GX_EPARAM);
}

struct Bag : EquipmentRun {};

TEST_F(Bag, AGiftOpensAsOftenAsAskedWithTheRewardPush) {
    // The gift must be open to a lord of level 28 and must contain something, or there would be no
    // reward to count.
    const PropRow& gift = firstItem([](const PropRow& row) {
        return row.isOpenable() && row.lv <= 28 && !installedTables().rewardItems(row.linkedId()).empty();
    });
    const int32_t stack = give(gift.id, 5).back();
    EXPECT_EQ(visitor.ask<msg::UseItem>({stack, 6}).result, GX_EPARAM) << "beyond the stack";
    EXPECT_EQ(visitor.ask<msg::UseItem>({stack, 0}).result, GX_EPARAM);
    EXPECT_EQ(visitor.ask<msg::UseItem>({stack, 3}).result, Success);
    EXPECT_EQ(item(stack).count, 2);
    const auto rewards = visitor.pushes<msg::RewardPresendNotify>();
    ASSERT_EQ(rewards.size(), 1u);
    const auto contents = installedTables().rewardItems(gift.linkedId());
    int32_t granted = 0;
    // Sums are compared, not single entries, so it does not matter how the push groups the pieces.
    // A content of 2 opened three times counts as 6 on both sides.
    for (const auto& entry : rewards[0].items)
        granted += entry.count;
    int32_t expected = 0;
    for (const ItemAmount amount : contents)
        expected += 3 * amount.count;
    EXPECT_EQ(granted, expected);
    EXPECT_EQ(frameIds().back(), msg::UseItem::id);

    // The lord is put one level below what the item asks: for an item of level 30 he gets 29.
    // Taking only rows above level 1 keeps his level at 1 or more.
    const PropRow* late = nullptr;
    for (const PropRow& row : installedTables()._PropDataManager)
        if (row.isOpenable() && row.lv > 1) late = &row;
    ASSERT_NE(late, nullptr);
    const int32_t locked = give(late->id).back();
    command(fmt::format("set demo level {}", late->lv - 1));
    EXPECT_EQ(visitor.ask<msg::UseItem>({locked, 1}).result, GX_EFAIL) << "below its level";
}

TEST_F(Bag, TenSoulsOverAnyStacksMakeTheirHeroOnce) {
    // The soul's hero must exist in the character table and must not be one of the eight listed,
    // because a hero the lord owns would give GX_EDUP.
    const PropRow& soul = firstItem([](const PropRow& row) {
        return row.isHeroSoul() && installedTables()._CharacterDataManager.contains(row.linkedId()) &&
               !std::set{5444, 5447, 5449, 5455, 5515, 5642, 5487, 5563}.contains(row.linkedId());
    });
    const int32_t stack = give(soul.id, 9).back();
    EXPECT_EQ(visitor.ask<msg::UseItem>({stack, 10}).result, GX_EFAIL) << "nine";
    command(fmt::format("set demo vip 0"));
    // With eight heroes already there, a limit of 8 or less leaves no room and the request gives
    // GX_EMORE. The tenth soul is granted first, so a shortage of souls cannot be the cause. The
    // last VIP row then makes room.
    const int heromax = installedTables()._VipDataManager.at(0).heromax;
    give(soul.id, 1);
    if (heromax <= 8) {
        EXPECT_EQ(visitor.ask<msg::UseItem>({stack, 10}).result, GX_EMORE);
        command(fmt::format("set demo vip {}", installedTables()._VipDataManager.size() - 1));
    }
    EXPECT_EQ(visitor.ask<msg::UseItem>({stack, 10}).result, Success);
    EXPECT_EQ(count(soul.id), 0);
    EXPECT_TRUE(read<bool>([&](Lord& lord) { return lord.owns(soul.linkedId()); }));
    give(soul.id, 10);
    // The first stack was used up, so its id may no longer serve. Granting 0 pieces adds nothing
    // and only looks up the id of the new stack.
    EXPECT_EQ(visitor.ask<msg::UseItem>({give(soul.id, 0).back(), 10}).result, GX_EDUP);
}

TEST_F(Bag, TenFragmentsMakeTheirPieceAndAFreePieceSells) {
    // The linked id may lead to no item at all, so the pointer is tested before the piece is asked
    // whether it is equipment.
    const PropRow& fragment = firstItem([](const PropRow& row) {
        const PropRow* piece = installedTables()._PropDataManager.find(row.linkedId());
        return row.isFragment() && piece && piece->isEquipment();
    });
    // Twelve fragments allow one merge of ten and leave two, too few for a second.
    const int32_t stack = give(fragment.id, 12).back();
    const int64_t pieces = count(fragment.linkedId());
    EXPECT_EQ(visitor.ask<msg::EquipItemMerge>({stack, 9}).result, GX_EPARAM);
    EXPECT_EQ(visitor.ask<msg::EquipItemMerge>({stack, 10}).result, Success);
    EXPECT_EQ(count(fragment.id), 2);
    EXPECT_EQ(count(fragment.linkedId()), pieces + 1);
    EXPECT_TRUE(visitor.pushes<msg::RewardPresendNotify>().empty());
    EXPECT_EQ(visitor.ask<msg::EquipItemMerge>({stack, 10}).result, GX_EFAIL) << "two left";

    const PropRow& ware = firstItem([](const PropRow& row) { return row.isEquipment() && row.sell > 0; });
    const int32_t piece = give(ware.id).back();
    EXPECT_EQ(visitor.ask<msg::EquipUse>({Hero, piece}).result, Success);
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({piece, 2}).result, Success);
    EXPECT_EQ(visitor.ask<msg::SellItem>({piece}).result, GX_EFAIL) << "worn";
    // Sent a second time for the same hero, this takes the piece off, which selling requires.
    EXPECT_EQ(visitor.ask<msg::EquipUse>({Hero, piece}).result, Success);
    const int32_t copper = value(G_VALUE_COIN);
    EXPECT_EQ(visitor.ask<msg::SellItem>({piece}).result, Success);
    // A strengthened piece brings more than its plain price: after two upgrades the price at index
    // 2 of its subtype's costs is added to the item's own.
    EXPECT_EQ(value(G_VALUE_COIN),
              copper + ware.sell + installedTables()._EquipCostDataManager.at(ware.subtype).at(2).price);
    EXPECT_EQ(item(piece).count, 0);
    // The record went with the sale, so its id is unknown now. The fragment stack still exists,
    // which is why it gets GX_EPARAM instead.
    EXPECT_EQ(visitor.ask<msg::SellItem>({piece}).result, GX_ENOTEXIST);
    EXPECT_EQ(visitor.ask<msg::SellItem>({stack}).result, GX_EPARAM) << "fragments are not sold";
}

struct WarFlag : EquipmentRun {
    // Finds a rune by soldier type, effect and level, the level being held in id2. Only runes with
    // a row in the rune cost table are taken, since the merge test reads its price there.
    static const PropRow& rune(int soldierType, int effect, int level = 1) {
        return firstItem([&](const PropRow& row) {
            return row.isRune() && row.runeSoldierType() == soldierType && row.runeEffect() == effect &&
                   row.id2 == level && installedTables()._runeCostConfig.contains(row.id);
        });
    }
    std::array<int32_t, RuneSlotCount> slots() {
        return read<std::array<int32_t, RuneSlotCount>>([](Lord& lord) { return lord.state().runes; });
    }
};

TEST_F(WarFlag, SlotsTakeOneRuneOfAStackUnderTheirRules) {
    const PropRow &guard = rune(1, 4), &life = rune(2, 1);
    const int32_t guards = give(guard.id, 2).back(), lives = give(life.id, 3).back();
    // The same request succeeds below once the lord is level 30, so at this point his level is
    // what stands in the way.
    EXPECT_EQ(visitor.ask<msg::ZhanqiMountRune>({0, guards}).result, GX_EFAIL) << "level 28";
    command("set demo level 30");
    EXPECT_EQ(visitor.ask<msg::ZhanqiMountRune>({1, guards}).result, GX_EPARAM) << "damage reduction in slot 1";
    EXPECT_EQ(visitor.ask<msg::ZhanqiMountRune>({0, lives}).result, GX_EPARAM) << "hit points in slot 0";
    EXPECT_EQ(visitor.ask<msg::ZhanqiMountRune>({0, guards}).result, Success);
    EXPECT_EQ(visitor.ask<msg::ZhanqiMountRune>({1, lives}).result, Success);
    const auto pushes = visitor.pushes<msg::ZhanqiRuneNotify>();
    // Two runes were mounted, but only the push of the second request is seen, as the visitor's
    // frames start over with each request.
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(frameIds().back(), msg::ZhanqiMountRune::id);
    EXPECT_EQ(slots()[0], guard.id);
    EXPECT_EQ(slots()[1], life.id);
    // Mounting takes one rune out of the stack, and a mounted rune no longer counts as in the bag.
    // The stack keeps its id, so it can be named again below.
    EXPECT_EQ(count(life.id), 2) << "one of three is in use";
    EXPECT_EQ(visitor.ask<msg::ZhanqiMountRune>({1, lives}).result, GX_EDUP) << "a filled slot";
    // Slot 2 is empty, so the refusal comes from the rune in slot 1.
    EXPECT_EQ(visitor.ask<msg::ZhanqiMountRune>({2, lives}).result, GX_EDUP) << "the same type and attribute";
    // A rune's linked id leads to its next level, which still has the same soldier type and
    // effect.
    const PropRow* higher = installedTables()._PropDataManager.find(life.linkedId());
    ASSERT_NE(higher, nullptr);
    EXPECT_EQ(visitor.ask<msg::ZhanqiMountRune>({2, give(higher->id).back()}).result, GX_EDUP) << "of another level";

    EXPECT_EQ(visitor.ask<msg::ZhanqiUnMountRune>({1}).result, Success);
    EXPECT_EQ(slots()[1], 0);
    EXPECT_EQ(count(life.id), 3) << "back on its stack";
    // The slot was emptied a moment ago, so there is nothing to take off.
    EXPECT_EQ(visitor.ask<msg::ZhanqiUnMountRune>({1}).result, GX_ENOTEXIST);
}

TEST_F(WarFlag, AMergeMakesAThirdOfWhatItTakesAndKeepsTheRest) {
    command("set demo level 30");
    const PropRow& life = rune(3, 2);
    const int32_t stack = give(life.id, 8).back();
    const int moneycost = installedTables()._runeCostConfig.at(life.id).moneycost;
    EXPECT_EQ(visitor.ask<msg::ZhanqiMergeRune>({stack, 9}).result, GX_EPARAM) << "beyond the stack";
    EXPECT_EQ(visitor.ask<msg::ZhanqiMergeRune>({stack, 2}).result, GX_EPARAM);
    const int32_t copper = value(G_VALUE_COIN);
    // Three runes make one of the next level: 7 / 3 gives 2, which takes 6 and returns the odd
    // one. Of the 8 in the stack 2 remain, and the price is charged for each rune made.
    EXPECT_EQ(visitor.ask<msg::ZhanqiMergeRune>({stack, 7}).result, Success);
    EXPECT_EQ(count(life.id), 2);
    EXPECT_EQ(count(life.linkedId()), 2);
    EXPECT_EQ(value(G_VALUE_COIN), copper - 2 * moneycost);

    // A linked id of 0 marks a rune with no next level, so even three of them cannot be merged.
    const PropRow* top = nullptr;
    for (const PropRow& row : installedTables()._PropDataManager)
        if (row.isRune() && row.linkedId() == 0) top = &row;
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(visitor.ask<msg::ZhanqiMergeRune>({give(top->id, 3).back(), 3}).result, GX_EFAIL) << "the last level";
}

struct Research : EquipmentRun {
    // Clears the lord's technologies, so that the first level is the next one open for each. The
    // base is built by then, so the world is ready for the command.
    Research() { command("research demo none"); }
    /// The first level of a technology, which the lord has not begun.
    static const TechnologyRow& firstLevel(int valtype) { return *installedTables().technologyLevels(valtype).at(0); }
    // Gives the id of the technology row reached, not a level number, and 0 where nothing is
    // finished yet.
    int reached(int valtype) {
        return read<int>([&](Lord& lord) {
            const auto* row = engine::findIn(lord.state().technologyRows, valtype);
            return row ? *row : 0;
        });
    }
};

TEST_F(Research, RunsForItsTimeAndEndsByTheClock) {
    const TechnologyRow& row = firstLevel(TechValType::ShieldHeroHp);
    ASSERT_GT(row.time, 0);
    const auto second = installedTables().technologyLevels(TechValType::ShieldHeroHp).at(1);
    EXPECT_EQ(visitor.ask<msg::TechResearch>({second->id}).result, GX_EPARAM) << "not the next level";
    const int32_t copper = value(G_VALUE_COIN);
    EXPECT_EQ(visitor.ask<msg::TechResearch>({row.id}).result, Success);
    EXPECT_EQ(value(G_VALUE_COIN), copper - row.silver);
    const auto started = visitor.pushes<msg::TechNotify>();
    ASSERT_EQ(started.size(), 1u);
    // A running research is pushed with its row id and its full time, while the lord's own state
    // shows no level until it ends.
    EXPECT_EQ(started[0].entries.at(0).research, row.id);
    EXPECT_EQ(started[0].entries.at(0).secondsLeft, row.time);
    EXPECT_EQ(reached(row.valtype), 0);

    // Another runs at once, and ends while the lord is away.
    const TechnologyRow& other = firstLevel(TechValType::BowHeroHp);
    EXPECT_EQ(visitor.ask<msg::TechResearch>({other.id}).result, Success);
    visitor.close();
    // Half the time passes with nobody logged in, so the login must show the first research still
    // running with some seconds left.
    later(row.time / 2);
    test::Visitor back = logIn();
    const auto atLogin = back.pushes<msg::TechNotify>();
    ASSERT_FALSE(atLogin.empty());
    bool shown = false;
    for (const auto& push : atLogin)
        for (const auto& entry : push.entries)
            if (entry.kind + 1 == row.valtype && entry.research == row.id && entry.secondsLeft > 0) shown = true;
    EXPECT_TRUE(shown) << "the progress is pushed at the login";
    EXPECT_EQ(reached(row.valtype), 0);

    // The longer of the two full times passes on top of the half already gone, so both have ended
    // whichever was slower.
    later(std::max(row.time, other.time));
    EXPECT_EQ(reached(row.valtype), row.id);
    EXPECT_EQ(reached(other.valtype), other.id);
}

TEST_F(Research, ALinesTechnologyGrantsItsFirstFormIdleWhenItEnds) {
    // The demo lord lacks the catapults and the elephants; one ends by the clock, the other by a speed-up.
    const auto owned = [&](int32_t line) {
        // Empty while the lord has no soldier of the line, otherwise the id of the one he has.
        return read<std::optional<int32_t>>([&](Lord& lord) { return lord.soldierOfLine(line); });
    };
    for (const bool speedUp : {false, true}) {
        const TechnologyRow* row = nullptr;
        // Takes the first line the lord neither owns nor has researched. In the second round the
        // line granted in the first no longer qualifies, so another is found.
        for (int valtype = TechValType::FirstSoldierLine; valtype <= TechValType::LastSoldierLine; ++valtype)
            if (const TechnologyRow& level = firstLevel(valtype); !owned(level.soldiertype) && reached(valtype) == 0) {
                // The reference leads into the installed tables, so its address stays good after
                // the loop's variable is gone.
                row = &level;
                break;
            }
        ASSERT_NE(row, nullptr) << "the demo lord lacks two lines";
        ASSERT_TRUE(row->grantsLine());
        ASSERT_EQ(visitor.ask<msg::TechResearch>({row->id}).result, Success);
        EXPECT_FALSE(owned(row->soldiertype)) << "not before it ends";
        // A second request for a research that is already running buys the rest of its time.
        if (speedUp)
            ASSERT_EQ(visitor.ask<msg::TechResearch>({row->id}).result, Success);
        else
            later(row->time);
        // The line's own id is also the id of its first form, so the two are equal right after the
        // grant.
        ASSERT_EQ(owned(row->soldiertype), row->soldiertype);
        const Unit granted = hero(row->soldiertype);
        EXPECT_EQ(granted.level, 1);
        EXPECT_EQ(granted.inBattleLine, 0);
        EXPECT_EQ(visitor.ask<msg::TechResearch>({row->id}).result, GX_EPARAM) << "one level only";
    }
}

TEST_F(Research, TheConsoleClockEndsIt) {
    const TechnologyRow& row = firstLevel(TechValType::ShieldHeroHp);
    // The console moves the clock by one day, 86400 seconds, so the research must be shorter for
    // the test to mean anything.
    ASSERT_LT(row.time, 86400);
    ASSERT_EQ(visitor.ask<msg::TechResearch>({row.id}).result, Success);
    command("clock 1d");
    world().update();
    EXPECT_EQ(reached(row.valtype), row.id);
}

TEST_F(Research, ASpeedUpCostsAGoldForEachTenMinutesLeft) {
    const TechnologyRow* slow = nullptr;
    for (const TechnologyRow& row : installedTables()._TechnologyDataManager)
        if (row.lv == 1 && row.time > 1200 && !row.lockedAt(28) && row.valtype != TechValType::FormationHeroes) {
            slow = &row;
            break;
        }
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(visitor.ask<msg::TechResearch>({slow->id}).result, Success);
    later(60);
    const int32_t gold = value(G_VALUE_MONEY);
    EXPECT_EQ(visitor.ask<msg::TechResearch>({slow->id}).result, Success);
    // Adding 599 rounds a begun ten minutes up: with 1800 seconds, 1740 are left after the minute,
    // and 2339 / 600 gives 3 gold.
    EXPECT_EQ(value(G_VALUE_MONEY), gold - (slow->time - 60 + 599) / 600);
    EXPECT_EQ(reached(slow->valtype), slow->id);
    const auto ended = visitor.pushes<msg::TechNotify>();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].entries.at(0).cur, slow->id);
    EXPECT_EQ(ended[0].entries.at(0).secondsLeft, 0);

    EXPECT_EQ(visitor.ask<msg::TechResearch>({999'999}).result, GX_ENOTEXIST);
    const TechnologyRow* locked = nullptr;
    for (const TechnologyRow& row : installedTables()._TechnologyDataManager)
        if (row.lv == 1 && row.lockedAt(28)) locked = &row;
    // The table may have no first level that is closed at level 28; the case is checked only if it
    // has one.
    if (locked) {
        EXPECT_EQ(visitor.ask<msg::TechResearch>({locked->id}).result, GX_EFAIL);
    }
}

struct Forge : EquipmentRun {
    // The entries of the latest forge push since the last request, or an empty list if none came.
    std::vector<msg::ForgeNotify::Entry> offers() {
        const auto pushes = visitor.pushes<msg::ForgeNotify>();
        return pushes.empty() ? std::vector<msg::ForgeNotify::Entry>{} : pushes.back().entries;
    }
    static int qualityOf(int32_t itemId) { return installedTables()._PropDataManager.at(itemId).quality; }
};

TEST_F(Forge, AFreeRefreshRestartsItsCooldownAndTheNextSpendsAnOrder) {
    const int64_t orders = count(30006);
    ASSERT_GT(orders, 0);
    int rare = 0;
    int made = 0;
    // The first round uses the free turn, so the stock stays whole; the second spends one order,
    // which is why the round number is subtracted.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(visitor.ask<msg::ForgeRefresh>({msg::ForgeRefresh_Low}).result, Success);
        ++made;
        EXPECT_EQ(count(30006), orders - round) << "the first is free";
        const auto drawn = offers();
        ASSERT_EQ(drawn.size(), 4u);
        for (const auto& offer : drawn) {
            EXPECT_NE(installedTables().findGoods(ShopKind::Forge, offer.itemId), nullptr);
            if (qualityOf(offer.itemId) >= 4) ++rare;
        }
        // Only the free refresh restarts the cool-down.
        const auto cooldowns = visitor.pushes<msg::CooldownNotify>();
        ASSERT_EQ(cooldowns.size(), round == 0 ? 1u : 0u);
        if (round == 0) {
            EXPECT_EQ(cooldowns[0].entries.at(0).cooldown, G_CD_FORGE_LOW);
            EXPECT_GT(cooldowns[0].entries.at(0).millisecondsLeft, 0);
        }
        // An offer of quality 4 or more blocks further refreshes, so a second round would be
        // refused. Draws differ, and the loop allows for both outcomes.
        if (rare) break;
    }
    if (rare) {
        EXPECT_EQ(visitor.ask<msg::ForgeRefresh>({msg::ForgeRefresh_Low}).result, GX_EFAIL);
    }
    // Only refreshes that succeeded are counted, so a refusal just above leaves the number alone.
    EXPECT_EQ(value(G_VALUE_VIT_RECAST), made);

    // The console's clock jumps over the cool-down: the client hears at once that the turn is free.
    visitor.send("");
    command("clock 15m");
    later(1);
    const auto freed = visitor.pushes<msg::CooldownNotify>();
    ASSERT_EQ(freed.size(), 1u);
    EXPECT_EQ(freed[0].entries.at(0).cooldown, G_CD_FORGE_LOW);
    EXPECT_EQ(freed[0].entries.at(0).millisecondsLeft, 0);
}

TEST_F(Forge, ARareOfferStopsRefreshesUntilBought) {
    command("set demo guide 7");
    // Enough for any rare offer, so a purchase cannot fail for want of copper.
    command("set demo copper 100000000");
    ASSERT_EQ(visitor.ask<msg::ForgeRefresh>({msg::ForgeRefresh_Guide}).result, Success);
    const auto drawn = offers();
    ASSERT_EQ(drawn.size(), 4u);
    // The guide's draw puts a rare weapon in the first slot; the other three may be rare too.
    EXPECT_GE(qualityOf(drawn[0].itemId), 4);
    EXPECT_EQ(subtypeOf(drawn[0].itemId), ItemSubtype::Weapon);
    // The rare weapon has not been bought yet, and it blocks the other kinds of refresh as well.
    EXPECT_EQ(visitor.ask<msg::ForgeRefresh>({msg::ForgeRefresh_High}).result, GX_EFAIL);

    const int32_t copper = value(G_VALUE_COIN);
    const int64_t had = count(drawn[0].itemId);
    EXPECT_EQ(visitor.ask<msg::ForgeBuy>({0}).result, Success);
    EXPECT_EQ(value(G_VALUE_COIN), copper - installedTables().findGoods(ShopKind::Forge, drawn[0].itemId)->price4);
    EXPECT_EQ(count(drawn[0].itemId), had + 1);
    EXPECT_EQ(offers().at(0).bought, 1);
    EXPECT_EQ(visitor.ask<msg::ForgeBuy>({0}).result, GX_EFAIL) << "bought once";
    // Any further rare offer would go on blocking, so those are bought as well before the refresh
    // is tried again.
    for (uint8_t slot = 1; slot < 4; ++slot)
        if (qualityOf(drawn[slot].itemId) >= 4) {
            EXPECT_EQ(visitor.ask<msg::ForgeBuy>({slot}).result, Success);
        }
    EXPECT_EQ(visitor.ask<msg::ForgeRefresh>({msg::ForgeRefresh_High}).result, Success);

    // The refresh that worked at guide step 7 is refused at step 23.
    command("set demo guide 23");
    EXPECT_EQ(visitor.ask<msg::ForgeRefresh>({msg::ForgeRefresh_Guide}).result, GX_EFAIL);
}

TEST_F(Forge, TheTutorialsRareWeaponIsWithinANewLordsCopper) {
    test::Visitor newcomer = registerLord("smith");
    // Only the guide step is set. The copper stays as registration left it, since the purchase at
    // the end has to show that it is enough.
    world().runCommand("set smith guide 7");
    ASSERT_EQ(newcomer.ask<msg::ForgeRefresh>({msg::ForgeRefresh_Guide}).result, Success);
    const auto pushes = newcomer.pushes<msg::ForgeNotify>();
    ASSERT_FALSE(pushes.empty());
    // The tutorial's forge was the free one of the first kind: the forge no longer calls the next one free.
    bool waits = false;
    for (const auto& push : newcomer.pushes<msg::CooldownNotify>())
        for (const auto& entry : push.entries)
            if (entry.cooldown == G_CD_FORGE_LOW && entry.millisecondsLeft > 0) waits = true;
    EXPECT_TRUE(waits);
    EXPECT_EQ(newcomer.ask<msg::ForgeBuy>({0}).result, Success);
}

TEST_F(Forge, OffersAndCooldownsArePushedAtLogin) {
    ASSERT_EQ(visitor.ask<msg::ForgeRefresh>({msg::ForgeRefresh_Middle}).result, Success);
    const auto drawn = offers();
    visitor.close();
    test::Visitor back = logIn();
    const auto pushed = back.pushes<msg::ForgeNotify>();
    ASSERT_FALSE(pushed.empty());
    EXPECT_EQ(pushed.back().entries.size(), 4u);
    // The login must bring the same offers in the same order, because a purchase names its offer
    // by slot.
    for (size_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(pushed.back().entries[slot].itemId, drawn[slot].itemId);
    bool middle = false;
    for (const auto& push : back.pushes<msg::CooldownNotify>())
        for (const auto& entry : push.entries)
            if (entry.cooldown == G_CD_FORGE_MIDDLE && entry.millisecondsLeft > 0) middle = true;
    EXPECT_TRUE(middle);
    // Rare offers are bought first, so that the refusal below can only come from the missing order
    // and the running cool-down.
    command("set demo copper 100000000");
    for (uint8_t slot = 0; slot < 4; ++slot)
        if (qualityOf(drawn[slot].itemId) >= 4) {
            ASSERT_EQ(back.ask<msg::ForgeBuy>({slot}).result, Success);
        }
    ASSERT_EQ(count(30004), 0);
    EXPECT_EQ(back.ask<msg::ForgeRefresh>({msg::ForgeRefresh_Middle}).result, GX_EFAIL) << "no order, not yet free";
    // The wait comes from the settings, so the test follows a changed cool-down. With no order in
    // stock, the success that follows has to be the free turn.
    later(world().settings.section("forge").integer("cooldown2"));
    EXPECT_EQ(back.ask<msg::ForgeRefresh>({msg::ForgeRefresh_Middle}).result, Success) << "free again";
}

} // namespace
} // namespace velmora::server
