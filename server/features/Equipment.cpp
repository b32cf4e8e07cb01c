/*
 * Changes the items in a lord's bag and the equipment slots of his heroes. Requests name an item
 * by its server id; ownItem finds that entry, and rowOf finds the table row that says what kind of
 * item it is. A worn piece is recorded twice, in its own used mark and in a slot of the hero, and
 * both have to agree. Handlers make their checks first and then take the price before they hand
 * out the result.
 */
#include "protocol/messages/Equipment.h"

#include "engine/base/Lookup.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Rewards.h"
#include "server/features/Tasks.h"
#include "server/lord/Lord.h"
#include "server/lord/Seed.h"

// Wearing, strengthening and recasting equipment, and opening, selling and composing what is in the bag.

namespace velmora::server {
namespace {

using namespace PacketState;

/// Hero souls and equipment fragments come together by so many.
constexpr int32_t PiecesPerWhole = 10;
// Bounds the loop that a single request can cause.
constexpr int MostStrengtheningsAtOnce = 100;

// Returns a reference into the lord's items, so it must not be used after that entry is erased.
// The server id is the key of one entry, while tableId names the kind of item and may be shared by
// many.
Item& ownItem(Lord& lord, int32_t serverId) {
    Item* item = engine::findIn(lord.state().items, uint32_t(serverId));
    require(item != nullptr, GX_ENOTEXIST, "the lord has no item {}", serverId);
    return *item;
}

const PropRow& rowOf(const Item& item) {
    const PropRow* row = installedTables()._PropDataManager.find(item.tableId);
    require(row != nullptr, GX_ENOTEXIST, "there is no item {}", item.tableId);
    return *row;
}

/// The hero who wears a piece, and the slot.
std::optional<std::pair<int32_t, size_t>> wearerOf(const Lord& lord, int32_t serverId) {
    // An empty slot holds 0, so a server id of 0 must never match, or it would be found on the
    // first hero with a free slot.
    for (const auto& [armyId, unit] : lord.state().units)
        for (size_t slot = 0; slot < unit.equipment.size(); ++slot)
            if (serverId != 0 && unit.equipment[slot] == uint32_t(serverId)) return std::pair{armyId, slot};
    return std::nullopt;
}

// One request serves both ways: the item's used mark decides whether the piece is taken off or put
// on.
void wearOrTakeOff(Lord& lord, int32_t heroId, int32_t serverId) {
    require(isHeroId(heroId), GX_EPARAM, "{} is no hero", heroId);
    Unit& hero = lord.unit(heroId);
    Item& item = ownItem(lord, serverId);
    const PropRow& row = rowOf(item);
    require(row.isEquipment(), GX_EPARAM, "item {} is no equipment", item.tableId);
    if (item.used) {
        const auto wearer = wearerOf(lord, serverId);
        // A worn piece comes off only when the request names its wearer; it is not moved from one
        // hero to another.
        require(wearer && wearer->first == heroId, GX_EFAIL, "item {} is worn by another", serverId);
        // The slot and the mark are cleared together. With the slot alone cleared, the piece would
        // count as worn by nobody and could be neither taken off nor sold.
        hero.equipment[wearer->second] = 0;
        item.used = 0;
        return;
    }
    lord.putOn(heroId, uint32_t(serverId));
}

void equip(Call& call, const msg::EquipUse::Request& request) {
    Lord lord(call);
    wearOrTakeOff(lord, request.heroId, request.itemId);
}

void equipAll(Call& call, const msg::FullEquip::Request& request) {
    require(!request.itemIds.empty() && std::ssize(request.itemIds) <= EquipSlotCount, GX_EPARAM, "{} pieces at once",
            request.itemIds.size());
    Lord lord(call);
    // Each piece is switched on its own, so one request can take some pieces off and put others
    // on.
    for (const int32_t serverId : request.itemIds)
        wearOrTakeOff(lord, request.heroId, serverId);
}

/// One level up for a piece that one of his heroes wears.
void strengthenOnce(Lord& lord, int32_t serverId) {
    require(wearerOf(lord, serverId).has_value(), GX_EFAIL, "item {} is not worn", serverId);
    Item& item = ownItem(lord, serverId);
    const PropRow& row = rowOf(item);
    // The level is compared before it rises, so a piece can reach the lord's level but not pass
    // it.
    require(item.level < lord.level(), GX_EFAIL, "item {} is at level {}, the lord at {}", serverId, item.level,
            lord.level());
    // The price depends on the slot type and the present level, and is looked up anew for each
    // step: three steps from level 4 pay the prices of levels 4, 5 and 6.
    const EquipCostRow* cost = installedTables().equipCost(row.subtype, item.level);
    require(cost != nullptr, GX_ENOTEXIST, "no price to strengthen {} at level {}", item.tableId, item.level);
    lord.spend(G_VALUE_COIN, cost->cost);
    ++item.level;
    lord.add(G_VALUE_VIT_EQUIP);
}

void strengthen(Call& call, const msg::WarriorStreng::Request& request) {
    require(request.count >= 1 && request.count <= MostStrengtheningsAtOnce, GX_EPARAM, "{} strengthenings",
            request.count);
    Lord lord(call);
    for (int step = 0; step < request.count; ++step)
        strengthenOnce(lord, request.itemId);
    countSevenDayTarget(call, SevenStrengthen, request.count);
}

void strengthenAll(Call& call, const msg::EquipBatchUp::Request& request) {
    // The set shrinks when an id is repeated, so comparing sizes finds duplicates. Each piece
    // gains one level here; several levels for one piece go through strengthen.
    const std::set<int32_t> distinct(request.itemIds.begin(), request.itemIds.end());
    require(!request.itemIds.empty() && std::ssize(request.itemIds) <= EquipSlotCount &&
                distinct.size() == request.itemIds.size(),
            GX_EPARAM, "{} pieces, {} of them distinct", request.itemIds.size(), distinct.size());
    Lord lord(call);
    for (const int32_t serverId : request.itemIds)
        strengthenOnce(lord, serverId);
    countSevenDayTarget(call, SevenStrengthen, int(request.itemIds.size()));
}

void recast(Call& call, const msg::WarriorRecast::Request& request) {
    Lord lord(call);
    Item& piece = ownItem(lord, request.itemId);
    const PropRow& row = rowOf(piece);
    require(row.isEquipment() && row.quality >= RareEquipmentQuality, GX_EPARAM, "item {} cannot be recast",
            piece.tableId);
    const RecastRow* recipe = installedTables()._RecastDataManager.find(piece.tableId);
    // The target must exist in the item table before anything is paid, because the piece takes
    // over its id below.
    require(recipe != nullptr && installedTables()._PropDataManager.contains(recipe->recasttarget), GX_ENOTEXIST,
            "item {} has no recast", piece.tableId);
    const std::set<int32_t> distinct(request.materialIds.begin(), request.materialIds.end());
    // Without the distinct count, one material listed three times would pass for three.
    require(std::ssize(request.materialIds) == recipe->costnumber && distinct.size() == request.materialIds.size(),
            GX_EPARAM, "{} materials, {} distinct, of {} needed", request.materialIds.size(), distinct.size(),
            recipe->costnumber);
    for (const int32_t serverId : request.materialIds) {
        const Item& material = ownItem(lord, serverId);
        // A material must not be the piece itself, or the loop below would erase the entry that
        // piece refers to. Worn pieces are refused too, since a hero's slot would keep pointing to
        // an erased item.
        require(serverId != request.itemId && material.tableId == recipe->recastcost && !material.used, GX_EPARAM,
                "item {} is no free {}", serverId, recipe->recastcost);
    }
    lord.spend(G_VALUE_COIN, recipe->moneycost);
    for (const int32_t serverId : request.materialIds)
        lord.state().items.erase(uint32_t(serverId));
    // Only the table id changes, so the piece keeps its server id, its level and its place on a
    // hero who wears it.
    piece.tableId = recipe->recasttarget;
    lord.add(G_VALUE_VIT_RECAST);
}

void openItems(Call& call, Lord& lord, Item& stack, const PropRow& row, int32_t count) {
    require(lord.level() >= row.lv, GX_EFAIL, "item {} opens at level {}", row.id, row.lv);
    // The stack is reduced first but stays in the bag, even at 0, until all rewards are granted;
    // the sweep below then removes entries with a count of 0.
    stack.count -= count;
    std::map<int32_t, int32_t> total;
    // The reward is granted anew for each opening, and the amounts are summed by item: two
    // openings that each give 5 of one item are pushed as a single entry of 10.
    for (int time = 0; time < count; ++time)
        for (const ItemAmount amount : lord.grantReward(row.linkedId()))
            total[amount.id] += amount.count;
    std::erase_if(lord.state().items, [](const auto& entry) { return entry.second.count == 0; });
    msg::RewardPresendNotify push;
    for (const auto& [itemId, amount] : total)
        push.items.push_back({itemId, amount});
    if (!push.items.empty()) call.push(push);
}

void enlistFromSouls(Lord& lord, const PropRow& row, int32_t count) {
    // One hero takes exactly 10 souls, so any other count is refused, multiples of 10 included.
    require(count == PiecesPerWhole, GX_EPARAM, "{} souls", count);
    const int32_t heroId = row.linkedId();
    require(isHeroId(heroId) && installedTables()._CharacterDataManager.contains(heroId), GX_ENOTEXIST,
            "soul {} names no hero", row.id);
    require(!lord.owns(heroId), GX_EDUP, "the lord has {} already", heroId);
    // Soldiers share the units map with heroes, so its size would not do for the hero limit.
    const auto heroes =
        std::ranges::count_if(lord.state().units, [](const auto& unit) { return isHeroId(unit.first); });
    require(heroes < lord.vip().heromax, GX_EMORE, "has {} heroes already", heroes);
    // The payment goes by table id and not by the stack that was named, and comes after the checks
    // on ownership and the hero limit.
    lord.charge({row.id, PiecesPerWhole});
    lord.addUnit(heroId);
}

void useItem(Call& call, const msg::UseItem::Request& request) {
    require(request.count >= 1 && request.count <= msg::UseItem::MostAtOnce, GX_EPARAM, "a count of {}", request.count);
    Lord lord(call);
    Item& stack = ownItem(lord, request.itemId);
    const PropRow& row = rowOf(stack);
    require(!stack.used, GX_EFAIL, "item {} is in use", request.itemId);
    // Souls branch off before the openable and stack-size checks, which apply only to items that
    // open.
    if (row.subtype == ItemSubtype::Currency || row.isHeroSoul()) return enlistFromSouls(lord, row, request.count);
    require(row.isOpenable(), GX_EPARAM, "item {} does not open", row.id);
    require(request.count <= stack.count, GX_EPARAM, "{} of a stack of {}", request.count, stack.count);
    openItems(call, lord, stack, row, request.count);
}

void composeEquipment(Call& call, const msg::EquipItemMerge::Request& request) {
    require(request.count == PiecesPerWhole, GX_EPARAM, "{} fragments", request.count);
    Lord lord(call);
    const Item& stack = ownItem(lord, request.itemId);
    const PropRow& row = rowOf(stack);
    require(row.isFragment() && !stack.used, GX_EPARAM, "item {} is no free fragment", row.id);
    // The fragment's linked id names the finished piece, which must be equipment before the 10
    // fragments are charged.
    const PropRow* piece = installedTables()._PropDataManager.find(row.linkedId());
    require(piece && piece->isEquipment(), GX_ENOTEXIST, "fragment {} names no equipment", row.id);
    lord.charge({row.id, PiecesPerWhole});
    lord.grant({piece->id, 1});
}

void sell(Call& call, const msg::SellItem::Request& request) {
    Lord lord(call);
    const Item& item = ownItem(lord, request.itemId);
    const PropRow& row = rowOf(item);
    require(row.isEquipment() && row.sell > 0, GX_EPARAM, "item {} is not for sale", row.id);
    require(!item.used, GX_EFAIL, "item {} is worn", request.itemId);
    // The price depends on the level as well as the kind, and is worked out before the erase,
    // after which item no longer refers to anything.
    const int price = installedTables().sellPrice(item.tableId, item.level);
    lord.state().items.erase(uint32_t(request.itemId));
    lord.add(G_VALUE_COIN, price);
}

} // namespace

void installEquipment(World& world) {
    world.handle<msg::EquipUse>(equip);
    world.handle<msg::FullEquip>(equipAll);
    world.handle<msg::WarriorStreng>(strengthen);
    world.handle<msg::EquipBatchUp>(strengthenAll);
    world.handle<msg::WarriorRecast>(recast);
    world.handle<msg::UseItem>(useItem);
    world.handle<msg::EquipItemMerge>(composeEquipment);
    world.handle<msg::SellItem>(sell);
    world.command("worn", "LORD HERO ITEM [LEVEL]|none - puts a new piece on a hero as a seed does, or takes his away",
                  [&world](Arguments& arguments) {
                      Lord lord(world.lordOf(arguments));
                      const int32_t hero = arguments.integer();
                      const std::string which = arguments.word();
                      if (which == "none") {
                          // Taking away destroys the pieces: each slot is set to 0 while its old
                          // id is erased from the bag. They do not go back as unworn items.
                          for (uint32_t& piece : lord.unit(hero).equipment)
                              lord.state().items.erase(std::exchange(piece, 0));
                          return;
                      }
                      // The word was read as text to allow for "none", so it is parsed again here
                      // as a number.
                      const int32_t itemId = Arguments(which).integer();
                      dress(lord, hero, itemId, arguments.integerOr(1));
                  });
}

} // namespace velmora::server
