/*
 * Turns the war map's network messages into changes of the shared state behind writeMapData(), and
 * tells the screens about them through game events. A handler that changes state does so before it
 * dispatches, so listeners that read the state back find it current. Some events wait for the next
 * frame or a fraction of a second, and their callbacks carry copies because the message is gone by
 * then. Reply handlers take from the request what the reply does not repeat, such as the team or
 * the event's guid. The classes are local to this unit, and registerMapPackets hands them to the
 * packet factory.
 */
#include "engine/base/Clock.h"
#include "engine/base/Scheduler.h"
#include "main/Config/DataConstDefine.h"
#include "main/GameEvent/BattleEvents.h"
#include "main/GameEvent/FormationEvents.h"
#include "main/NetSystem/MapRequests.h"
#include "main/NetSystem/MapScreenLink.h"
#include "main/NetSystem/PacketFactory.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/GlobalDataManager.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/MapEvents.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/TalkDataManager.h"
#include "main/UI/Navigation/Navigation.h"
#include "protocol/PlayerValueType.h"
#include "protocol/messages/Formation.h"
#include "protocol/messages/Map.h"

namespace velmora {
namespace {

using PacketState::Success;

// Arrival stamp for events, convenes, broadcasts and the map phase, taken from one clock so that
// they can be compared.
int64_t now() {
    return int64_t(engine::wallClock().now());
}

// The lifetime is forever, so no object's end cancels the callback. It must capture by value and
// look up shared state afresh when it runs, since the packet that scheduled it may be gone.
void later(double seconds, engine::Callback callback) {
    engine::scheduler().after(seconds, engine::Lifetime::forever(), std::move(callback));
}

// Same rule as for later(): capture copies, never the push or a reference into it.
void nextFrame(engine::Callback callback) {
    engine::scheduler().nextFrame(engine::Lifetime::forever(), std::move(callback));
}

/// The team of one of the lord's own armies; none for another lord's, or for an id that names no team.
std::optional<int> ownTeam(int32_t guid) {
    // An army id packs the lord's uid and the team number into one integer. The sign is tested
    // first, and the upper bound on the team keeps the result usable as an index into the per-team
    // arrays.
    const ArmyId army{guid};
    if (guid < 0 || army.uid() != session().gUid || army.team() >= TeamCount) return std::nullopt;
    return army.team();
}

// Rows about other lords' armies pass through here as well and change nothing, so callers need not
// sort them out first.
void setOwnBattleState(int32_t guid, MapUnitState state) {
    if (const auto team = ownTeam(guid)) writeMapData().g_battleStates[*team] = int(state);
}

// The row's own time is kept beside the moment of arrival, so a countdown can be reckoned from
// when the row came in. Storing the same row again therefore starts its countdown anew.
MapEvent eventOf(const msg::MapEventRow& row) {
    return {row.guid, row.type, row.typeId, row.time, row.cityId, uint8_t(row.side), row.result, now()};
}

// Cities, armies and marches

class SCMapCityPresendPacket : public PushPacket<msg::MapCityPresendNotify> {
    void Execute(const Push& push) override {
        // The board is null while no map board is there. The city data is written regardless, and
        // only the drawing is skipped.
        MapCityBoard* board = mapCityBoard();
        for (const msg::CityRow& row : push.cities) {
            writeMapData()._BuidId[row.city] = {row.city, uint8_t(row.side), row.state};
            if (board && board->hasCityView(row.city)) {
                // Sides count from 0 in the message and from 1 on the board, so side 0 is drawn as
                // 1.
                board->updateCitySide(row.city, int(row.side) + 1);
                board->updateCityState(row.city, row.state);
            }
        }
        // Runs after the rows are applied, because it reads the states the board has just been
        // given. A team whose city shows state 0 is set to waiting; without a board the battle
        // states stay as they were.
        if (board)
            for (int team = 0; team < TeamCount; ++team) {
                const int32_t city = writeMapData().gThreeCitys[team];
                if (board->hasCityView(city) && board->cityViewState(city) == 0)
                    writeMapData().g_battleStates[team] = TeamBattle_Waiting;
            }
        DispatchEvent(GameEvent_UIMap_City_Presend);
    }
};

// The message names no team, so the arrival is booked to the team that is active when it comes in.
class SCMapCityEnterNotifyPacket : public PushPacket<msg::MapCityEnterNotify> {
    void Execute(const Push& push) override {
        // City and team are fixed here in one value. The event goes out a frame later, when
        // another team may be the active one.
        const MapArrival arrival{push.city, getTeamId()};
        writeMapData().gThreeCitys[arrival.team] = arrival.city;
        // Back at its country's camp, the team is out of every battle.
        if (std::ranges::count(HomeCities, arrival.city) > 0)
            writeMapData().g_battleStates[arrival.team] = TeamBattle_Out;
        nextFrame([arrival] { DispatchEvent(GameEvent_UIMap_Move_City, arrival); });
    }
};

/// Read and let be.
template <msg::PushMessage M>
class IgnoredPush : public PushPacket<M> {
    void Execute(const M&) override {}
};
using SCMapCityLeaveNotifyPacket = IgnoredPush<msg::MapCityLeaveNotify>;
using SCMapSosNotify = IgnoredPush<msg::SosUpdateNotify>;

/// A cart's move: where it stands, and the robberies of the lord's own, which only its moves tell.
void cartMoved(const msg::MoveNotify& push) {
    // Two indexes are kept in step: gWagonPlayer gives the city of a cart, gWagonCity the carts of
    // a city. The cart is first struck from every city's list, so it stands in one place only and
    // a repeated move adds no duplicate.
    WorldMapDataManager& war = writeMapData();
    for (auto& [city, carts] : war.gWagonCity)
        std::erase(carts, push.army);
    war.gWagonPlayer[push.army] = push.to;
    war.gWagonCity[push.to].push_back(push.army);
    // From here on it concerns the lord's own cart, recognised by the owner's name because the
    // army id is the cart's.
    if (push.name != GetPlayer()._UserName) return;
    auto& cart = war._wagonInfo;
    // Known only from its move, the cart has no times: nothing counts down.
    if (!cart) cart = WagonInfo{.id = push.army, .type = 0, .timed = false};
    // For a cart the vip field of the move carries the number of robberies. A record that already
    // exists keeps its type and times, and only this count changes.
    cart->robtimes = push.vip;
}

// Clears both indexes that cartMoved fills. An unknown id is harmless, as the erasures then find
// nothing. The lord's own _wagonInfo is left to the caller, which lets it outlive the cart on the
// map.
void cartRemoved(int32_t id) {
    WorldMapDataManager& war = writeMapData();
    for (auto& [city, carts] : war.gWagonCity)
        std::erase(carts, id);
    war.gWagonPlayer.erase(id);
}

class SCMoveNoitfyPacket : public PushPacket<msg::MoveNotify> {
    void Execute(const Push& push) override {
        // Carts are booked before the events go out, so that listeners can already look up the new
        // position.
        if (push.type == ConvoyMarcher) cartMoved(push);
        const int side = int(push.side);
        // The marcher is added at the city it leaves before the move is sent, so a marcher the map
        // has not seen yet exists by the time it has to walk.
        DispatchEvent(GameEvent_UIMap_Add_Player, {.guid = push.army,
                                                   .headId = push.headId,
                                                   .city = push.from,
                                                   .name = push.name,
                                                   .vip = push.vip,
                                                   .side = side,
                                                   .type = push.type,
                                                   .gz = push.gz,
                                                   .rune = push.rune});
        DispatchEvent(GameEvent_UIMap_Move, {.from = push.from,
                                             .to = push.to,
                                             .guid = push.army,
                                             .type = push.type,
                                             .isSelf = push.army == session().gUid,
                                             .name = push.name,
                                             .vip = push.vip,
                                             .side = side});
    }
};

/// A marcher gone from the map. A cart is gone at the end of its way; the lord's own, arrived, stays for as long as
/// the map shows it arrived.
class SCMapRemoveNotifyPacket : public PushPacket<msg::MapRemoveNotify> {
    void Execute(const Push& push) override {
        // A convoy marcher whose id equals the lord's uid does not count as a cart here: its
        // removal reaches the screens, but the cart indexes are not touched.
        const bool cart = push.type == ConvoyMarcher && push.army != session().gUid;
        if (cart) cartRemoved(push.army);
        // Only the record of the lord's own cart is kept for a while; the indexes and the marcher
        // on the map go at once. The id is copied into the callback because the push does not live
        // that long.
        if (const auto& own = writeMapData()._wagonInfo; cart && own && own->id == push.army)
            later(CartArrivedSeconds, [id = push.army] { writeMapData().forgetCart(id); });
        DispatchEvent(GameEvent_RemovePlayer, {push.army, push.type});
    }
};

/// The broadcast templates that announce the phases, by the phase and the seconds left of it.
std::optional<int32_t> announcementOf(MapPhase state, int32_t seconds) {
    // The match is exact, on both phase and seconds. Peace with 300 seconds left gives template
    // 10, while 299 gives none, and war has no entry for 60. A phase message between these marks
    // is thus not announced.
    static const std::map<std::pair<MapPhase, int32_t>, int32_t> Templates{
        {{MapPhase::Peace, 900}, 9}, {{MapPhase::Peace, 300}, 10}, {{MapPhase::Peace, 60}, 11},
        {{MapPhase::Peace, 0}, 12},  {{MapPhase::War, 900}, 13},   {{MapPhase::War, 300}, 14},
        {{MapPhase::War, 0}, 15}};
    const auto found = Templates.find({state, seconds});
    if (found == Templates.end()) return std::nullopt;
    return found->second;
}

// One record serves both the broadcast queue and the talk window, so the two show the same stamp.
// Both stores are filled before the first event, as listeners may read either of them.
void announce(int32_t templateId) {
    const BroadcastRecord record{.guid = templateId, .stamp = now()};
    // New broadcasts enter at the front, so the newest comes first in the list.
    GetGlobalData()._BroadData.push_front(record);
    const TalkData line = TalkData::of(record);
    GetTalkDataManager().insertTalkData(line);
    DispatchEvent(GameEvent_BroadcastQueued);
    DispatchEvent(GameEvent_UITalkUpdate_Succeed, line);
    DispatchEvent(GameEvent_TalkChange, line);
}

class SCMapStateNotifyPacket : public PushPacket<msg::MapStateNotify> {
    void Execute(const Push& push) override {
        WorldMapDataManager& game = writeMapData();
        game.gMapState = int(push.state);
        game.gMapTime = push.seconds;
        // gMapTime holds the seconds left at this moment. The two belong together: the time left
        // later is gMapTime less what has passed since this stamp.
        game.gSystemMapTime = now();
        if (const auto templateId = announcementOf(push.state, push.seconds)) announce(*templateId);
        // Peace ends the fighting for the lord's teams wherever they stand, so their battle states
        // are reset without waiting for a message about each unit.
        if (push.state == MapPhase::Peace)
            for (int& state : game.g_battleStates)
                state = TeamBattle_Out;
        DispatchEvent(GameEvent_MyselfInfoChange);
    }
};

// Turns a unit row into an entry of the battle queues. Side and state are narrowed to a byte, the
// width in which the queue keeps them.
BattlePlayerData queueEntryOf(const msg::UnitRow& row) {
    BattlePlayerData entry;
    entry._Type = row.type;
    entry._Guid = row.guid;
    entry._PlayerName = row.name;
    entry._VIPLevel = row.vip;
    entry._Country = uint8_t(row.side);
    entry._State = uint8_t(row.state);
    entry._Level = row.level;
    entry._HeadId = row.headId;
    return entry;
}

class SCMapUnitPresendPacket : public PushPacket<msg::MapUnitPresendNotify> {
    void Execute(const Push& push) override {
        auto& map = writeMapData();
        // Pairs the rows of each side with the queue they belong to, so one loop serves defenders
        // and attackers. Pointers are used so that the lists themselves are filled and not copies.
        // Rows are added at the end, in the order of the message.
        for (const auto& [rows, queue] : {std::pair{&push.defenders, &map._defenderPlayerInfoList},
                                          {&push.attackers, &map._attackerPlayerInfoList}})
            for (const msg::UnitRow& row : *rows) {
                queue->push_back(queueEntryOf(row));
                // A row may be one of the lord's own armies; its state then also becomes the
                // battle state of that team.
                setOwnBattleState(row.guid, row.state);
            }
        // The queues are complete by now; only the redraw is held back. The callback captures
        // nothing, so the list shown is the one that stands when it runs.
        later(0.5, [] { DispatchEvent(GameEvent_GuoZhan_BattlePlayerList); });
    }
};

class SCMapUnitStatePresendPacket : public PushPacket<msg::MapUnitStateNotify> {
    void Execute(const Push& push) override {
        auto& map = writeMapData();
        for (const msg::UnitStateRow& row : push.rows) {
            // Removed is a state like the others on the wire but means that the entry leaves the
            // queues. The other states update the entry in place.
            if (row.state == MapUnitState::Removed)
                map.deleteWorldMapPlayerData(row.guid);
            else
                map.updateWorldMapPlayerData(row.guid, uint8_t(row.state));
            // Done for removed units too, so a team of the lord's own that has left the queue gets
            // Removed as its battle state.
            setOwnBattleState(row.guid, row.state);
        }
        later(0.4, [] { DispatchEvent(GameEvent_GuoZhan_BattlePlayerList); });
    }
};

// Writes only the figures of one team, counted from 0. The counts of the active team that the
// screens read are refreshed by setSoldiersAndMirror.
void setSoldiers(int team, int32_t current, int32_t total) {
    auto& map = writeMapData();
    map._TotalSoldierTeam[team] = total;
    map._CurrentSoldierTeam[team] = current;
}

/// Sets a team's counts, and the active team's where the screens read them.
void setSoldiersAndMirror(int team, int32_t current, int32_t total) {
    setSoldiers(team, current, total);
    // g_teamId counts from 1 and the per-team arrays from 0, hence the subtraction. The mirror
    // comes after setSoldiers, since it would otherwise pick up the old counts.
    writeMapData().mirrorActiveTeam(writeMapData().g_teamId - 1);
}

// The message gives only the current soldiers. The total is worked out from the heroes in the
// active team's formation, whose numbers start at 1 while getTeamId() starts at 0.
class SCPeopleNotifyPacket : public PushPacket<msg::PeopleNotify> {
    void Execute(const Push& push) override {
        const int team = getTeamId();
        const int32_t total =
            SoldiersPerHero * GetCharacterServerDataManager().GetCurrentZhenXingWuJiangCount(team + 1);
        // The current count is capped at the total, so a bar drawn from the two cannot run over.
        // With no heroes in the formation the total is 0, and a positive count is cut to 0 as
        // well.
        setSoldiersAndMirror(team, std::min(push.current, total), total);
        DispatchEvent(GameEvent_GuoZhan_UpdateMap, {.type = 2, .teamid = team});
    }
};

// Events, convenes, awards and settlements

class SCMapEventListPacket : public PushPacket<msg::MapEventNotify> {
    void Execute(const Push& push) override {
        // The list is built aside and then replaces the old one, so events that the message no
        // longer names disappear and an empty message clears the list. If a guid comes twice, the
        // later row wins.
        std::map<int32_t, MapEvent> events;
        for (const msg::MapEventRow& row : push.events)
            events[row.guid] = eventOf(row);
        writeMapData()._eventList = std::move(events);
    }
};

class SCMapAddEventPacket : public PushPacket<msg::MapAddEventNotify> {
    /// A treasure's result keeps its first countdown.
    static constexpr int32_t TreasureResultRow = 19;

