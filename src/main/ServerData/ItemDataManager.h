#pragma once

#include "engine/base/Service.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace velmora {

struct PropRow;
struct ShopRow;

/// One stack of items, or one piece of equipment.
struct ItemData {
    /// Binds the catalogue row and, for equipment, the stats at its level, which is at least 1.
    void setData();
    bool isFree() const { return _ItemUsed == 0; }

    uint32_t _ItemServerID = 0;
    int32_t _ItemTableID = 0;
    uint32_t _CurrentItemCount = 0;
    uint8_t _ItemUsed = 0; ///< 1 while worn by a hero or set into the war flag
    int32_t _ItemEquipLevel = 0;
    const PropRow* _PropData = nullptr; ///< null for an id that the catalogue lacks
    int _EquipHp = 0;
    int _EquipAtk = 0;
    int _EquipSpeed = 0;
};

/// The lord's items under their server ids. A push replaces or removes records, so a screen keeps ids.
class ItemDataManager {
public:
    using ShopRows = std::vector<const ShopRow*>;

    void init() { _AllItemTable.clear(); }

    /// Replaces any record of that server id by a fresh one.
    ItemData& CreateItem(uint32_t serverId);
    void DeleteItem(uint32_t serverId) { _AllItemTable.erase(serverId); }
    ItemData* GetItem(uint32_t serverId);

    /// How many the lord owns, worn or not.
    int GetItemCount(int32_t tableId) const;
    /// The server id of some record of that item.
    std::optional<uint32_t> GetItemGuid(int32_t tableId) const;
    /// The number of free records, whatever their stack sizes: of one item, and of one item subtype.
    int GetEquipCount(int32_t tableId) const;
    int GetEquipByPos(int subtype) const;
    /// The free pieces of that item other than `serverId`, lowest level first: what a recast may consume.
    std::vector<uint32_t> GetEquipListByLevel(uint32_t serverId, int32_t tableId) const;

    std::map<uint32_t, ItemData> _AllItemTable;
    // The item shop's three tabs, as it last filled them
    ShopRows _ItemList;
    ShopRows _GiftList;
    ShopRows _OtherList;
};

inline ItemDataManager& GetItemDataManager() {
    return engine::service<ItemDataManager>();
}

} // namespace velmora
