#include "main/GameEvent/ShopEvents.h"
#include "main/NetSystem/PacketFactory.h"
#include "main/ServerData/ModelEvents.h"
#include "protocol/messages/Equipment.h"

// The replies only report: the items, heroes, offers, research and runes have changed by the pushes before them.

namespace velmora {
namespace {

/// Raises an event on success; the sender's callback hears every result.
template <class M, const auto& SuccessEvent>
class AnnouncingPacket : public RequestPacket<M> {
    void Execute(const typename M::Request&, const typename M::Reply& reply) override {
        if (reply.result == PacketState::Success) DispatchEvent(SuccessEvent);
    }
};

class CSUserItemPacket : public RequestPacket<msg::UseItem> {
    void Execute(const Request&, const Reply& reply) override {
        if (reply.result == PacketState::Success) DispatchEvent(GameEvent_UIBag_Succeed, 0);
    }
};

class CSSellItemPacket : public RequestPacket<msg::SellItem> {
    void Execute(const Request&, const Reply& reply) override {
        if (reply.result == PacketState::Success) DispatchEvent(GameEvent_UIBag_Succeed, 0);
    }
};

using CSForgeRefreshPacket = AnnouncingPacket<msg::ForgeRefresh, GameEvent_UIEquipSmelt_Succeed>;
using CSForgeBuyPacket = AnnouncingPacket<msg::ForgeBuy, GameEvent_GameEvent_UIEquip_Buy>;

} // namespace

void registerEquipmentPackets(PacketFactory& packets) {
    packets.RegisterMsgPacket<RequestPacket<msg::EquipUse>, RequestPacket<msg::FullEquip>,
                              RequestPacket<msg::WarriorStreng>, RequestPacket<msg::EquipBatchUp>,
                              RequestPacket<msg::WarriorRecast>>();
    packets.RegisterMsgPacket<CSUserItemPacket, CSSellItemPacket, RequestPacket<msg::EquipItemMerge>>();
    packets.RegisterMsgPacket<CSForgeRefreshPacket, CSForgeBuyPacket, RequestPacket<msg::TechResearch>>();
    packets.RegisterMsgPacket<RequestPacket<msg::ZhanqiMergeRune>, RequestPacket<msg::ZhanqiMountRune>,
                              RequestPacket<msg::ZhanqiUnMountRune>>();
}

} // namespace velmora