    void Execute(const Push& push) override {
        auto& events = writeMapData()._eventList;
        // Storing an event stamps it with the present time. A treasure result whose guid is
        // already listed is therefore skipped, while one with a new guid is stored; other events
        // overwrite their old entry and start afresh.
        if (push.event.typeId != TreasureResultRow || !events.contains(push.event.guid))
            events[push.event.guid] = eventOf(push.event);
        nextFrame([] { DispatchEvent(GameEvent_UIMap_City_Event); });
    }
};

class SCMapEventDelNotify : public PushPacket<msg::MapEventDelNotify> {
    void Execute(const Push& push) override {
        // Erasing a guid that is not listed does nothing, so this may follow a removal already
        // made by CSMapSubmitEventPacket.
        writeMapData()._eventList.erase(push.guid);
        DispatchEvent(GameEvent_UIMap_City_Event);
    }
};

class SCConveneNotifyPacket : public PushPacket<msg::MapConveneNotify> {
    void Execute(const Push& push) override {
        // The time of arrival is stored with the call, as the message brings none that is used
        // here.
        writeMapData()._conveneList.push_back({push.conveneId, push.city, now(), push.name});
        DispatchEvent(GameEvent_ConveneID, {push.conveneId});
    }
};

class SCMapAwardNotifyPacket : public PushPacket<msg::MapAwardNotify> {
    void Execute(const Push& push) override {
        // Awards are taken only while the first team, index 0, is the active one; for other teams
        // neither the list nor the screen changes.
        if (getTeamId() != 0) return;
        auto& awards = writeMapData()._MapAwardList;
        for (const msg::AwardRow& row : push.awards)
            awards.push_back({row.type, row.count, row.state, row.time});
        // Rows are added at the end, so the front one is the oldest and goes first when the list
        // is too long. A message without rows drops nothing.
        if (!push.awards.empty() && awards.size() > MapAwardsKept) awards.erase(awards.begin());
        DispatchEvent(GameEvent_UIMapAwardUpdate_Succeed);
    }
};

class SCDestroyCountryNotifyPacket : public PushPacket<msg::DestroyCountryNotify> {
    void Execute(const Push& push) override { writeMapData()._masterList = push.lords; }
};

/// After a result is shown: stop following the city, and count the team's soldiers as spent.
void afterSettlement() {
    // The delay lets the result come up first. Only the count the screens read is set to 0; the
    // per-team figures written by setSoldiers stay.
    later(0.1, [] {
        subscribeCity(0);
        writeMapData()._CurrentSoldierCount = 0;
        DispatchEvent(GameEvent_GuoZhan_UpdateMap, {.type = 2});
    });
}

// The caller may pass a reference into _settlementData itself, as the listener below does. The
// screen must therefore be opened before the reset, and the settlement must not be used after it.
void showSettlement(const WarSettlement& settlement) {
    OpenUI(UIType_UIMapBattleRes, {settlement});
    writeMapData()._settlementData.reset();
}

class SCFightSettlementNotifyPacket : public PushPacket<msg::MapFightSettlementNotify> {
public:
    SCFightSettlementNotifyPacket() {
        // A settlement that came during a duel waits for the duel's replay to end.
        AddEvent(GameEvent_GuoZhan_NextBattle, _listening, [] {
            const auto& waiting = writeMapData()._settlementData;
            // All three must hold: a duel is on, the scene state is 1 and a settlement is waiting.
            // An ordinary next battle passes through here without effect.
            if (!writeMapData().gchallengeFlag || writeMapData().gSceneState != 1 || !waiting) return;
            showSettlement(*waiting);
            afterSettlement();
        });
    }

private:
    void Execute(const Push& push) override {
        // Stored before any test, so that a settlement that cannot be shown now is still there for
        // the listener above.
        writeMapData()._settlementData =
            WarSettlement{push.kills, push.attacks, push.defences, push.finalBlows, push.merit / MeritScale};
        // Outside scene state 1, or during a duel, nothing is opened and the stored settlement
        // stays where it is.
        if (writeMapData().gSceneState != 1 || writeMapData().gchallengeFlag) return;
        nextFrame([] {
            // A copy, because showSettlement clears the original. The value is read again in this
            // frame and may be gone by then, in which case no screen is touched.
            const auto settlement = writeMapData()._settlementData;
            if (!settlement) return;
            // The battle screen closes and the map with its bottom bar opens before the result,
            // which then comes up last.
            CloseUI(UIType_UIBattleMapPvp);
            OpenUI(UIType(UIType_WorldMap));
            OpenUI(UIType(UIType_BottomList));
            showSettlement(*settlement);
        });
        afterSettlement();
    }

