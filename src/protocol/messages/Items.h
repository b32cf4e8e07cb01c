#pragma once

#include "protocol/Message.h"
#include "protocol/StateCodes.h"

// The lord's items, the forge's offers and the war flag's runes.

namespace velmora::msg {

struct ItemNotify {
    static constexpr auto id = PacketDefine_ItemNotify;
    struct Entry {
        uint32_t serverId = 0;
        uint32_t tableId = 0;
        uint32_t count = 0; ///< 0 when the item is gone
        uint8_t used = 0;   ///< 1 while worn or inlaid
        uint32_t level = 0;
        void fields(auto& io) { io(serverId, tableId, count, used, level); }
    };
    std::vector<Entry> entries;
    void fields(auto& io) { io(counted<int32_t>(entries)); }
};

struct ForgeNotify {
    static constexpr auto id = PacketDefine_ForgeNotify;
    struct Entry {
        uint8_t slot = 0;
        int32_t itemId = 0;
        uint8_t bought = 0;
        void fields(auto& io) { io(within(slot, 0, ForgeSlotCount - 1), itemId, bought); }
    };
    std::vector<Entry> entries;
    void fields(auto& io) { io(counted<int32_t>(entries)); }
};

struct ZhanqiRuneNotify {
    static constexpr auto id = PacketDefine_ZhanqiRuneNotify;
    struct Entry {
        int32_t slot = 0;
        int32_t runeId = 0; ///< 0 empties the slot
        void fields(auto& io) { io(within(slot, 0, RuneSlotCount - 1), runeId); }
    };
    std::vector<Entry> entries;
    void fields(auto& io) { io(counted<int32_t>(entries)); }
};

} // namespace velmora::msg
