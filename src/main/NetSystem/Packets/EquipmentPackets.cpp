/*
 * Registers the requests about equipment, items, the forge, research and runes, and raises an
 * event for the few whose success concerns more than the sender. Those few override `Execute`,
 * which runs before the sender's callback; the others are plain `RequestPacket` types under a
 * shorter name.
 */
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
    // The event is a template argument taken by reference, so it must be an object with static
    // storage, and its type may differ from one use to the next. It is raised without arguments,
    // which is why the two classes below, whose event takes a number, do not use this template.
    void Execute(const typename M::Request&, const typename M::Reply& reply) override {
        if (reply.result == PacketState::Success) DispatchEvent(SuccessEvent);
    }
};

class CSUserItemPacket : public RequestPacket<msg::UseItem> {
    void Execute(const Request&, const Reply& reply) override {
        // `SCSoldierValueNotifyPacket` raises the same event with the id of a unit. Here no unit
        // is concerned, so 0 is passed.
        if (reply.result == PacketState::Success) DispatchEvent(GameEvent_UIBag_Succeed, 0);
    }
};

class CSSellItemPacket : public RequestPacket<msg::SellItem> {
    void Execute(const Request&, const Reply& reply) override {
        if (reply.result == PacketState::Success) DispatchEvent(GameEvent_UIBag_Succeed, 0);
    }
};

using CSEquipUsePacket = RequestPacket<msg::EquipUse>;
using CSEquipFullUsePacket = RequestPacket<msg::FullEquip>;
using CSWarriorStrengPacket = RequestPacket<msg::WarriorStreng>;
using CSWarriorStrengAllPacket = RequestPacket<msg::EquipBatchUp>;
using CSWarriorRecastPacket = RequestPacket<msg::WarriorRecast>;
using CSEquipItemMerge = RequestPacket<msg::EquipItemMerge>;
using CSTechResearchPacket = RequestPacket<msg::TechResearch>;
using CSZhanqiMergeRunePacket = RequestPacket<msg::ZhanqiMergeRune>;
using CSZhanqiMountRunePacket = RequestPacket<msg::ZhanqiMountRune>;
using CSZhanqiUnMountRunePacket = RequestPacket<msg::ZhanqiUnMountRune>;
using CSForgeRefreshPacket = AnnouncingPacket<msg::ForgeRefresh, GameEvent_UIEquipSmelt_Succeed>;
using CSForgeBuyPacket = AnnouncingPacket<msg::ForgeBuy, GameEvent_GameEvent_UIEquip_Buy>;

} // namespace

void registerEquipmentPackets(PacketFactory& packets) {
    // The grouping into several calls has no effect on the result, as all of them add to the same
    // map.
    packets.RegisterMsgPacket<CSEquipUsePacket, CSEquipFullUsePacket, CSWarriorStrengPacket, CSWarriorStrengAllPacket,
                              CSWarriorRecastPacket>();
    packets.RegisterMsgPacket<CSUserItemPacket, CSSellItemPacket, CSEquipItemMerge>();
    packets.RegisterMsgPacket<CSForgeRefreshPacket, CSForgeBuyPacket, CSTechResearchPacket>();
    packets.RegisterMsgPacket<CSZhanqiMergeRunePacket, CSZhanqiMountRunePacket, CSZhanqiUnMountRunePacket>();
}

} // namespace velmora
