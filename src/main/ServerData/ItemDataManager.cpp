/*
 * Keeps item records in a map ordered by server id and takes its counts by walking that map.
 * CreateItem leaves only the server id set, so the table id and level must be filled in before
 * setData can bind the catalogue row. GetEquipByPos relies on that bound row, while the other
 * counts compare table ids alone.
 */
#include "main/ServerData/ItemDataManager.h"

#include "engine/base/Lookup.h"
#include "main/Config/TableDataManager.h"
#include "main/Config/UnitStats.h"

#include <algorithm>
#include <climits>

namespace velmora {

void ItemData::setData() {
    _PropData = tables()._PropDataManager.find(_ItemTableID);
    if (!_PropData || !_PropData->isEquipment()) return;

    // Level 0 becomes 1 before the stats are worked out, and the record keeps the raised level.
    if (_ItemEquipLevel == 0) _ItemEquipLevel = 1;
    const UnitStats stats = equipmentStats(tables(), _ItemTableID, _ItemEquipLevel);
    _EquipHp = stats.hp;
    _EquipAtk = stats.attack;
    _EquipSpeed = stats.attackSpeed;
}

ItemData& ItemDataManager::CreateItem(uint32_t serverId) {
    return _AllItemTable[serverId] = ItemData{._ItemServerID = serverId};
}

ItemData* ItemDataManager::GetItem(uint32_t serverId) {
    return engine::findIn(_AllItemTable, serverId);
}

int ItemDataManager::GetItemCount(int32_t tableId) const {
    int64_t count = 0;
    for (const auto& [id, item] : _AllItemTable)
        if (item._ItemTableID == tableId) count += item._CurrentItemCount;
    // The sum runs in 64 bits and is capped here: two stacks of 2,000,000,000 give 2,147,483,647,
    // not a negative number.
    return int(std::min<int64_t>(count, INT_MAX));
}

std::optional<uint32_t> ItemDataManager::GetItemGuid(int32_t tableId) const {
    // The map is ordered, so the lowest matching server id wins.
    for (const auto& [id, item] : _AllItemTable)
        if (item._ItemTableID == tableId) return id;
    return std::nullopt;
}

int ItemDataManager::GetEquipCount(int32_t tableId) const {
    int count = 0;
    for (const auto& [id, item] : _AllItemTable)
        count += item.isFree() && item._ItemTableID == tableId;
    return count;
}

int ItemDataManager::GetEquipByPos(int subtype) const {
    int count = 0;
    // A record with no catalogue row bound is passed over.
    for (const auto& [id, item] : _AllItemTable)
        count += item.isFree() && item._PropData && item._PropData->subtype == subtype;
    return count;
}

std::vector<uint32_t> ItemDataManager::GetEquipListByLevel(uint32_t serverId, int32_t tableId) const {
    std::vector<uint32_t> others;
    for (const auto& [id, item] : _AllItemTable)
        if (id != serverId && item.isFree() && item._ItemTableID == tableId) others.push_back(id);
    // Equal levels stay in server id order: levels 3, 1, 3 under ids 5, 7, 9 give 7, 5, 9.
    std::ranges::stable_sort(others, {}, [this](uint32_t id) { return _AllItemTable.at(id)._ItemEquipLevel; });
    return others;
}

} // namespace velmora
