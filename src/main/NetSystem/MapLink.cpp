/*
 * Builds the map connections as a chain: a team's socket connects, its login goes out, and only a
 * successful reply starts the next team.
 */
#include "main/NetSystem/MapLink.h"

#include "main/NetSystem/NetSystem.h"
#include "main/NetSystem/Requests.h"
#include "main/ServerData/Session.h"

namespace velmora {
namespace {

// Runs for teams 0, 1 and so on, and calls `completion` at `TeamCount`. A refused login stops the
// chain there, without `completion`.
void linkTeamsFrom(int team, engine::Callback completion) {
    if (team == TeamCount) return completion();
    linkMapTeam(team, engine::Lifetime::forever(), [=] { linkTeamsFrom(team + 1, completion); });
}

} // namespace

void linkMapTeam(int team, engine::Lifetime owner, engine::Callback completion) {
    GetNetSystem().CreateMapConnect(team, [=] {
        const msg::MapLogin::Request request{ArmyId::of(session().gUid, team), session().gSessionKey};
        auto& packet = *GetNetSystem().packets().GetMsgPacket<msg::MapLogin>();
        packet.forgetRequests();
        packet.expectReply(request, completion ? owner : engine::Lifetime(), onSuccess(completion));
        GetNetSystem().SendPacket(mapConnection(team), {msg::MapLogin::id, protocol::encode(request)});
    });
}

void createMapLink(engine::Lifetime owner, engine::Callback completion) {
    // `CreateMapConnect` refuses a team that still has a socket, so the chain would stall at team
    // 0 without this.
    GetNetSystem().CloseMapConnect();
    linkTeamsFrom(0, [=] {
        if (completion && owner.alive()) completion();
    });
}

void RelinkMap() {
    createMapLink(engine::Lifetime::forever(), [] { DispatchEvent(GameEvent_NetMapRelinked); });
}

} // namespace velmora
