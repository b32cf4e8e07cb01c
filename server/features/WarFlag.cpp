/*
 * Mounts, unmounts and merges war flag runes. A slot stores the rune's table id, while the rune
 * itself stays among the lord's items as a record with used set and a count of 1. Mounting splits
 * that record off a free stack, and unmounting joins it back. Merging works on free stacks alone,
 * so inlaid runes are out of its reach.
 */
#include "engine/base/Lookup.h"
#include "main/Config/TableDataManager.h"
#include "protocol/messages/Equipment.h"
#include "server/lord/Lord.h"

// The runes of the war flag: one of a stack goes into a slot as a record of its own, and merging makes the next level.

namespace velmora::server {
namespace {

using namespace PacketState;

constexpr int WarFlagLevel = msg::WarFlagLevel;
constexpr int DamageReduction = msg::ZhanqiMountRune::DamageReduction;
constexpr int32_t RunesPerMerge = msg::ZhanqiMergeRune::RunesPerMerge;

void requireFlag(const Lord& lord) {
    require(lord.level() >= WarFlagLevel, GX_EFAIL, "the war flag opens at level {}, the lord is at {}", WarFlagLevel,
            lord.level());
}

// Finds an item by its server id, not its table id, and refuses one in use or one that is no rune.
// The reference points into the lord's items, so it ends when that entry is erased.
Item& freeRune(Lord& lord, int32_t serverId) {
    Item* item = engine::findIn(lord.state().items, uint32_t(serverId));
    require(item && !item->used, GX_ENOTEXIST, "the lord has no free item {}", serverId);
    const PropRow* row = installedTables()._PropDataManager.find(item->tableId);
    require(row && row->isRune(), GX_EPARAM, "item {} is no rune", item->tableId);
    return *item;
}

void mount(Call& call, const msg::ZhanqiMountRune::Request& request) {
    Lord lord(call);
    requireFlag(lord);
    auto& slots = lord.state().runes;
    require(slots[request.slot] == 0, GX_EDUP, "slot {} holds a rune", request.slot);
    Item& stack = freeRune(lord, request.itemId);
    const PropRow& rune = installedTables()._PropDataManager.at(stack.tableId);
    // Works both ways: slot 0 takes nothing but damage reduction runes, and the other slots refuse
    // them.
    require((request.slot == 0) == (rune.runeEffect() == DamageReduction), GX_EPARAM, "rune {} does not fit slot {}",
            rune.id, request.slot);
    // Compares subtypes, so another level of an inlaid rune is refused too if it shares the
    // subtype. Empty slots hold 0 and are passed over.
    for (const int32_t other : slots) {
        const PropRow* inlaid = other ? installedTables()._PropDataManager.find(other) : nullptr;
        require(!inlaid || inlaid->subtype != rune.subtype, GX_EDUP, "a rune like {} is inlaid", rune.id);
    }
    slots[request.slot] = stack.tableId;
    // The last rune of a stack needs no split: its own record becomes the used one.
    if (stack.count == 1) {
        stack.used = 1;
        return;
    }
    --stack.count;
    // A stack of 5 becomes a free stack of 4 and a used record of 1 under the next item id.
    lord.state().items[++lord.state().lastItemId] = {.tableId = slots[request.slot], .count = 1, .used = 1};
}

void unmount(Call& call, const msg::ZhanqiUnMountRune::Request& request) {
    Lord lord(call);
    requireFlag(lord);
    int32_t& slot = lord.state().runes[request.slot];
    require(slot != 0, GX_ENOTEXIST, "slot {} is empty", request.slot);
    auto& items = lord.state().items;
    const auto inUse = std::ranges::find_if(
        items, [&](const auto& entry) { return entry.second.used && entry.second.tableId == slot; });
    const auto free = std::ranges::find_if(
        items, [&](const auto& entry) { return !entry.second.used && entry.second.tableId == slot; });
    // Both searches compare with slot by reference, so it may be cleared only after they have run.
    slot = 0;
    if (inUse == items.end()) return;
    // With no free stack to join, the record becomes one itself.
    if (free == items.end()) {
        inUse->second.used = 0;
        return;
    }
    // Adding one is enough, because mount gives a used record a count of 1.
    ++free->second.count;
    items.erase(inUse);
}

void merge(Call& call, const msg::ZhanqiMergeRune::Request& request) {
    Lord lord(call);
    requireFlag(lord);
    Item& stack = freeRune(lord, request.itemId);
    require(request.number >= RunesPerMerge && request.number <= stack.count, GX_EPARAM, "{} of a stack of {}",
            request.number, stack.count);
    const TableDataManager& tables = installedTables();
    const PropRow& rune = tables._PropDataManager.at(stack.tableId);
    const RuneCostRow* cost = tables._runeCostConfig.find(rune.id);
    const PropRow* next = tables._PropDataManager.find(rune.linkedId());
    require(cost && next && next->isRune(), GX_EFAIL, "rune {} is at its last level", rune.id);
    // Whole merges only: if a merge took 3, a request for 7 would make 2, take 6 and leave the
    // seventh in the stack.
    const int32_t made = request.number / RunesPerMerge;
    lord.spend(G_VALUE_COIN, int64_t{cost->moneycost} * made);
    stack.count -= made * RunesPerMerge;
    // Ends the life of the stack reference, so nothing below may use it.
    if (stack.count == 0) lord.state().items.erase(uint32_t(request.itemId));
    lord.grant({next->id, made});
}

} // namespace

void installWarFlag(World& world) {
    world.handle<msg::ZhanqiMountRune>(mount);
    world.handle<msg::ZhanqiUnMountRune>(unmount);
    world.handle<msg::ZhanqiMergeRune>(merge);
}

} // namespace velmora::server
