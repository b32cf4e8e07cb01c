#pragma once

#include "engine/base/Service.h"
#include "main/ServerData/MapRecords.h"
#include "main/ServerData/Numbered.h"
#include "protocol/StateCodes.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

/// One army in the queue of a city battle.
struct BattlePlayerData {
    std::string _PlayerName;
    int32_t _Guid = 0;
    int32_t _HeadId = 0;
    int16_t _Level = 0;
    uint8_t _VIPLevel = 0;
    uint8_t _Country = 0;
    uint8_t _Type = 0;
    uint8_t _State = 0;
};

/// Where a team stands in the battles of the world map.
enum TeamBattleState : int {
    TeamBattle_Waiting = 0,  ///< in a city battle's queue, or in a city at peace
    TeamBattle_Fighting = 1, ///< it may not move, teleport or fight elsewhere
    TeamBattle_Out = 2,      ///< in no battle
};

/// Peace or war, as the server last announced it. It is the server's, so it outlives a change of lord.
struct WarPhase {
    int gMapState = 0;                     ///< 0 peace, 1 war
    int gMapTime = 0;                      ///< seconds left of that phase when it was announced
    std::optional<int64_t> gSystemMapTime; ///< when the phase was announced
};

/// Where the lord's three teams stand: which is active, their leaders, cities, battles, duels and prison terms.
struct WarTeams {
    template <class T>
    using ByTeam = Numbered<T, 1, TeamCount>;
    template <class T>
    using ByTeamIndex = Numbered<T, 0, TeamCount - 1>;

    int g_teamId = 1;         ///< the active team, 1 to 3
    int gcity = 0;            ///< the active team's city
    ByTeam<int> g_teamHeadId; ///< the hero who leads each team

    ByTeamIndex<int> gThreeCitys;
    ByTeamIndex<int> g_battleStates;   ///< a `TeamBattleState` for each team
    ByTeam<bool> g_teamchallengeState; ///< a duel is running
    ByTeam<int64_t> g_teamPrisonTime;  ///< when the team is released; 0 while it is free
    ByTeam<int> g_teamPrisonSide;
    bool gchallengeFlag = false;  ///< the lord fights or watches a duel
    bool gchallengeState = false; ///< the active team is in a duel

    Numbered<std::optional<int32_t>, 0, TeamCount - 1> _CurrentSoldierTeam; ///< none until the server sends it
    Numbered<std::optional<int32_t>, 0, TeamCount - 1> _TotalSoldierTeam;
    int32_t _CurrentSoldierCount = 0; ///< of the active team
    int32_t _TotalSoldierCount = 0;
    int32_t _HuiFuCount = 0;                  ///< free refills left
    std::vector<MapAwardEntry> _MapAwardList; ///< the military funds notices of the first team's connection

    /// When the active team is released; 0 while it is free.
    int64_t activePrisonTime() const { return g_teamPrisonTime[g_teamId]; }
};

/// The map as the lord sees it: the cities' holders and battles, the events, the fog and the boss.
struct WarBoard {
    std::map<int32_t, CityState> _BuidId;
    std::map<int32_t, PeaceFightState> _peaceState;
    std::map<int32_t, MapEvent> _eventList;
    std::vector<ConveneEntry> _conveneList;
    std::vector<int32_t> _masterList;
    std::optional<BossState> _bossState;
    std::optional<BossPrediction> _predictData;
    std::vector<BossDamage> _playerInfo; ///< highest damage first
    Numbered<bool, 1, 45> _fogData;      ///< true for an opened area
    std::optional<WarSettlement> _settlementData;
    std::optional<BossFightResult> _bossResult;  ///< of the lord's last fight against the boss
    WarTeams::ByTeamIndex<int> _bossFightsEnded; ///< the results that each team's fights against the boss have had
};

/// The lord's own cart and the carts of the lists asked for.
struct WarConvoys {
    std::optional<WagonInfo> _wagonInfo;
    std::vector<WagonEntry> G_MapWagon; ///< of the last list asked for
    std::vector<WagonRecord> G_WagonRecord;
    std::map<int32_t, int32_t> gWagonPlayer;            ///< the city of each cart
    std::map<int32_t, std::vector<int32_t>> gWagonCity; ///< the carts of each city
    ConvoyEscort _escort;
};

/// The camp of a fog zone that the lord saw last, and his fight against it.
struct FogEncounter {
    int zone = 0;
    int fogId = 0;
    int percent = 100;       ///< left to the fog army
    std::optional<bool> won; ///< none until the fight's start is answered
    bool running = false;    ///< the fight is on display, which holds the level-up show back
};

/// Which of the two hub screens is up, the fights on display over the map, and the world map's openings since the app
/// started. No login forgets them.
struct MapScene {
    int gSceneState = 0;      ///< 0 main city, 1 world map
    int gLoginCount = 0;      ///< openings of the world map
    bool g_bossScene = false; ///< a fight against the boss is on display; the map opens no other
    FogEncounter _fogEncounter;
};

/// The two sides of the city battle being watched.
struct WatchedBattle {
    std::vector<BattlePlayerData> _attackerPlayerInfoList;
    std::vector<BattlePlayerData> _defenderPlayerInfoList;
    std::optional<int32_t> gSubscribecity; ///< the city whose battle is followed; 0 for none
};

/// What the server has told of the war. Its packet classes change it; screens read it.
struct WorldMapDataManager : WarPhase, WarTeams, WarBoard, WarConvoys, MapScene, WatchedBattle {
    void clearList();
    void updateWorldMapPlayerData(int32_t armyId, uint8_t state);
    void deleteWorldMapPlayerData(int32_t armyId);

    /// Copies the counts of the active team, when the server has sent them, into `_CurrentSoldierCount` and
    /// `_TotalSoldierCount`.
    void mirrorActiveTeam(int teamIndex);

    /// When the login screen opens: the board and the convoys.
    void forgetLogin();
    /// For another lord: all but the phase, the scene, the followed city (`gSubscribecity`) and the active team's
    /// duel flag (`gchallengeState`).
    void forgetLord();
    /// When the world map closes: the cities' holders and the convoys, which its connection tells again.
    void forgetClosedMap();
    /// The lord's cart of that id, arrived or run out; another cart stays.
    void forgetCart(int32_t id);
};

/// What the screens see of the war. The packet classes write it through `writeMapData()` (`MapDataWriter.h`).
inline const WorldMapDataManager& GetMapData() {
    return engine::service<WorldMapDataManager>();
}

} // namespace velmora
