/*
 * Gives the supply screens their technology factor, award hours and next award to claim.
 */
#include "main/UI/WorldMap/Supplies.h"

#include "main/Config/rows/ItemRows.h"
#include "main/ServerData/Technology.h"

namespace velmora {

double supplyFactor() {
    const TechnologyRow* level = GetServerTechnologyDataManager().getCurLevelCfg(TechValType::CitySupplies);
    return level ? level->val : 1;
}

const char* awardHour(int type) {
    if (type == 1) return "11:00";
    return type == 2 ? "15:00" : "21:00";
}

std::optional<size_t> newestUnclaimed(const std::vector<MapAwardEntry>& awards) {
    // Position stays one above the index, so states 0, 0, 1 give 2 and an empty list gives
    // nothing.
    for (size_t position = awards.size(); position > 0; --position)
        if (awards[position - 1].state == 0) return position;
    return std::nullopt;
}

} // namespace velmora
