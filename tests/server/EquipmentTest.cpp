#include "protocol/messages/Equipment.h"
#include "engine/base/Lookup.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Items.h"
#include "protocol/messages/Player.h"
#include "protocol/messages/Rewards.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr int32_t Hero = 5444, OtherHero = 5447;

/// The demo lord, and a look at his state on the server.
class EquipmentRun : public test::ServerRun {
protected:
    template <class Result>
    Result read(const std::function<Result(Lord&)>& reading) {
        Result result{};
        world().transact([&] {
            Lord lord({world(), visitor.uid()});
            result = reading(lord);
        });
        return result;
    }
    void command(const std::string& line) { world().runCommand(line); }
    int32_t value(PlayerValueType type) {
        return read<int32_t>([&](Lord& lord) { return lord.value(type); });
    }
    int64_t count(int32_t itemId) {
        return read<int64_t>([&](Lord& lord) { return lord.count(itemId); });
    }
    Item item(uint32_t serverId) {
        return read<Item>([&](Lord& lord) {
            const auto* found = engine::findIn(lord.state().items, serverId);
            return found ? *found : Item{};
        });
    }
    Unit hero(int32_t armyId) {
        return read<Unit>([&](Lord& lord) { return lord.unit(armyId); });
    }
    /// Grants pieces of an item and gives the server ids of the new records.
    std::vector<int32_t> give(int32_t itemId, int count = 1) {
        const uint32_t before = read<uint32_t>([](Lord& lord) { return lord.state().lastItemId; });
        command(fmt::format("item demo {} {}", itemId, count));
        return read<std::vector<int32_t>>([&](Lord& lord) {
            std::vector<int32_t> ids;
            for (const auto& [serverId, item] : lord.state().items)
                if (serverId > before || (item.tableId == itemId && !item.used)) ids.push_back(int32_t(serverId));
            std::ranges::sort(ids);
            ids.erase(std::ranges::unique(ids).begin(), ids.end());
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

    static const PropRow& firstItem(const std::function<bool(const PropRow&)>& wanted) {
        for (const PropRow& row : installedTables()._PropDataManager)
            if (wanted(row)) return row;
        throw engine::Error("the item table has no such item");
    }

    test::Visitor visitor = logIn();
};

int subtypeOf(int32_t itemId) {
    return installedTables()._PropDataManager.at(itemId).subtype;
}

struct Wearing : EquipmentRun {};

TEST_F(Wearing, APieceGoesIntoItsSlotAndPushesOutWhatWasThere) {
    const PropRow& kind = firstItem([](const PropRow& row) { return row.subtype == ItemSubtype::Helmet; });
    const auto pieces = give(kind.id, 2);
    ASSERT_EQ(pieces.size(), 2u);
    const size_t slot = size_t(ItemSubtype::Helmet - ItemSubtype::Weapon);

    EXPECT_EQ(visitor.ask<msg::EquipUse>({Hero, pieces[0]}).result, Success);
    EXPECT_EQ(hero(Hero).equipment[slot], uint32_t(pieces[0]));
    EXPECT_EQ(item(pieces[0]).used, 1);
    const auto ids = frameIds();
    EXPECT_EQ(ids.back(), msg::EquipUse::id);
    EXPECT_NE(std::ranges::find(ids, PacketDefine_SoldierValueNotify), ids.end()) << "the push precedes the reply";

    EXPECT_EQ(visitor.ask<msg::EquipUse>({Hero, pieces[1]}).result, Success);
    EXPECT_EQ(hero(Hero).equipment[slot], uint32_t(pieces[1]));
    EXPECT_EQ(item(pieces[0]).used, 0) << "back in the bag";

    EXPECT_EQ(visitor.ask<msg::EquipUse>({OtherHero, pieces[1]}).result, GX_EFAIL) << "another hero's piece";
    EXPECT_EQ(visitor.ask<msg::EquipUse>({Hero, pieces[1]}).result, Success) << "his own comes off";
    EXPECT_EQ(hero(Hero).equipment[slot], 0u);
    EXPECT_EQ(item(pieces[1]).used, 0);
}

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
    for (const int subtype : {ItemSubtype::Weapon, ItemSubtype::Shoes, ItemSubtype::Amulet})
        pieces.push_back(give(firstItem([&](const PropRow& row) { return row.subtype == subtype; }).id).back());
    EXPECT_EQ(visitor.ask<msg::FullEquip>({Hero, pieces}).result, Success);
    for (const int32_t piece : pieces)
        EXPECT_EQ(hero(Hero).equipment[size_t(subtypeOf(item(piece).tableId) - ItemSubtype::Weapon)], uint32_t(piece));

    const int32_t ring = give(firstItem([](const PropRow& row) { return row.subtype == ItemSubtype::Ring; }).id).back();
    EXPECT_EQ(visitor.ask<msg::FullEquip>({Hero, {ring, 999'999}}).result, GX_ENOTEXIST);
    EXPECT_EQ(item(ring).used, 0) << "a refusal undoes every piece";
}

struct Strengthening : EquipmentRun {
    int32_t worn(int subtype) {
        const int32_t piece = give(firstItem([&](const PropRow& row) { return row.subtype == subtype; }).id).back();
        EXPECT_EQ(visitor.ask<msg::EquipUse>({Hero, piece}).result, Success);
        return piece;
    }
    static int costAt(int subtype, int level) { return installedTables().equipCost(subtype, level)->cost; }
};

TEST_F(Strengthening, ChargesEachLevelUpToTheLordsLevel) {
    const int32_t piece = worn(ItemSubtype::Weapon);
    const int32_t copper = value(G_VALUE_COIN);
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({piece, 3}).result, Success);
    EXPECT_EQ(item(piece).level, 4);
    EXPECT_EQ(value(G_VALUE_COIN), copper - costAt(ItemSubtype::Weapon, 1) - costAt(ItemSubtype::Weapon, 2) -
                                       costAt(ItemSubtype::Weapon, 3));
    EXPECT_EQ(value(G_VALUE_VIT_EQUIP), 3);
    const auto ids = frameIds();
    EXPECT_NE(std::ranges::find(ids, PacketDefine_ItemNotify), ids.end());
    EXPECT_EQ(ids.back(), msg::WarriorStreng::id);

    command("set demo level 5");
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({piece, 2}).result, GX_EFAIL) << "the second would reach level 6";
    EXPECT_EQ(item(piece).level, 4);
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({piece, 1}).result, Success);
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({piece, 1}).result, GX_EFAIL) << "at the lord's level";

    command("set demo copper 0");
    command("set demo level 28");
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({piece, 1}).result, GX_EFAIL) << "he cannot pay";
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({piece, 0}).result, GX_EPARAM);
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({piece, 101}).result, GX_EPARAM);
}

