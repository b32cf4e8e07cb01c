/*
 * Reports a successful shop purchase to the analytics services and then tells the open views of
 * it. The reply supplies the result alone; shop, item and count are taken from the request that it
 * answers.
 */
#include "main/Config/TableDataManager.h"
#include "main/GameEvent/ShopEvents.h"
#include "main/NetSystem/PacketFactory.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/libs/QSdk.h"
#include "platform/Analytics.h"
#include "platform/Host.h"
#include "protocol/messages/Shop.h"

namespace velmora {
namespace {

class CSStoreBuyPacket : public RequestPacket<msg::ShopBuy> {
    void Execute(const Request& request, const Reply& reply) override {
        if (reply.result != PacketState::Success) return;
        reportSpend(request);
        // Counted for purchases in any shop, whereas reportSpend passes over those outside the
        // Item and Hero shops.
        platform::host().analytics->itemBought(std::to_string(request.itemId), std::to_string(request.shop),
                                               request.count);
        for (const Event<> event :
             {GameEvent_UIAdvanced_Buy, GameEvent_UITrain_UpdateItemNum, GameEvent_UIStoreBuy_Succeed,
              GameEvent_GameEvent_UIEquip_Buy, GameEvent_UIWarriorStoreBuy_Update})
            DispatchEvent(event);
    }

    /// Here and not in the buy dialog, which may have closed by now.
    static void reportSpend(const Request& request) {
        if (request.shop != ShopKind::Item && request.shop != ShopKind::Hero) return;
        const ShopRow* goods = tables().findGoods(request.shop, request.itemId);
        // An item without a row in the tables has no known price, so no spend is reported; the
        // views are still told.
        if (!goods) return;
        // The row's price is for one piece: a price of 50 and a count of 3 report 150.
        const int cost = goods->price() * request.count;
        // The push of the new balance has come before the reply.
        platform::host().analytics->coinSpent("buyitem", platform::Analytics::Gold, cost, GetPlayer()._Gold);
        QSdk::onPurchase(QSdk::PurchaseType::Gold, std::to_string(request.itemId), request.count, cost);
    }
};

} // namespace

void registerShopPackets(PacketFactory& packets) {
    packets.RegisterMsgPacket<CSStoreBuyPacket, RequestPacket<msg::VipRecharge>>();
}

} // namespace velmora
