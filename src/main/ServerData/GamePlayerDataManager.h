#pragma once

#include "engine/base/Service.h"
#include "main/ServerData/PlayerSelfData.h"

namespace velmora {

/// Another lord in the arena.
struct ShaChangOtherPlayerInfo {
    int32_t _WuJiangTableID = 0;
    std::string _Name;
    int16_t _Level = 0;
    uint8_t _VIPLevel = 0;
    int32_t _Rank = 0;
    int32_t _HeadId = 0;
};

/// Owns the player record and the lords that the arena offers as opponents.
class PlayerDataManager {
public:
    PlayerSelfData& GetMyselfData() { return _MyselfData; }

    std::vector<ShaChangOtherPlayerInfo> _ShaChangTop5Info;
    std::vector<ShaChangOtherPlayerInfo> _OtherShaChangPlayerTable;
    /// The level last pushed. The first one for a lord is no cause for the level-up show.
    int32_t _lastLevelSeen = -1;

private:
    PlayerSelfData _MyselfData;
};

inline PlayerDataManager& GetGamePlayerDataManager() {
    return engine::service<PlayerDataManager>();
}

} // namespace velmora
