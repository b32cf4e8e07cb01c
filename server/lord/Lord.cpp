/*
 * Changes what a lord owns and works out figures from it, on the `LordState` record that the
 * constructor fetches through `watchLord`. Incoming amounts pass through `grant`, which sends them
 * to a currency value, the experience bar or the bag; prices pass through `charge`, which leaves
 * currencies to `spend`. Formations, head values and drills refer to units by army id, so removing
 * or renaming a unit has to mend those references too. Nothing here pushes: `pushChanges` later
 * compares the record with what the client knows.
 */
#include "server/lord/Lord.h"

#include "engine/base/Lookup.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "server/lord/Mirror.h"

namespace velmora::server {
namespace {

using namespace PacketState;

/// Keeps a slip at the console from filling the bag with millions of records.
constexpr int MostPiecesAtOnce = 10'000;
constexpr double HitPointsPerPower = 10;

// Clamps before narrowing, so a balance of 2,147,483,000 that gains 1,000 stops at 2,147,483,647
// instead of turning negative.
int32_t saturated(int64_t number) {
    return int32_t(std::clamp<int64_t>(number, INT32_MIN, INT32_MAX));
}

std::optional<PlayerValueType> valueOfCurrency(int32_t itemId) {
    switch (itemId) {
    case CurrencyItemId::Gold: return G_VALUE_MONEY;
    case CurrencyItemId::Copper: return G_VALUE_COIN;
    case CurrencyItemId::Experience: return G_VALUE_EXP;
    case CurrencyItemId::Honour: return G_VALUE_HONOR;
    // The reward lists call these two recruit points and military orders.
    case CurrencyItemId::Prestige: return G_VALUE_RECRUIT;
    case CurrencyItemId::Power: return G_VALUE_MORDERS;
    default: return std::nullopt;
    }
}

/// Turns experience into levels up to `topLevel`, where the bar stays full.
void rise(int32_t& level, int32_t& exp, int32_t gain, int topLevel, int ExpRow::*needed) {
    // `exp` is the progress within the current level, not a lifetime total. With 50 at level 3, a
    // gain of 200 and rows asking 100, 120 and 150, the pool goes 250, 150, 30 and the level ends
    // at 5.
    const auto& levels = installedTables()._SoldierExpDataManager;
    int64_t pool = int64_t{exp} + gain;
    for (; level < topLevel && pool >= levels.at(level).*needed; ++level)
        pool -= levels.at(level).*needed;
    exp = int32_t(std::min<int64_t>(pool, levels.at(level).*needed));
}

UnitStats wornStats(const LordState& state, const Unit& unit) {
    UnitStats sum;
    for (const uint32_t serverId : unit.equipment)
        if (const Item* item = engine::findIn(state.items, serverId))
            sum += equipmentStats(installedTables(), item->tableId, item->level);
    return sum;
}

} // namespace

Lord::Lord(const Call& call) : _state(watchLord(call)), _drills(call.record<Drills>()), _world(call.world) {}

void Lord::add(PlayerValueType type, int64_t amount) {
    set(type, saturated(value(type) + amount));
}

void Lord::spend(PlayerValueType type, int64_t amount) {
    // A negative price is refused because `add` would turn it into income. The balance drops
    // before the hook runs, so listeners to `Spending` already see the lower value.
    require(amount >= 0, GX_EPARAM, "a negative price");
    require(value(type) >= amount, GX_EFAIL, "value {} is {}, short of {}", int(type), value(type), amount);
    add(type, -amount);
    _world.state<Spending>().paid(_world, *this, type, amount);
}

void Lord::refund(PlayerValueType type, int64_t amount) {
    require(amount >= 0, GX_EPARAM, "a negative refund");
    add(type, amount);
    _world.state<Spending>().paid(_world, *this, type, -amount);
}

const VipRow& Lord::vip() const {
    return installedTables()._VipDataManager.at(value(G_VALUE_VIP));
}

int Lord::stagesCleared() const {
    return std::max(value(G_VALUE_STAGE), StageIdBase) - StageIdBase;
}

void Lord::setStagesCleared(int stages) {
    set(G_VALUE_STAGE, stages > 0 ? StageIdBase + stages : 0);
}

int64_t Lord::count(int32_t itemId) const {
    if (const auto type = valueOfCurrency(itemId)) return value(*type);
    int64_t count = 0;
    for (const auto& [serverId, item] : _state.items)
        if (item.tableId == itemId && !item.used) count += item.count;
    return count;
}

void Lord::grant(ItemAmount amount) {
    require(amount.count >= 0, GX_EPARAM, "a negative amount of {}", amount.id);
    // Experience has to be tested first: `valueOfCurrency` knows it too, and a plain `add` would
    // fill the bar without raising the level.
    if (amount.id == CurrencyItemId::Experience)
        addExperience(amount.count);
    else if (const auto type = valueOfCurrency(amount.id))
        add(*type, amount.count);
    else if (amount.count > 0)
        addItems(amount);
}

std::vector<ItemAmount> Lord::grantReward(int32_t rewardId) {
    const auto contents = installedTables().rewardItems(rewardId);
    for (const ItemAmount amount : contents)
        grant(amount);
    return contents;
}

void Lord::charge(ItemAmount amount) {
    if (const auto type = valueOfCurrency(amount.id)) return spend(*type, amount.count);
    require(amount.count >= 0, GX_EPARAM, "a negative price");
    require(count(amount.id) >= amount.count, GX_EFAIL, "{} of item {}, short of {}", count(amount.id), amount.id,
            amount.count);

    // Stacks are drawn down in order of server id: a price of 5 against stacks of 3 and 4 empties
    // the first and leaves 2 in the second.
    for (auto& [serverId, item] : _state.items) {
        if (item.tableId != amount.id || item.used) continue;
        const int32_t taken = std::min(item.count, amount.count);
        item.count -= taken;
        amount.count -= taken;
    }
    // Emptied stacks go afterwards, since erasing an entry inside the loop would invalidate its
    // iterator.
    std::erase_if(_state.items, [](const auto& entry) { return entry.second.count == 0; });
}

void Lord::addExperience(int32_t amount) {
    const int topLevel = installedTables()._SoldierExpDataManager.keys().back();
    rise(_state.values[G_VALUE_LEVEL], _state.values[G_VALUE_EXP], amount, topLevel, &ExpRow::selfExp);
}

void Lord::addItems(ItemAmount amount) {
    // Each piece gets a record of its own, because level and wearer belong to the single piece.
    // Ids are counted up before use, so the first is 1 and 0 stays free to mean an empty slot.
    if (installedTables()._PropDataManager.at(amount.id).isEquipment()) {
        require(amount.count <= MostPiecesAtOnce, GX_EMORE, "too many pieces of {}", amount.id);
        for (int piece = 0; piece < amount.count; ++piece)
            _state.items[++_state.lastItemId] = {.tableId = amount.id, .count = 1, .level = 1};
        return;
    }
    for (auto& [serverId, stack] : _state.items) {
        if (stack.tableId != amount.id || stack.used) continue;
        stack.count = saturated(int64_t{stack.count} + amount.count);
        return;
    }
    _state.items[++_state.lastItemId] = {.tableId = amount.id, .count = amount.count};
}

void Lord::putOn(int32_t heroId, uint32_t serverId) {
    Item& item = _state.items.at(serverId);
    const PropRow& row = installedTables()._PropDataManager.at(item.tableId);
    // The slot index is the distance of the subtype from `Weapon`, which makes a weapon slot 0.
    // The caller has to pass an equipment piece, as `dress` makes sure, or the index could fall
    // outside the array.
    uint32_t& slot = unit(heroId).equipment[size_t(row.subtype - ItemSubtype::Weapon)];
    // The old piece is released before the new one is marked, so putting on the piece already
    // there leaves it worn.
    if (Item* old = engine::findIn(_state.items, slot)) old->used = 0;
    slot = serverId;
    item.used = 1;
}

Unit& Lord::unit(int32_t armyId) const {
    require(owns(armyId), GX_ENOTEXIST, "the lord has no unit {}", armyId);
    return _state.units.at(armyId);
}

std::optional<int32_t> Lord::soldierOfLine(int32_t armyId) const {
    const auto& army = installedTables()._CharacterDataManager;
    for (const auto& [ownId, unit] : _state.units)
        if (!isHeroId(ownId) && army.at(ownId).type1 == army.at(armyId).type1) return ownId;
    return std::nullopt;
}

Unit& Lord::addUnit(int32_t armyId) {
    require(installedTables()._CharacterDataManager.contains(armyId), GX_ENOTEXIST, "there is no unit {}", armyId);
    // A hero clashes with his own id alone, a soldier with any step of his line, so owning one
    // step bars another.
    require(isHeroId(armyId) ? !owns(armyId) : !soldierOfLine(armyId), GX_EDUP, "the lord has {} already", armyId);
    return _state.units[armyId];
}

void Lord::addUnitExperience(int32_t armyId, int32_t amount) {
    Unit& trained = unit(armyId);
    rise(trained.level, trained.exp, amount, level(), &ExpRow::soldierExp);
}

int64_t Lord::experienceToLordLevel(int32_t armyId) const {
    const Unit& own = unit(armyId);
    const auto& levels = installedTables()._SoldierExpDataManager;
    // Progress already made counts against the sum: 40 at level 3 under a lord of level 5, with
    // rows 3 and 4 asking 100 and 120, leaves 180. A unit at its lord's level would come out at 0
    // or below, hence the floor.
    int64_t needed = -int64_t{own.exp};
    for (int step = own.level; step < level(); ++step)
        needed += levels.at(step).soldierExp;
    return std::max<int64_t>(needed, 0);
}

int Lord::heroCount() const {
    return int(std::ranges::count_if(_state.units, [](const auto& unit) { return isHeroId(unit.first); }));
}

void Lord::removeUnit(int32_t armyId) {
    // The equipment list is lost with the unit, so the worn marks are cleared while it exists;
    // `unit` also refuses an unowned id before anything changes.
    for (const uint32_t serverId : unit(armyId).equipment)
        if (Item* item = engine::findIn(_state.items, serverId)) item->used = 0;
    for (Formation& formation : _state.formations)
        std::erase_if(formation.slots, [&](const msg::FormationSlot& slot) { return slot.heroId == armyId; });
    for (const PlayerValueType head : {G_VALUE_APPEARANCE, G_VALUE_HEAD1, G_VALUE_HEAD2})
        if (value(head) == armyId) set(head, 0);
    _state.units.erase(armyId);
    _drills.ofUnit.erase(armyId);
    if (value(G_VALUE_APPEARANCE) == 0) {
        // The lord's own head stays a hero's.
        const auto hero = std::ranges::find_if(_state.units, [](const auto& unit) { return isHeroId(unit.first); });
        if (hero != _state.units.end()) set(G_VALUE_APPEARANCE, hero->first);
    }
}

void Lord::renameUnit(int32_t from, int32_t to) {
    require(installedTables()._CharacterDataManager.contains(to), GX_ENOTEXIST, "there is no unit {}", to);
    require(!owns(to), GX_EDUP, "the lord has {} already", to);
    // A copy, since erasing the old entry would leave a reference dangling.
    const Unit moved = unit(from);
    _state.units.erase(from);
    _state.units[to] = moved;
    // Moves the drill's map node to the new key with its end time intact; the handle is empty if
    // the unit was not in drill. Marking the new id makes `pushDrills` report it.
    if (auto drill = _drills.ofUnit.extract(from)) {
        drill.key() = to;
        _drills.ofUnit.insert(std::move(drill));
        _drills.changed.insert(to);
    }
    for (Formation& formation : _state.formations)
        for (msg::FormationSlot& slot : formation.slots) {
            if (slot.heroId == from) slot.heroId = to;
            if (slot.soldierId == from) slot.soldierId = to;
        }
    for (const PlayerValueType head : {G_VALUE_APPEARANCE, G_VALUE_HEAD1, G_VALUE_HEAD2})
        if (value(head) == from) set(head, to);
}

ArmyBonuses Lord::bonuses() const {
    return {installedTables(), _state.technologyRows, _state.runes};
}

CombatStats Lord::formationStats(int32_t armyId) const {
    const Unit& own = unit(armyId);
    const CharacterRow& row = installedTables()._CharacterDataManager.at(armyId);
    return velmora::formationStats(row, statsAtLevel(row, own.level), wornStats(_state, own), bonuses());
}

double unitPower(int32_t armyId, const CombatStats& stats) {
    // A hero counts as one figure, a soldier line as its squad. With 1000 hit points, attack 50
    // and attack speed 120 a figure is worth 100 + 60 = 160, and a squad of 10 makes 1600.
    const int figures = isHeroId(armyId) ? 1 : installedTables()._CharacterDataManager.at(armyId).squadSize();
    return figures * (stats.hp / HitPointsPerPower + stats.attack * stats.attackSpeed / 100);
}

int32_t Lord::power() const {
    // A set, checked once per owned unit, so a unit in the battle line and in two formations still
    // counts once.
    std::set<int32_t> placed;
    for (const Formation& formation : _state.formations)
        for (const msg::FormationSlot& slot : formation.slots)
            placed.insert({slot.heroId, slot.soldierId});

    double power = 0;
    for (const auto& [armyId, unit] : _state.units) {
        if (!unit.inBattleLine && !placed.contains(armyId)) continue;
        power += unitPower(armyId, formationStats(armyId));
    }
    return saturated(int64_t(power));
}

} // namespace velmora::server
