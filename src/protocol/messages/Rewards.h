#pragma once

#include "protocol/Message.h"

// What the server reports of purchases and rewards.

namespace velmora::msg {

/// Recharge orders that were paid and are not yet credited.
struct BadBuyNotify {
    static constexpr auto id = PacketDefine_BadBuyNotify;
    std::vector<int32_t> orders;
    void fields(auto& io) { io(counted<int32_t>(orders)); }
};

/// The slots of the mystery shop that changed.
struct DiscountNotify {
    static constexpr auto id = PacketDefine_DiscountNotify;
    struct Entry {
        int32_t slot = 0;
        int32_t packid = 0; ///< 0 for an empty slot
        uint8_t sold = 0;
        void fields(auto& io) { io(slot, packid, sold); }
    };
    std::vector<Entry> entries;
    void fields(auto& io) { io(counted<int32_t>(entries)); }
};

/// Prizes that lords won on the lucky wheels.
struct DialAwardNotify {
    static constexpr auto id = PacketDefine_DialAwardNotify;
    struct Entry {
        std::string playerName;
        int32_t row = 0;
        void fields(auto& io) { io(playerName, row); }
    };
    std::vector<Entry> entries;
    void fields(auto& io) { io(counted<int32_t>(entries)); }
};

struct SevenRechargeNotify {
    static constexpr auto id = PacketDefine_SevenRechargeNotify;
    struct Entry {
        uint32_t day = 0; ///< 0 is the account's first day
        uint32_t money = 0;
        void fields(auto& io) { io(day, money); }
    };
    std::vector<Entry> entries;
    void fields(auto& io) { io(counted<int32_t>(entries)); }
};

struct StageBoxNotify {
    static constexpr auto id = PacketDefine_StageBoxNotify;
    struct Entry {
        int32_t stageId = 0;
        uint8_t state = 0; ///< 1 once claimed
        void fields(auto& io) { io(stageId, state); }
    };
    std::vector<Entry> entries;
    void fields(auto& io) { io(counted<int32_t>(entries)); }
};

/// So many of an item, or of a currency for the ids below 7.
struct ItemEntry {
    int32_t itemId = 0;
    int32_t count = 0;
    bool operator==(const ItemEntry&) const = default;
    void fields(auto& io) { io(itemId, count); }
};

/// Shows the player what the server granted unasked.
struct RewardPresendNotify {
    static constexpr auto id = PacketDefine_RewardPresendNotify;
    std::vector<ItemEntry> items;
    void fields(auto& io) { io(counted<int32_t>(items)); }
};

} // namespace velmora::msg
