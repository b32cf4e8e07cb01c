#pragma once

#include "protocol/Message.h"
#include "protocol/StateCodes.h"

// What the lord does with his equipment, his bag, the forge, his research and the war flag. Every reply carries only
// its result: what changed comes first, in the pushes.

namespace velmora::msg {

/// Puts a free piece on a hero, into the slot of its kind, or takes off a piece that he wears.
struct EquipUse {
    static constexpr auto id = PacketDefine_EquipUse_Send;
    struct Request {
        int32_t heroId = 0;
        int32_t itemId = 0; ///< a server id
        void fields(auto& io) { io(heroId, itemId); }
    };
    using Reply = ResultOnly;
};

/// Each piece as `EquipUse` does, in slot order.
struct FullEquip {
    static constexpr auto id = PacketDefine_FullEquip_Send;
    struct Request {
        int32_t heroId = 0;
        std::vector<int32_t> itemIds;
        void fields(auto& io) { io(heroId, counted<int32_t>(itemIds)); }
    };
    using Reply = ResultOnly;
};

/// Raises a worn piece by some levels, never to its lord's level.
struct WarriorStreng {
    static constexpr auto id = PacketDefine_WarriorStreng_Send;
    struct Request {
        int32_t itemId = 0;
        uint8_t count = 1;
        void fields(auto& io) { io(itemId, count); }
    };
    using Reply = ResultOnly;
};

/// Raises each worn piece one level.
struct EquipBatchUp {
    static constexpr auto id = PacketDefine_EquipBatchUp_Send;
    struct Request {
        std::vector<int32_t> itemIds;
        void fields(auto& io) { io(counted<int32_t>(itemIds)); }
    };
    using Reply = ResultOnly;
};

/// Turns a rare piece into the next of its line, for free pieces of one kind and copper.
struct WarriorRecast {
    static constexpr auto id = PacketDefine_WarriorRecast_Send;
    struct Request {
        int32_t itemId = 0;
        std::vector<int32_t> materialIds;
        void fields(auto& io) { io(itemId, counted<int32_t>(materialIds)); }
    };
    using Reply = ResultOnly;
};

/// Opens an item some times, or makes a hero of ten of his souls.
struct UseItem {
    static constexpr auto id = PacketDefine_UseItem_Send;
    static constexpr int32_t MostAtOnce = 100;
    struct Request {
        int32_t itemId = 0;
        int32_t count = 0;
        void fields(auto& io) { io(itemId, count); }
    };
    using Reply = ResultOnly;
};

/// Sells a free piece of equipment for copper.
struct SellItem {
    static constexpr auto id = PacketDefine_SellItem_Send;
    struct Request {
        int32_t itemId = 0;
        void fields(auto& io) { io(itemId); }
    };
    using Reply = ResultOnly;
};

/// Makes a piece of equipment of ten of its fragments.
struct EquipItemMerge {
    static constexpr auto id = PacketDefine_EquipItemMerge_Send;
    struct Request {
        int32_t itemId = 0;
        int32_t count = 0;
        void fields(auto& io) { io(itemId, count); }
    };
    using Reply = ResultOnly;
};

/// How the forge draws new offers.
enum ForgeRefreshType : uint8_t {
    ForgeRefresh_Guide = 0, ///< the tutorial's, once
    ForgeRefresh_Low = 1,
    ForgeRefresh_Middle = 2,
    ForgeRefresh_High = 3,
};

/// Draws four new offers.
struct ForgeRefresh {
    static constexpr auto id = PacketDefine_ForgeRefresh_Send;
    struct Request {
        ForgeRefreshType type = ForgeRefresh_Low;
        void fields(auto& io) { io(within(type, ForgeRefresh_Guide, ForgeRefresh_High)); }
    };
    using Reply = ResultOnly;
};

/// Buys one of the offers.
struct ForgeBuy {
    static constexpr auto id = PacketDefine_ForgeBuy_Send;
    struct Request {
        uint8_t slot = 0;
        void fields(auto& io) { io(within(slot, 0, ForgeSlotCount - 1)); }
    };
    using Reply = ResultOnly;
};

/// Starts the research of a technology's next level, or, while that level runs, finishes it for gold.
struct TechResearch {
    static constexpr auto id = PacketDefine_TechResearch_Send;
    /// Finishing costs a gold for each of these seconds left, or part of them.
    static constexpr int SecondsPerGold = 600;
    struct Request {
        int32_t rowId = 0;
        void fields(auto& io) { io(rowId); }
    };
    using Reply = ResultOnly;
};

/// The lord level at which the war flag opens.
inline constexpr int WarFlagLevel = 30;

/// Makes runes of the next level of every three of a stack.
struct ZhanqiMergeRune {
    static constexpr auto id = PacketDefine_ZhanqiMergeRune_Send;
    static constexpr int32_t RunesPerMerge = 3;
    struct Request {
        int32_t itemId = 0;
        int32_t number = 0;
        void fields(auto& io) { io(itemId, number); }
    };
    using Reply = ResultOnly;
};

/// Puts one rune of a stack into an empty slot of the war flag.
struct ZhanqiMountRune {
    /// The effect of the runes that fit the first slot, and only there.
    static constexpr int DamageReduction = 4;
    static constexpr auto id = PacketDefine_ZhanqiMountRune_Send;
    struct Request {
        uint8_t slot = 0;
        int32_t itemId = 0;
        void fields(auto& io) { io(within(slot, 0, RuneSlotCount - 1), itemId); }
    };
    using Reply = ResultOnly;
};

/// Takes the rune out of a slot.
struct ZhanqiUnMountRune {
    static constexpr auto id = PacketDefine_ZhanqiUnMountRune_Send;
    struct Request {
        uint8_t slot = 0;
        void fields(auto& io) { io(within(slot, 0, RuneSlotCount - 1)); }
    };
    using Reply = ResultOnly;
};

} // namespace velmora::msg
