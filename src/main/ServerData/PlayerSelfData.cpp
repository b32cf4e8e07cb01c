/*
 * Answers questions about the lord's record from its lists and counters, and fetches that record
 * from the player data manager.
 */
#include "main/ServerData/PlayerSelfData.h"

#include "main/ServerData/GamePlayerDataManager.h"

#include <algorithm>

namespace velmora {

bool PlayerSelfData::isStageBoxClaimed(int32_t stageId) const {
    // A box missing from the list counts as unclaimed.
    return std::ranges::any_of(_stageBoxList, [&](const StageBox& box) { return box.id == stageId && box.state == 1; });
}

bool PlayerSelfData::hasBlocked(int32_t playerId) const {
    return std::ranges::find(_blackList, playerId) != _blackList.end();
}

int32_t PlayerSelfData::dailyTaskCounter(int task) const {
    // The order is the task numbering: task 1 reads _PassPveTimes, task 9 _CityCount.
    const std::array<int32_t, DailyTaskCount> counters{_PassPveTimes, _StrengTimes, _SmeltTimes,
                                                       _RecruitTimes, _LuckyTimes,  _TrainTimes,
                                                       _ArenaTimes,   _EventTimes,  _CityCount};
    // Task 0 wraps to a huge index, so at() throws.
    return counters.at(size_t(task - 1));
}

PlayerSelfData& GetPlayer() {
    return GetGamePlayerDataManager().GetMyselfData();
}

} // namespace velmora
