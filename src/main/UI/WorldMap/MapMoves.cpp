/*
 * Turns the city panel's buttons into move requests and applies the server's pushes to the
 * marchers, help marks and soldier counts on the map. The kind of the coming move is kept in
 * _nextMove: marking the targets of a dash or retreat sets it, moveCheck() tests the clicked city
 * against it, and send() uses it up and returns it to Go. Team numbers count from 1 where a team
 * is picked and from 0 in army ids and arrivals, hence the many steps of one between them.
 */
#include "main/UI/WorldMap/MapMoves.h"

#include "engine/widgets/Text.h"
#include "main/Config/TableDataManager.h"
#include "main/Config/UITipConst.h"
#include "main/GameEvent/BattleEvents.h"
#include "main/Logic/LevelState.h"
#include "main/NetSystem/MapRequests.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Tips.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Teams.h"
#include "main/UI/War/CheckEvent.h"
#include "main/UI/War/UIBattleMapPvp.h"
#include "main/UI/WorldMap/MapPlaces.h"
#include "main/worldmap/WorldMap.h"
#include "protocol/ArmyId.h"
#include "protocol/GuideSteps.h"
#include "protocol/messages/War.h"

namespace velmora {
namespace {

// Sides above this are not treated as countries: their cities get no help mark, and they count as
// cover for a neighbour.
constexpr int HighestCountry = 2;

// Both the city and the map itself must be in state 1. A null city is not at war, so callers pass
// null for a city they cannot find.
bool atWarHere(const CityView* city) {
    return city && city->state == 1 && GetMapData().gMapState == 1;
}

} // namespace

MapMoves::MapMoves(MapContext& map, View& screen, Callbacks callbacks)
    : _map(map), _screen(screen), _callbacks(std::move(callbacks)) {}

// Moves

std::optional<bool> MapMoves::moveCheck(engine::Callback afterRefill) {
    // A captive team goes nowhere, and is not refilled first for a move it cannot make.
    if (refuseCaptive()) return std::nullopt;
    // The result is empty when the move is refused, true when an empty team is sent to the refill
    // first, and false when the checks are passed.
    if (GetMapData()._CurrentSoldierCount <= 0) {
        checkMapMove2(_screen.whileOpen().bind([this, afterRefill] { _callbacks.showTeam(afterRefill); }));
        return true;
    }
    // Picking the same team again points the map at the marcher it has at this moment, or at none.
    changeTeam(GetMapData().g_teamId);
    // A refusal below leaves _nextMove as it was, so the next city clicked is still judged as a
    // dash or a retreat.
    const auto kind = _nextMove;
    const auto here = _map.cities.find(GetMapData().gcity);
    // From a city at war a plain move is always refused, while a dash or retreat is refused only
    // if the picked team is itself fighting.
    if (atWarHere(here == _map.cities.end() ? nullptr : &here->second)) {
        const char* refusal = nullptr;
        if (kind == MapMoveType::Go)
            CreateTipAction(tables().GetTipDataManager(UI_gz_move_zhandou));
        else if (GetMapData().g_battleStates[GetMapData().g_teamId - 1] == TeamBattle_Fighting)
            refusal = kind == MapMoveType::Dash ? "上阵中，不可突进" : "上阵中，不可撤退";
        if (refusal) CreateTipAction(refusal);
        if (kind == MapMoveType::Go || refusal) return std::nullopt;
    }
    CityView* target = _callbacks.curCityClick();
    // A plain move needs no neighbouring city, since send() looks up a whole route. Without a
    // clicked city nothing is tested here, and send() then does nothing.
    if (target && kind != MapMoveType::Go) {
        const bool neighbour = checkMapCity(GetMapData().gcity, target->id).has_value();
        const bool own = target->side == session().g_CountryID;
        // These rules must agree with the filters in showDartMapPoint() and showRetreatMapPoint(),
        // or a city marked as a target would be refused when clicked. A dash may enter one's own
        // city only while it is in state 1, and a retreat only while it is not.
        const char* refusal = nullptr;
        if (kind == MapMoveType::Dash) {
            if (!neighbour)
                refusal = "不可突进非相邻城市";
            else if (own && target->state != 1)
                refusal = "城市是安全区";
        } else if (!neighbour) {
            refusal = "不可撤退非相邻城市";
        } else if (!own) {
            refusal = "不可撤退";
        } else if (target->state == 1) {
            refusal = "交战城市不可撤退";
        }
        if (refusal) {
            CreateTipAction(refusal);
            return std::nullopt;
        }
    }
    _isNeddTip = false;
    // When the path display takes the move on, sending is left to its callback; otherwise send()
    // runs at once below. Doing both would request the move twice.
    if (target) _isNeddTip = _callbacks.installPathDisplay(target->id, [this] { send(); });
    if (!_isNeddTip) send();
    return false;
}

void MapMoves::send() {
    // The clicked city is read afresh, because this may run from the path display's callback, some
    // time after the checks.
    CityView* target = _callbacks.curCityClick();
    if (!target) return;
    std::vector<int32_t> cities;
    const MapMarcher* own = _callbacks.marcher(ArmyId::of(session().gUid, GetMapData().g_teamId - 1).value);
    if (own && own->city)
        if (const auto route = worldMap().getPath(own->city->id, target->id))
            for (const MapCity* step : route->cities)
                cities.push_back(step->id);
    // With no marcher, no city under it or no route, the request names the target alone, so the
    // list is never empty.
    if (cities.empty()) cities.push_back(target->id);
    _callbacks.hideUI(false);
    // A dash or retreat holds for one request; the exchange makes the next move a plain one again.
    sendMapMove(std::exchange(_nextMove, MapMoveType::Go), std::move(cities));
}

// The city panel's buttons

void MapMoves::TouchBuildEvent(int tag) {
    const auto blocked = [] { return checkPvpAction(); };
    switch (tag) {
    case 3:
        // The retry after a refill passes an empty callback, so a team that is still empty does
        // not queue another retry.
        if (!blocked()) moveCheck([this] { moveCheck({}); });
        break;
    case 1: {
        _callbacks.hideUI(false);
        stopWatchingDuel();
        DispatchEvent(GameEvent_GuoZhan_NextBattle);
        GlobalLevelState(fight::GlobalLevelState_MapWar);
        CityView* city = _callbacks.curCityClick();
        OpenUI(UIType_UIBattleMapPvp, {.inBattle = city && city->id == GetMapData().gcity});
        if (isUIOpen(UIType_UIChallenge)) uiSystem().ReOpenUI(UIType_UIChallenge);
        if (city) subscribeCity(city->id);
        break;
    }
    case 2:
        if (blocked()) break;
        // A city without known neighbours gives an empty list, which marks nothing and leaves the
        // next move a plain one.
        showRetreatMapPoint(checkMapCity(GetMapData().gcity).value_or(std::vector<int32_t>{}));
        _callbacks.hideUI(false);
        break;
    case 4: checkShadow(); break;
    case 6: {
        if (blocked()) break;
        const auto [own, other] = _callbacks.battleTotals();
        // Equal forces are not enough: 300 against 300 is refused, 301 against 300 passes.
        if (own <= other) {
            CreateTipAction("己方部队不足， 无法突进");
            break;
        }
        showDartMapPoint(checkMapCity(GetMapData().gcity).value_or(std::vector<int32_t>{}));
        _callbacks.hideUI(false);
        break;
    }
    case 7:
        if (blocked()) break;
        _callbacks.hideUI(false);
        CheckRunForFormation([] { SendMsg<msg::MapPvp>({}); });
        break;
    case 5: checkConvene(); break;
    default: break;
    }
}

void MapMoves::showDartMapPoint(const std::vector<int32_t>& ids) {
    // The kind is set before marking, because markTargets() takes it back when no city qualifies.
    _nextMove = MapMoveType::Dash;
    markTargets(ids, [](const CityView& city) { return city.side != session().g_CountryID || city.state == 1; });
}

void MapMoves::showRetreatMapPoint(const std::vector<int32_t>& ids) {
    _nextMove = MapMoveType::Retreat;
    markTargets(ids, [](const CityView& city) { return city.side == session().g_CountryID && city.state != 1; });
}

void MapMoves::markTargets(const std::vector<int32_t>& ids, const std::function<bool(const CityView&)>& qualifies) {
    bool any = false;
    for (const int32_t id : ids) {
        const auto city = _map.cities.find(id);
        // Ids without a city on the map, and cities without base data to place the mark by, are
        // passed over and do not count as targets.
        if (city == _map.cities.end() || !city->second.base || !qualifies(city->second)) continue;
        any = true;
        const MapCity& base = *city->second.base;
        CreateAnimation(*_map.layers.showCityLayer, "csb/texiao/ui/T_u_zhishidonghua.csb", "animation0",
                        {.position = {float(base.ex), float(base.y)}, .loop = true});
    }
    // With nothing to choose, a leftover dash or retreat would make moveCheck() judge the next
    // plain move by the wrong rules.
    if (!any) _nextMove = MapMoveType::Go;
}

// Teams

void MapMoves::changeTeam(int team) {
    // The qualifier reaches the free function of the same name; without it this method would call
    // itself without end.
    velmora::changeTeam(team);
    _callbacks.teamPicked(team);
    const int32_t army = ArmyId::of(session().gUid, team - 1).value;
    // A team with no marcher on the map clears the selection instead of leaving the former team's
    // marcher selected.
    _callbacks.setPlayer(_callbacks.marcher(army) ? std::optional(army) : std::nullopt);
}

void MapMoves::pickTeam(int team) {
    changeTeam(team);
    // A captive team is picked, to be bought out or to wait its term, with no refill offered.
    if (GetMapData().activePrisonTime() > 0) return;
    checkMapMove2(_screen.whileOpen().bind([this] { _callbacks.showTeam({}); }));
}

void MapMoves::refillTeam(int team) {
    // The team is changed before the checks, so they judge the new pick, and the pick stands even
    // when the refill is refused.
    changeTeam(team);
    if (refuseCaptive()) return;
    const auto here = _map.cities.find(GetMapData().gcity);
    if (atWarHere(here == _map.cities.end() ? nullptr : &here->second)) {
        CreateTipAction("玩家已上阵");
        return;
    }
    if (!guide::tutorialOver(session().gGuideStep))
        _callbacks.showTeam({});
    else
        // The question that may come first is no pop-up of the map's, and may be answered after it has closed.
        checkMapMove1(_screen.whileOpen().bind([this] { _callbacks.showTeam({}); }));
}

// Pushes

void MapMoves::updatePlayerListener(const MapPlayerAdded& added) {
    // The lord's own id also arrives on convoys, which must not be added as his marcher. His own
    // marcher is added without a kind.
    const bool first = added.guid == session().gUid && added.type != MapMarcher::Convoy;
    _callbacks.addPlayer({.id = added.guid,
                          .heroId = added.headId,
                          .city = added.city,
                          .speed = msg::MoveNotify::MarchSpeed,
                          .own = first,
                          .name = added.name,
                          .vip = added.vip,
                          .side = added.side,
                          .kind = first ? std::nullopt : std::optional(added.type),
                          .gz = added.gz,
                          .rune = added.rune});
}

void MapMoves::handlerMoveListener(const MapMarch& march) {
    // The two wagon callbacks may be left unset and are tested before use; the other callbacks are
    // called without a test.
    if (march.type == MapMarcher::Convoy && _callbacks.wagonMoved) _callbacks.wagonMoved(march);
    _callbacks.moveTo(march.isSelf ? session().gUid : march.guid, march.to);
    if (march.isSelf) _callbacks.refreshMiniMap();
}

void MapMoves::removePlayerListener(const MapPlayerRemoved& removed) {
    const int32_t lord = session().gUid;
    if (removed.guid != lord) {
        if (removed.type == MapMarcher::Convoy && _callbacks.wagonRemoved) _callbacks.wagonRemoved(removed.guid);
        // Marchers of other lords are taken off the map. The lord's own teams, whose army ids
        // carry his uid, stay and only lose their path.
        if (ArmyId{removed.guid}.uid() != lord)
            _callbacks.removePlayer(removed.guid);
        else
            _callbacks.clearPath(removed.guid);
        return;
    }
    _callbacks.clearPath(lord);
}

void MapMoves::moveToCityListener(const MapArrival& arrival) {
    const auto city = _map.cities.find(arrival.city);
    // The slots of _jumps are optional, and an empty one never equals a team number, so only
    // awaited jumps are found.
    const auto awaited = std::ranges::find(_jumps, arrival.team);
    const bool jump = awaited != _jumps.end();
    // Other arrivals do not move the marcher here; they only refresh the mini map.
    if (city != _map.cities.end() && (isFamilyBackground(arrival.city) || jump)) {
        auto& now = session();
        MapMarcher* marcher = _callbacks.marcher(ArmyId::of(now.gUid, arrival.team).value);
        if (marcher) {
            _callbacks.standIn(marcher->id, city->second);
            if (jump) _callbacks.centre(city->second);
            // Put back at its camp or called away, the team leaves the rest of its route behind.
            _callbacks.clearPath(marcher->id);
            // The slot is emptied only once the marcher has been placed. If it is not on the map
            // yet, the jump stays awaited.
            if (jump) awaited->reset();
            if (arrival.team == 0) _callbacks.hideUI(false);
        }
    }
    _callbacks.refreshMiniMap();
}

// Calls for help

void MapMoves::createSos(int32_t city, int state) {
    if (state == 0) {
        removeSosAni(city);
        return;
    }
    const auto view = _map.cities.find(city);
    if (view == _map.cities.end() || view->second.side > HighestCountry) return;
    const int holder = view->second.side;
    // A city is marked only if no neighbour covers it. Held by side 1 with neighbours of sides 0
    // and 2 it gets the mark; one neighbour of side 1 or of side 3 is enough to prevent it.
    bool shielded = false;
    for (const int32_t id : checkMapCity(city).value_or(std::vector<int32_t>{})) {
        const auto neighbour = _map.cities.find(id);
        if (neighbour == _map.cities.end()) continue;
        if (neighbour->second.state == 1)
            askBrief(id, _screen.whileOpen(), [this, city, id](const msg::VsBrief::Reply& reply) {
                // The reply comes later, so the city is looked up again and its holder read anew.
                // If that side already fights in the neighbouring battle, on either end, the marks
                // of both cities go.
                const auto now = _map.cities.find(city);
                if (now == _map.cities.end()) return;
                const auto fights = [side = now->second.side](const msg::BriefRow& row) {
                    return int(row.side) == side;
                };
                if (std::ranges::any_of(reply.defenders, fights) || std::ranges::any_of(reply.attackers, fights)) {
                    removeSosAni(id);
                    removeSosAni(city);
                }
            });
        shielded = shielded || neighbour->second.side == holder || neighbour->second.side > HighestCountry;
    }
    // A second push for a marked city must not stack another animation, as the list keeps one mark
    // per city.
    if (shielded || _sosList.contains(city)) return;
    showSosAni(city);
}

void MapMoves::showSosAni(int32_t city) {
    const auto view = _map.cities.find(city);
    if (view == _map.cities.end() || !view->second.base) return;
    const MapCity& base = *view->second.base;
    Animation* mark =
        CreateAnimation(*_map.layers.moveLayer, "csb/texiao/ui/T_gz_sos.csb", "animation0",
                        {.position = {float(base.ix), float(base.iy) - 10}, .loop = true, .zOrder = 10000});
    // A mark that could not be created is not listed, so a later push can try again.
    if (mark) _sosList[city] = *mark;
}

void MapMoves::removeSosAni(int32_t city) {
    const auto mark = _sosList.find(city);
    // A city without a mark is ignored, so callers need not check first.
    if (mark == _sosList.end()) return;
    mark->second.remove();
    _sosList.erase(mark);
}

// Soldiers

void MapMoves::setSoldierLabel(int team) {
    const auto& map = GetMapData();
    const auto current = map._CurrentSoldierTeam[team];
    // A team whose count is not known keeps the text it has.
    if (!current) return;
    // Teams count from 0 here but from 1 in the label names and in getTeamCount(): team 0 writes
    // _soldierCountLabel1.
    _screen.setText(fmt::format("_soldierCountLabel{}", team + 1),
                    fmt::format("{}/{}", *current, getTeamCount(team + 1)));
}

void MapMoves::updateMapDataListener(std::optional<MapSoldierUpdate> update) {
    // An update that names no team, or no update at all, redraws the labels of all teams.
    if (update && update->teamid)
        setSoldierLabel(*update->teamid);
    else
        for (int team = 0; team < TeamCount; ++team)
            setSoldierLabel(team);
    _callbacks.refreshMiniMap();
}

} // namespace velmora
