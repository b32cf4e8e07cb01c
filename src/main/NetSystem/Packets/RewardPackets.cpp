/*
 * Stores what the server tells about offers, prize notices, recharge days and stage boxes, and
 * passes granted rewards on to the screens. Some messages replace the stored list and others add
 * to it, so the handlers differ in what happens to older entries. Where an event is sent, it
 * follows the change.
 */
#include "main/NetSystem/ItemEntries.h"
#include "main/NetSystem/PacketFactory.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/MDiscountShop.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "protocol/messages/Rewards.h"

namespace velmora {
namespace {

class SCBadBuyNotifyPacket : public PushPacket<msg::BadBuyNotify> {
    void Execute(const Push& push) override {
        // The message holds the full set of orders: ones it does not name are dropped, and an
        // empty message clears the set.
        GetGlobalData()._badBuyOrders = {push.orders.begin(), push.orders.end()};
        DispatchEvent(GameEvent_BadBuyNotify);
    }
};

class SCDiscountNotifyPacket : public PushPacket<msg::DiscountNotify> {
    void Execute(const Push& push) override {
        // Collected first and handed over in one call, so the shop gets the complete list at once.
        // Any nonzero sold value counts as sold.
        std::vector<DiscountItem> items;
        for (const auto& [slot, packid, sold] : push.entries)
            items.push_back({slot, packid, sold != 0});
        discountShop().updateItems(items);
        DispatchEvent(GameEvent_DiscountNotify);
    }
};

class SCDialAwardNotifyPacket : public PushPacket<msg::DialAwardNotify> {
    static constexpr size_t NoticesShown = 8;

    void Execute(const Push& push) override {
        auto& notices = GetPlayer()._dialAwardList;
        for (const auto& [playerName, row] : push.entries)
            notices.push_back({playerName, row});
        // New notices join at the back, so the one dropped from the front is the oldest. A message
        // without entries leaves the list alone.
        if (!push.entries.empty() && notices.size() > NoticesShown) notices.pop_front();
        DispatchEvent(GameEvent_UIDialAward_Updated);
    }
};

class SCSevenRechargeNotifyPacket : public PushPacket<msg::SevenRechargeNotify> {
    void Execute(const Push& push) override {
        // Keyed by day, so a day sent again replaces its earlier sum. No event is sent from here.
        for (const auto& [day, money] : push.entries)
            GetPlayer()._sevenRechargeList[day] = {day, money};
    }
};

class SCStageBoxNotifyPacket : public PushPacket<msg::StageBoxNotify> {
    void Execute(const Push& push) override {
        for (const auto& [stageId, state] : push.entries)
            GetPlayer()._stageBoxList.push_back({stageId, state});
    }
};

class SCRewardPresendNotify : public PushPacket<msg::RewardPresendNotify> {
    // Nothing is stored: the amounts travel with the event, and what to do with them is up to its
    // listeners.
    void Execute(const Push& push) override { DispatchEvent(GameEvent_RewardsGranted, amountsOf(push.items)); }
};

} // namespace

void registerRewardPackets(PacketFactory& packets) {
    packets.RegisterMsgPacket<SCBadBuyNotifyPacket, SCDiscountNotifyPacket, SCDialAwardNotifyPacket,
                              SCSevenRechargeNotifyPacket, SCStageBoxNotifyPacket, SCRewardPresendNotify>();
}

} // namespace velmora
