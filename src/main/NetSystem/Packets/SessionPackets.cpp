/*
 * Applies the reply of a map login to the map model and turns a kick notice into the session's
 * end. The login picks the model slots by the team of the army in its request, since the reply
 * supplies the city alone. Team, heartbeat and gate messages use the plain request packet with no
 * handling added here.
 */
#include "main/NetSystem/NetSystem.h"
#include "main/NetSystem/PacketFactory.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/Session.h"
#include "protocol/messages/Login.h"

namespace velmora {
namespace {

class CSMapLoginPacket : public RequestPacket<msg::MapLogin> {
    void Execute(const Request& request, const Reply& reply) override {
        const int team = request.army.team();
        if (team == 0) writeMapData().gcity = reply.city;
        writeMapData().gThreeCitys[team] = reply.city;

        const auto& cities = writeMapData()._BuidId;
        const auto city = cities.find(reply.city);
        const bool atPeace = city != cities.end() && city->second.state == 0;
        // A city missing from _BuidId, or one whose state is not 0, leaves the team's battle state
        // as it was.
        if (atPeace) writeMapData().g_battleStates[team] = 0;
    }
};

using CSMapTeamPacket = RequestPacket<msg::MapTeam>;
using CSHertBeatPacket = RequestPacket<msg::HeartBeat>;
using CSGatePacket = RequestPacket<msg::Gate>;

class SCKickNotifyPacket : public PushPacket<msg::KickNotify> {
    void Execute(const Push&) override {
        // The session runs on under the notice, its connections open, but nothing reconnects it any more.
        GetNetSystem().setEndedByServer(true);
        DispatchEvent(GameEvent_NetKicked);
    }
};

} // namespace

void registerSessionPackets(PacketFactory& packets) {
    packets.RegisterMsgPacket<CSMapLoginPacket, CSMapTeamPacket, CSHertBeatPacket, CSGatePacket, SCKickNotifyPacket>();
}

} // namespace velmora
