#include "main/NetSystem/MapRequests.h"

#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/Session.h"
#include "protocol/messages/Formation.h"
#include "protocol/messages/Login.h"

namespace velmora {

void sendMapMove(MapMoveType type, std::vector<int32_t> cities) {
    SendMsg<msg::MapMove>({type, std::move(cities)});
}

void subscribeCity(int32_t city) {
    GetMapData().gSubscribecity = city;
    GetMapData().clearList();
    SendMsg<msg::MapCitySubscribe>({city});
}

void askBrief(int32_t city, engine::Lifetime owner, std::function<void(const CityBattleBrief&)> answered) {
    SendMsg<msg::VsBrief>({city}, std::move(owner), std::move(answered), IfInFlight::Force);
}

void refillTeam(std::optional<int> team, engine::Lifetime owner, engine::Callback done) {
    ReplyCallback<msg::Supplement> callback;
    if (done) callback = onSuccess(std::move(done));
    SendMsg<msg::Supplement>({team}, std::move(owner), std::move(callback));
}

void borrowShadow() {
    SendMsg<msg::Shadow>();
}

void callConvene() {
    SendMsg<msg::MapConvene>();
}

void teleportTeam(int team, int32_t city) {
    _sendMsg<msg::MapTeam>({team}, {}, {}, IfInFlight::Force);
    _sendMsg<msg::MapTeleport>({city});
}

void handInEvent(int32_t guid) {
    SendMsg<msg::MapSubmitEvent>({guid});
}

void claimMapAward(int position) {
    _sendMsg<msg::MapTeam>({0}, {}, {}, IfInFlight::Force);
    SendMsg<msg::MapAward>({position - 1});
}

void askMeritBoxes(engine::Lifetime owner, ReplyCallback<msg::MexpOpen> answered) {
    SendMsg<msg::MexpOpen>({}, std::move(owner), onSuccess(std::move(answered)));
}

} // namespace velmora
