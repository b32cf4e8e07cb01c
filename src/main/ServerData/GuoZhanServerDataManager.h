#pragma once

#include "engine/base/Service.h"
#include "main/ServerData/Numbered.h"
#include "protocol/StateCodes.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora {

/// One army in the queue of a city battle.
struct BattlePlayerData {
    std::string _PlayerName;
    int32_t _Guid = 0;
    int32_t _HeadId = 0;
    int32_t _GuanYuanID = 0; ///< the official post; the server does not send it
    int16_t _Level = 0;
    uint8_t _VIPLevel = 0;
    uint8_t _Country = 0;
    uint8_t _Type = 0;
    uint8_t _State = 0;
};

/// The two sides of the city battle being watched, and the troops of the lord's teams.
struct WorldMapDataManager {
    static BattlePlayerData createWorldMapPlayerData() { return {}; }
    void clearList();
    void updateWorldMapPlayerData(int32_t armyId, uint8_t state);
    void deleteWorldMapPlayerData(int32_t armyId);

    std::vector<BattlePlayerData> _attackerPlayerInfoList;
    std::vector<BattlePlayerData> _defenderPlayerInfoList;

    /// Copies the counts of the active team, when the server has sent them, into the two below.
    void mirrorActiveTeam(int teamIndex);

    Numbered<std::optional<int32_t>, 0, TeamCount - 1> _CurrentSoldierTeam; ///< none until the server sends it
    Numbered<std::optional<int32_t>, 0, TeamCount - 1> _TotalSoldierTeam;
    int32_t _CurrentSoldierCount = 0; ///< of the active team
    int32_t _TotalSoldierCount = 0;
    int32_t _HuiFuCount = 0; ///< free refills left
    int32_t _CurrentZhenXing = 0;
};

inline WorldMapDataManager& GetMapData() {
    return engine::service<WorldMapDataManager>();
}

} // namespace velmora
