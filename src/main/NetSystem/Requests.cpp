/*
 * Takes a request from the templates of the header to the game connection. A team select may go
 * ahead of it, then its packet is looked up, and last its encoded body is sent. The select itself
 * goes through `_sendMsg`, which puts no select in front, so the two never recurse.
 */
#include "main/NetSystem/Requests.h"

#include "main/NetSystem/NetSystem.h"
#include "main/NetSystem/NetworkWaiting.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/Session.h"

namespace velmora::detail {
namespace {

/// The requests that no team select precedes.
constexpr std::array outMsg{PacketDefine_JyOut_Send,         PacketDefine_HeartBeat_Send,
                            PacketDefine_Appearnace_Send,    PacketDefine_MapAward_Send,
                            PacketDefine_BossShow_Send,      PacketDefine_RunWagon_Send,
                            PacketDefine_MexpOpen_Send,      ResponseProtect_Send,
                            PacketDefine_VsBrief_Send,       PacketDefine_BossRankAward_Send,
                            PacketDefine_BossAttackBuff_Send};

} // namespace

void selectActiveTeam(int32_t id, IfInFlight rule) {
    // A `g_teamId` of 1 goes out as team 0. The select's own result is ignored: whether the
    // request follows is decided separately, by its own packet.
    if (GetNetSystem().gameEntered() && std::ranges::find(outMsg, id) == outMsg.end())
        _sendMsg<msg::MapTeam>({.team = writeMapData().g_teamId - 1}, {}, {}, rule);
}

PacketBase* packetForSending(int32_t id, IfInFlight rule) {
    PacketBase* packet = GetNetSystem().packets().GetMsgPacket(id);
    if (!packet) {
        DispatchEvent(GameEvent_NetTip, "协议包error");
        engine::reportFailure(fmt::format("no packet class is registered for the request {:#x}", id));
        return nullptr;
    }
    // Under `Force` a packet in flight is handed out all the same.
    return packet->inFlight() && rule == IfInFlight::Drop ? nullptr : packet;
}

void transmit(int32_t id, std::string body, engine::Lifetime unanswered) {
    // The reply is already expected here, since the caller runs `expectReply` to make this
    // argument.
    setupNetworkError(id, std::move(unanswered));
    GetNetSystem().SendPacket(Connection::Game, {id, std::move(body)});
    startNetworkWaitting(id);
}

} // namespace velmora::detail
