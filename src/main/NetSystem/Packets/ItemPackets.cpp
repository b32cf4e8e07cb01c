/*
 * Applies the pushes about items, forge offers and inlaid runes to the models. Entries are merged
 * one by one, so whatever a push does not name stays as it was. Items and offers are followed by
 * events once all entries are in; runes change without one.
 */
#include "main/NetSystem/PacketFactory.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "protocol/messages/Items.h"

namespace velmora {
namespace {

class SCItemNotifyPacket : public PushPacket<msg::ItemNotify> {
    /// The ids up to this one are kept for currencies.
    static constexpr int32_t LastReservedId = 10;

    void Execute(const Push& push) override {
        for (const Push::Entry& entry : push.entries) {
            // A count of 0 is how the server takes an item away.
            if (entry.count == 0)
                GetItemDataManager().DeleteItem(entry.serverId);
            else
                store(entry);
        }
        DispatchEvent(GameEvent_UIStore_Succeed);
        DispatchEvent(GameEvent_UISevenTarget_Open);
    }

    static void store(const Push::Entry& entry) {
        ItemData& item = GetItemDataManager().CreateItem(entry.serverId);
        item._ItemTableID = int32_t(entry.tableId);
        item._CurrentItemCount = entry.count;
        item._ItemUsed = entry.used;
        item._ItemEquipLevel = int32_t(entry.level);
        // Must come after the table id is set. Ids 1 to 10 stop before this step, and 11 is the
        // first to reach it.
        if (item._ItemTableID > LastReservedId) item.setData();
    }
};

class SCForgeNotifyPacket : public PushPacket<msg::ForgeNotify> {
    void Execute(const Push& push) override {
        for (const auto& [slot, itemId, bought] : push.entries)
            GetGlobalData()._SmeltEquip[slot + 1] = ForgeOffer{slot, itemId, bought != 0};
        DispatchEvent(GameEvent_UIEquipSmelt_Succeed);
    }
};

class SCZhanqiRuneNotifyPacket : public PushPacket<msg::ZhanqiRuneNotify> {
    void Execute(const Push& push) override {
        // Unlike the forge slots, these are used as they arrive, without a shift.
        for (const auto& [slot, runeId] : push.entries)
            GetPlayer()._inlayRuneList[slot] = {slot, runeId};
    }
};

} // namespace

void registerItemPackets(PacketFactory& packets) {
    packets.RegisterMsgPacket<SCItemNotifyPacket, SCForgeNotifyPacket, SCZhanqiRuneNotifyPacket>();
}

} // namespace velmora
