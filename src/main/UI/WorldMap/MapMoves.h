#pragma once

#include "main/ServerData/MapEvents.h"
#include "main/UI/Framework/View.h"
#include "main/UI/WorldMap/MapContext.h"
#include "main/UI/WorldMap/MapMarchers.h"

#include <array>
#include <functional>
#include <map>
#include <optional>

// What the lord's active team does on the map: go, dash, retreat, watch, borrow, convene and answer a convene, with
// every rule checked before a move goes out; and how the marchers, soldier labels and calls for help follow the map
// server's pushes.

namespace velmora {

class MapMoves {
public:
    /// Who waits for a team's jump: a flight to the boss, or the answer to a call to arms. Each has its own wait.
    enum class JumpWait { Flight, CallToArms };

    struct Callbacks {
        std::function<MapMarcher&(const MarcherInfo& info)> addPlayer;
        std::function<void(int32_t id, int32_t city)> moveTo;
        std::function<void(int32_t id)> removePlayer;
        std::function<void(int32_t id)> clearPath;
        /// Sets a marcher down in a city at once, off the road.
        std::function<void(int32_t id, CityView& city)> standIn;
        /// Draws the route; true when it asks first, and `send` then runs on yes.
        std::function<bool(int32_t target, engine::Callback send)> installPathDisplay;
        std::function<MapMarcher*(int32_t id)> marcher;
        /// Makes a marcher the one the screen treats as its own.
        std::function<void(std::optional<int32_t> id)> setPlayer;
        /// The soldier refill of the active team; `then` runs after a successful refill.
        std::function<void(engine::Callback then)> showTeam;
        std::function<void(bool panelUp)> hideUI;
        /// The army totals of the city shown: own, then the other side's.
        std::function<std::pair<int, int>()> battleTotals;
        /// The city last tapped.
        std::function<CityView*()> curCityClick;
        /// The team marker moves under this team's button, from 1.
        std::function<void(int team)> teamPicked;
        /// The dots of the embedded mini map.
        std::function<void()> refreshMiniMap;
        /// The convoy markers.
        std::function<void()> updateWagonEvent;
        /// A convoy's move, and its leaving the map.
        std::function<void(const MapMarch& march)> wagonMoved;
        std::function<void(int32_t id)> wagonRemoved;
        /// Centres the camera on a city in a short move.
        std::function<void(const CityView& city)> centre;
    };

    MapMoves(MapContext& map, View& screen, Callbacks callbacks);

    /// Checks and sends a move of the active team to the city last tapped. True: refilling first; false: sent, or
    /// waiting for the route's question; none: refused with a tip.
    std::optional<bool> moveCheck(engine::Callback afterRefill);
    /// One of the city panel's buttons.
    void TouchBuildEvent(int tag);
    void changeTeam(int team);
    void pickTeam(int team);
    void refillTeam(int team);

    void updatePlayerListener(const MapPlayerAdded& added);
    void handlerMoveListener(const MapMarch& march);
    void removePlayerListener(const MapPlayerRemoved& removed);
    /// One of the lord's teams stands in a city: placed at once after a jump or a return to the camp.
    void moveToCityListener(const MapArrival& arrival);
    /// A city's battle began or ended: the call for help of a surrounded city.
    void createSos(int32_t city, int state);
    void updateMapDataListener(std::optional<MapSoldierUpdate> update);
    void showDartMapPoint(const std::vector<int32_t>& ids);
    void showRetreatMapPoint(const std::vector<int32_t>& ids);

    /// The kind of the next march: a dash or a retreat waits for its city to be tapped.
    MapMoveType nextMove() const { return _nextMove; }
    void cancelMove() { _nextMove = MapMoveType::Go; }

    /// The next arrival of the team (its index) is the jump that `who` waits for, placed at once.
    void awaitJump(JumpWait who, int team) { _jumps[size_t(who)] = team; }
    /// The jump that `who` waited for will not come; another's still does.
    void dropJump(JumpWait who) { _jumps[size_t(who)].reset(); }
    bool awaitsJump(int team) const { return std::ranges::find(_jumps, team) != _jumps.end(); }
    bool _isNeddTip = false;

private:
    MapMoveType _nextMove = MapMoveType::Go;
    /// The team whose jump each waits for, by `JumpWait`.
    std::array<std::optional<int>, 2> _jumps;

    void send();
    void showSosAni(int32_t city);
    void removeSosAni(int32_t city);
    void markTargets(const std::vector<int32_t>& ids, const std::function<bool(const CityView&)>& qualifies);
    void setSoldierLabel(int team);

    MapContext& _map;
    View& _screen;
    Callbacks _callbacks;
    std::map<int32_t, engine::Handle<>> _sosList;
};

} // namespace velmora
