/*
 * Reacts to the replies about saving and using a formation. An answered save may send the
 * formation on to the world map, and a successful use raises an event.
 */
#include "main/GameEvent/FormationEvents.h"
#include "main/NetSystem/MapRequests.h"
#include "main/NetSystem/PacketFactory.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "protocol/messages/Formation.h"

namespace velmora {
namespace {

/// A team that has lost no soldier takes its new formation onto the world map at once.
void checkMapFormation() {
    const auto& map = GetMapData();
    // A total of 0 means there is no team to update. With 500 of 500 soldiers the formation is
    // sent; with 499 it is not.
    if (map._TotalSoldierCount <= 0 || map._CurrentSoldierCount != map._TotalSoldierCount) return;
    SendMsg<msg::FormationUse>({FormationUseKind::MapTeam, uint8_t(GetPlayer()._formationPvpID)});
    refillTeam(std::nullopt);
}

class CSFormationSavePacket : public RequestPacket<msg::FormationSave> {
    // Waiting for the reply keeps the use request behind the save that it builds on.
    void Execute(const Request&, const Reply&) override { checkMapFormation(); }
};

class CSFormationUsePacket : public RequestPacket<msg::FormationUse> {
    void Execute(const Request&, const Reply& reply) override {
        if (reply.result == PacketState::Success) DispatchEvent(GameEvent_UIRecruitOpen_Succeed);
    }
};

} // namespace

void registerFormationPackets(PacketFactory& packets) {
    packets.RegisterMsgPacket<CSFormationSavePacket, CSFormationUsePacket>();
}

} // namespace velmora
