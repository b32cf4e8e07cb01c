#include "main/Config/TableDataManager.h"
#include "main/GameEvent/ShopEvents.h"
#include "main/NetSystem/PacketFactory.h"
#include "main/libs/QSdk.h"
#include "protocol/messages/Shop.h"

namespace velmora {
namespace {

class CSStoreBuyPacket : public RequestPacket<msg::ShopBuy> {
    void Execute(const Request& request, const Reply& reply) override {
        if (reply.result != PacketState::Success) return;
        reportSpend(request);
        for (const Event<> event :
             {GameEvent_UIAdvanced_Buy, GameEvent_UITrain_UpdateItemNum, GameEvent_UIStoreBuy_Succeed,
              GameEvent_GameEvent_UIEquip_Buy, GameEvent_UIWarriorStoreBuy_Update})
            DispatchEvent(event);
    }

    /// Here and not in the buy dialog, which may have closed by now.
    static void reportSpend(const Request& request) {
        if (request.shop != ShopKind::Item && request.shop != ShopKind::Hero) return;
        if (const ShopRow* goods = tables().findGoods(request.shop, request.itemId))
            QSdk::onPurchase(QSdk::PurchaseType::Gold, std::to_string(request.itemId), request.count,
                             goods->price() * request.count);
    }
};

} // namespace

void registerShopPackets(PacketFactory& packets) {
    packets.RegisterMsgPacket<CSStoreBuyPacket, RequestPacket<msg::VipRecharge>>();
}

} // namespace velmora