TEST_F(Strengthening, OnlyWornPiecesAndTheBatchChargesTheSum) {
    const int32_t loose =
        give(firstItem([](const PropRow& row) { return row.subtype == ItemSubtype::Cape; }).id).back();
    EXPECT_EQ(visitor.ask<msg::WarriorStreng>({loose, 1}).result, GX_EFAIL);

    const int32_t weapon = worn(ItemSubtype::Weapon), helmet = worn(ItemSubtype::Helmet);
    const int32_t copper = value(G_VALUE_COIN);
    EXPECT_EQ(visitor.ask<msg::EquipBatchUp>({{weapon, helmet}}).result, Success);
    EXPECT_EQ(item(weapon).level, 2);
    EXPECT_EQ(item(helmet).level, 2);
    EXPECT_EQ(value(G_VALUE_COIN), copper - costAt(ItemSubtype::Weapon, 1) - costAt(ItemSubtype::Helmet, 1));
    EXPECT_EQ(visitor.ask<msg::EquipBatchUp>({{weapon, weapon}}).result, GX_EPARAM) << "repeated";
    EXPECT_EQ(visitor.ask<msg::EquipBatchUp>({{weapon, loose}}).result, GX_EFAIL);
    EXPECT_EQ(item(weapon).level, 2) << "undone with the refusal";
}

struct Recasting : EquipmentRun {
    /// A rare piece whose recast's material and target are in the tables.
    static const RecastRow& recipe() {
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
    auto materials = give(recast.recastcost, recast.costnumber + 1);
    std::erase(materials, piece);
    ASSERT_GE(std::ssize(materials), recast.costnumber + 1);
    const std::vector<int32_t> used(materials.begin(), materials.begin() + recast.costnumber);
    const int32_t copper = value(G_VALUE_COIN);

    auto withSelf = used;
    withSelf.back() = piece;
    EXPECT_EQ(visitor.ask<msg::WarriorRecast>({piece, withSelf}).result, GX_EPARAM) << "itself";
    auto repeated = used;
    if (repeated.size() > 1) {
        repeated.back() = repeated.front();
        EXPECT_EQ(visitor.ask<msg::WarriorRecast>({piece, repeated}).result, GX_EPARAM) << "repeated";
    }
    EXPECT_EQ(visitor.ask<msg::WarriorRecast>({piece, materials}).result, GX_EPARAM) << "one too many";
    EXPECT_EQ(visitor.ask<msg::WarriorRecast>({piece, used}).result, Success);

    EXPECT_EQ(item(piece).tableId, recast.recasttarget);
    EXPECT_EQ(item(piece).level, 3);
    EXPECT_EQ(hero(Hero).equipment[size_t(subtypeOf(recast.itemid) - ItemSubtype::Weapon)], uint32_t(piece));
    for (const int32_t material : used)
        EXPECT_EQ(item(material).count, 0);
    EXPECT_EQ(item(materials.back()).count, 1);
    EXPECT_EQ(value(G_VALUE_COIN), copper - recast.moneycost);
    EXPECT_EQ(value(G_VALUE_VIT_RECAST), 1);
    const auto slotPushes = visitor.pushes<msg::SoldierValueNotify>();
    ASSERT_FALSE(slotPushes.empty()) << "the hero's slot is pushed again";
    EXPECT_EQ(slotPushes.back().armyId, Hero);
}

TEST_F(Recasting, RefusesWornMaterialsAndCommonPieces) {
    const RecastRow& recast = recipe();
    const int32_t piece = give(recast.itemid).back();
    auto materials = give(recast.recastcost, recast.costnumber);
    std::erase(materials, piece);
    materials.resize(size_t(recast.costnumber));
    ASSERT_EQ(visitor.ask<msg::EquipUse>({OtherHero, materials.front()}).result, Success);
    EXPECT_EQ(visitor.ask<msg::WarriorRecast>({piece, materials}).result, GX_EPARAM) << "a worn material";

    const PropRow& common = firstItem([](const PropRow& row) { return row.isEquipment() && row.quality < 4; });
    EXPECT_EQ(visitor.ask<msg::WarriorRecast>({give(common.id).back(), {}}).result, GX_EPARAM);
}

} // namespace
} // namespace velmora::server
