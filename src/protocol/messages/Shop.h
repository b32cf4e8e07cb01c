#pragma once

#include "protocol/Message.h"

namespace velmora::msg {

/// Buys goods of one of the fixed shops.
struct ShopBuy {
    static constexpr auto id = PacketDefine_ShopBuy_Send;
    static constexpr int32_t MostAtOnce = 99;
    /// Goods with a higher id are items.
    static constexpr int32_t LastHeroId = 15000;
    struct Request {
        int32_t itemId = 0; ///< an item, or in the hero shop also a hero
        int32_t shop = 0;   ///< a `ShopKind`
        int32_t count = 0;
        void fields(auto& io) { io(itemId, shop, count); }
    };
    using Reply = ResultOnly;
};

/// Asks what the VIP screen needs before it opens.
struct VipRecharge {
    static constexpr auto id = PacketDefine_VipRecharge_Send;
    using Request = Empty;
    struct Reply {
        int32_t result = 0;
        uint8_t giftClaimable = 0; ///< not 0 while today's VIP gift waits
        void fields(auto& io) { io(result, giftClaimable); }
    };
};

/// Asks for a recharge product that the channel has been paid for.
struct Recharge {
    static constexpr auto id = PacketDefine_Recharge_Send;
    /// Paid, and credited later.
    static constexpr int32_t CreditedLater = 259;
    struct Request {
        uint8_t product = 0;
        std::string orderId;
        std::string payload; ///< the road's proof of payment
        std::string type;    ///< the road
        void fields(auto& io) { io(product, orderId, payload, type); }
    };
    using Reply = ResultOnly;
};

/// The red packets' state.
struct RedBag {
    static constexpr auto id = PacketDefine_RedBag_Send;
    using Request = Empty;
    struct Reply {
        int32_t result = 0;
        uint8_t isRecive = 0;
        int32_t days = 0;
        void fields(auto& io) { io(result, isRecive, days); }
    };
};

} // namespace velmora::msg