    engine::Scope _listening;
};

class SCMapFogNotifyPacket : public PushPacket<msg::FogNotify> {
    void Execute(const Push& push) override {
        auto& zones = writeMapData()._fogData;
        // Zones count from 1. Each message rewrites the whole range, so a zone can also go back to
        // being fogged.
        for (int zone = 1; zone <= FogZoneCount; ++zone)
            zones[zone] = push.cleared(zone);
    }
};

// Replies

class CSSupplementPacket : public RequestPacket<msg::Supplement> {
    void Execute(const Request& request, const Reply& reply) override {
        if (reply.result != Success) return;
        // The team is optional in the request. With one, its soldiers are set to the number in the
        // reply, as both current and total; without one, only the fog event goes out.
        if (request.team) {
            setSoldiersAndMirror(*request.team, reply.soldiers, reply.soldiers);
            DispatchEvent(GameEvent_GuoZhan_UpdateMap, {.type = 2, .teamid = *request.team});
        }
        DispatchEvent(GameEvent_UIFog, std::nullopt);
    }
};

void announceBattleChange() {
    DispatchEvent(GameEvent_GuoZhan_BattlePlayerList);
    DispatchEvent(GameEvent_UpdateBothInfo);
}

class CSShaowPacket : public RequestPacket<msg::Shadow> {
    void Execute(const Request&, const Reply& reply) override {
        if (reply.result == Success) announceBattleChange();
    }
};

class CSConvenepacket : public RequestPacket<msg::MapConvene> {
    void Execute(const Request&, const Reply&) override { announceBattleChange(); }
};

class CSResponseConvenePacket : public RequestPacket<msg::MapResponseConvent> {
    void Execute(const Request& request, const Reply& reply) override {
        if (reply.result != Success) return;
        // The reply names no team, so it is taken from the request. A refilled team is full, hence
        // the same number for current and total.
        setSoldiers(request.team, reply.soldiers, reply.soldiers);
        DispatchEvent(GameEvent_GuoZhan_UpdateMap, {});
    }
};

class CSMapTeleportPacket : public RequestPacket<msg::MapTeleport> {
    void Execute(const Request& request, const Reply&) override { writeMapData().gcity = request.city; }
};

class CSMapSubmitEventPacket : public RequestPacket<msg::MapSubmitEvent> {
    void Execute(const Request& request, const Reply& reply) override {
        if (reply.result != Success) return;
        // The reply itself takes the event off the list, so the screen need not wait for a
        // separate removal message.
        writeMapData()._eventList.erase(request.guid);
        DispatchEvent(GameEvent_UIMap_City_Event);
    }
};

class CSMapAwardPacket : public RequestPacket<msg::MapAward> {
    void Execute(const Request& request, const Reply& reply) override {
        if (reply.result != Success) return;
        auto& awards = writeMapData()._MapAwardList;
        // The index comes from the request, and the list may have changed while the reply was
        // under way, so it is checked against the present size. An index out of range marks
        // nothing, yet the screens are still told.
        if (request.index >= 0 && request.index < std::ssize(awards)) awards[size_t(request.index)].state = 1;
        DispatchEvent(GameEvent_UIMapAwardUpdate_Succeed);
    }
};

class CSMexpOpenPacket : public RequestPacket<msg::MexpOpen> {
    void Execute(const Request&, const Reply& reply) override {
        // Boxes count from 1 and bits from 0, so box 1 reads bit 0. A mask of 2 has only bit 1 set
        // and marks box 2 alone. Boxes whose bit is clear are set back to 0.
        for (int box = 1; box <= msg::MexpOpen::BoxCount; ++box)
            GetPlayer()._boxStates[box] = hasBit(reply.boxes, box - 1) ? 1 : 0;
    }
};

class CSQueryCorpsPacket : public RequestPacket<msg::QueryCorps> {
    void Execute(const Request&, const Reply& reply) override {
        if (reply.result == Success) refillTeam(std::nullopt);
    }
};

using CSMapMovePacket = RequestPacket<msg::MapMove>;
using CSMapCitySubscribePacket = RequestPacket<msg::MapCitySubscribe>;
using CSVsBriefPacket = RequestPacket<msg::VsBrief>;
using CSMapSosPacket = RequestPacket<msg::SosQuest>;

} // namespace

// The only way to the classes above from outside, so a new handler takes effect only when it is
// added here. Requests that need no work on their reply are listed too, as plain aliases.
void registerMapPackets(PacketFactory& packets) {
    packets.RegisterMsgPacket<SCMapCityPresendPacket, SCMapCityEnterNotifyPacket, SCMapCityLeaveNotifyPacket,
                              SCMoveNoitfyPacket, SCMapRemoveNotifyPacket, SCMapSosNotify, SCMapStateNotifyPacket,
                              SCMapUnitPresendPacket, SCMapUnitStatePresendPacket, SCPeopleNotifyPacket>();
    packets.RegisterMsgPacket<SCMapEventListPacket, SCMapAddEventPacket, SCMapEventDelNotify, SCConveneNotifyPacket,
                              SCMapAwardNotifyPacket, SCDestroyCountryNotifyPacket, SCFightSettlementNotifyPacket,
                              SCMapFogNotifyPacket>();
    packets.RegisterMsgPacket<CSMapMovePacket, CSMapCitySubscribePacket, CSVsBriefPacket, CSSupplementPacket,
                              CSShaowPacket, CSConvenepacket, CSResponseConvenePacket, CSMapTeleportPacket,
                              CSMapSubmitEventPacket, CSMapAwardPacket, CSMexpOpenPacket, CSMapSosPacket,
                              CSQueryCorpsPacket>();
}

} // namespace velmora
