#pragma once

#include "engine/base/Service.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

/// A row of the arena's ranking.
struct ShaChangRankPlayerInfo {
    int32_t _id = 0;
    int32_t _Rank = 0;
    int16_t _Level = 0;
    std::string _Name;
    uint8_t _VIP = 0;
    uint8_t _Country = 0;
    int32_t _BattleValue = 0;
    int32_t _headId = 0;
};

struct BattleServerDataManager {
    std::vector<ShaChangRankPlayerInfo> _ShaChangRankData;
    int _CurrentPVEPVPZhenXing = 1; ///< the formation, 1 to 3, picked for a boss stage
};

inline BattleServerDataManager& GetBattleData() {
    return engine::service<BattleServerDataManager>();
}

} // namespace velmora
