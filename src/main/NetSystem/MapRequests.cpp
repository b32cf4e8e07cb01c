/*
 * Turns what the lord does on the world map into requests and into changes of the shared war
 * model. Some functions change the model before they send, some only from the reply, and the later
 * ones only change the model. Requests act for the active team that `activateTeam` sets, unless a
 * function selects a team itself just before. The fog fight relies on order: `showFogCamp` stores
 * the zone that `beginFogFight` sends.
 */
#include "main/NetSystem/MapRequests.h"

#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/MapEvents.h"
#include "main/ServerData/Session.h"
#include "protocol/messages/Formation.h"
#include "protocol/messages/Login.h"
#include "protocol/messages/War.h"

#include <algorithm>

namespace velmora {

void sendMapMove(MapMoveType type, std::vector<int32_t> cities) {
    SendMsg<msg::MapMove>({type, std::move(cities)});
}

void subscribeCity(int32_t city) {
    writeMapData().gSubscribecity = city;
    writeMapData().clearList();
    SendMsg<msg::MapCitySubscribe>({city});
}

// Scales the team's count by the share of the attacker's soldiers that survived, so `team` must
// have been the attacking side. Any result but a win of the attacker leaves nobody.
void keepSurvivors(int team, const FightInfo& record, const FightInfo& outcome) {
    const auto soldiers = [](const FightSide& side) {
        int64_t count = 0;
        for (const FightTeam& block : side.teams)
            count += block.soldier_num;
        return count;
    };
    auto& map = writeMapData();
    // Nothing to keep before the server has sent the team's count.
    std::optional<int32_t>& count = map._CurrentSoldierTeam[team];
    if (!count) return;
    const int64_t before = soldiers(record.attacker);
    const int64_t left = outcome.result == FightInfo::AttackerWon ? soldiers(outcome.attacker) : 0;
    // With a count of 900, 600 soldiers before and 400 left, this gives 900 * 400 / 600 = 600,
    // rounded down. The cap at `before` keeps a fight from adding soldiers, and a record without
    // soldiers gives 0 instead of a division by zero.
    count = before > 0 ? int32_t(*count * std::min(left, before) / before) : 0;
    // Refreshes the active team, which need not be `team`. `g_teamId` counts from 1, the argument
    // from 0.
    map.mirrorActiveTeam(map.g_teamId - 1);
    DispatchEvent(GameEvent_GuoZhan_UpdateMap, {.teamid = team});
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

void teleportTeam(int team, int32_t city, ReplyCallback<msg::MapTeleport> answered) {
    // Selects `team` by hand, and first, so that the flight concerns it even while another team is
    // active.
    _sendMsg<msg::MapTeam>({team}, {}, {}, IfInFlight::Force);
    _sendMsg<msg::MapTeleport>({city}, engine::Lifetime::forever(), std::move(answered));
}

void handInEvent(int32_t guid) {
    SendMsg<msg::MapSubmitEvent>({guid});
}

void claimEvents(std::vector<int32_t> guids, engine::Lifetime owner, engine::Callback claimed) {
    // Copied out before `guids` is moved into the callback. The list must hold at least one id.
    const int32_t first = guids.front();
    SendMsg<msg::MapSubmitEvent>(
        {first}, std::move(owner),
        [guids = std::move(guids), claimed = std::move(claimed)](const msg::MapSubmitEvent::Reply& reply) {
            if (reply.result != PacketState::Success) return;
            for (const int32_t guid : guids)
                writeMapData()._eventList.erase(guid);
            claimed();
        });
}

// The arrays differ in their base: team 2 finds its city at index 1 of `gThreeCitys` but its duel
// at index 2 of `g_teamchallengeState`.
void activateTeam(int team) {
    auto& map = writeMapData();
    map.g_teamId = team;
    map.gcity = map.gThreeCitys[team - 1];
    map.mirrorActiveTeam(team - 1);
    map.gchallengeState = map.g_teamchallengeState[team];
}

void watchDuel(engine::Lifetime owner, engine::Callback watching) {
    // Raised before the server answers; `stopWatchingDuel` lowers it again.
    writeMapData().gchallengeFlag = true;
    SendMsg<msg::MapPvpWatch>({}, std::move(owner), onSuccess(std::move(watching)));
}

void stopWatchingDuel() {
    writeMapData().gchallengeFlag = false;
}

void showFogCamp(int zone, int fogId, engine::Lifetime owner, engine::Callback shown) {
    // Replaces the whole encounter, so what an earlier camp left in its other fields, `running`
    // included, returns to the defaults.
    writeMapData()._fogEncounter = {.zone = zone, .fogId = fogId};
    SendMsg<msg::FogShow>({.zone = uint8_t(zone)}, std::move(owner),
                          [shown = std::move(shown)](const msg::FogShow::Reply&) {
                              if (shown) shown();
                          });
}

void beginFogFight(engine::Lifetime owner, ReplyCallback<msg::FogBegin> answered) {
    auto& map = writeMapData();
    map.clearList();
    map._fogEncounter.running = true;
    // The zone comes from the last `showFogCamp`, which therefore has to run before this.
    SendMsg<msg::FogBegin>({.zone = uint8_t(map._fogEncounter.zone)}, std::move(owner), std::move(answered));
}

void leaveFogFight() {
    writeMapData()._fogEncounter.running = false;
}

void showBossScene(bool shown) {
    writeMapData().g_bossScene = shown;
}

void claimBossRankAward(int32_t guid) {
    writeMapData()._bossState.reset();
    SendMsg<msg::BossRankAward>({.guid = guid});
}

void claimMapAward(int position) {
    _sendMsg<msg::MapTeam>({0}, {}, {}, IfInFlight::Force);
    // Positions count from 1 on the caller's side and from 0 in the request: position 3 goes out
    // as 2.
    SendMsg<msg::MapAward>({position - 1});
}

void askMeritBoxes(engine::Lifetime owner, ReplyCallback<msg::MexpOpen> answered) {
    SendMsg<msg::MexpOpen>({}, std::move(owner), onSuccess(std::move(answered)));
}

void mapOpened() {
    WorldMapDataManager& war = writeMapData();
    war.g_teamId = 1;
    war.gSceneState = 1;
    ++war.gLoginCount;
}

void cityOpened() {
    writeMapData().gSceneState = 0;
}

void mapClosed() {
    writeMapData().forgetClosedMap();
}

void eventRanOut(int32_t guid) {
    writeMapData()._eventList.erase(guid);
}

void cartRanOut(int32_t id) {
    writeMapData().forgetCart(id);
}

void conveneEnded(int32_t id) {
    std::erase_if(writeMapData()._conveneList, [id](const ConveneEntry& call) { return call.id == id; });
}

void dropFoggedConvenes(const std::set<int>& openCities) {
    std::erase_if(writeMapData()._conveneList,
                  [&](const ConveneEntry& call) { return !openCities.contains(call.cityId); });
}

void dropAllConvenes() {
    writeMapData()._conveneList.clear();
}

void escortRequestExpired() {
    // Clears the id alone; the rest of `_escort` stays as it is.
    writeMapData()._escort.gProtecterId = 0;
}

} // namespace velmora
