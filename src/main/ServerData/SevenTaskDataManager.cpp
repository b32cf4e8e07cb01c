/*
 * Turns the target table and the server's counters into reward states. The constructor builds one
 * record per task, updates overwrite its counter and claim flag, and the states are worked out
 * anew on each query from those records and the lord's day, so nothing has to be invalidated when
 * the day changes.
 */
#include "main/ServerData/SevenTaskDataManager.h"

#include "engine/base/Lookup.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/PlayerSelfData.h"
#include "protocol/PlayerValueType.h"

#include <algorithm>

namespace velmora {
namespace {

using State = SevenTaskDataManager::State;

// Soldiers and Technology tasks count as done at 1, whatever the row's parameter says; a Stage
// goal is shifted by `StageIdBase` to compare with the counter.
int goalOf(const SevenTargetRow& row) {
    if (row.type == SevenTargetTaskType::Stage) return row.parameter1 + StageIdBase;
    if (row.type == SevenTargetTaskType::Soldiers || row.type == SevenTargetTaskType::Technology) return 1;
    return row.parameter1;
}

/// The state of something of that day that is not achieved.
State pendingState(int day) {
    // With `_sevenTargetDay` at 2, day 3 is UNFINISHED, day 4 UNOPEN and day 2 TIMEOUT.
    const int daysBefore = day - 1;
    if (daysBefore > GetPlayer()._sevenTargetDay) return State::UNOPEN;
    return daysBefore == GetPlayer()._sevenTargetDay ? State::UNFINISHED : State::TIMEOUT;
}

State stateOf(const SevenTask& task) {
    if (task.taked) return State::RECIVED;
    // The counter is tested before the day, so an achieved task stays AWARD after its day has
    // passed.
    return task.counter >= task.parameter1 ? State::AWARD : pendingState(task.day);
}

} // namespace

SevenTaskDataManager::SevenTaskDataManager() {
    for (const int day : tables()._sevenTargetConfig.keys()) {
        // The first row of a day is the day's own reward.
        const auto& rows = tables()._sevenTargetConfig.at(day);
        for (size_t i = 1; i < rows.size(); ++i)
            _tasks[rows[i].id] = {.row = &rows[i], .day = day, .parameter1 = goalOf(rows[i])};
    }
}

void SevenTaskDataManager::UpdateSevenTaskData(int taskId, int32_t counter, bool taked) {
    if (SevenTask* task = engine::findIn(_tasks, taskId)) {
        task->counter = counter;
        task->taked = taked;
    }
}

std::map<int, State> SevenTaskDataManager::GetTaskAwardStateList() const {
    std::map<int, State> states;
    for (const auto& [id, task] : _tasks)
        states[id] = stateOf(task);
    return states;
}

State SevenTaskDataManager::GetTargetAwardState(int day) const {
    const bool done = std::ranges::all_of(_tasks, [&](const auto& entry) {
        const SevenTask& task = entry.second;
        return task.day != day || stateOf(task) == AWARD || stateOf(task) == RECIVED;
    });
    // An unopened day stays UNOPEN even when its tasks are already achieved.
    if (!done || pendingState(day) == UNOPEN) return pendingState(day);
    return hasBit(GetPlayer()._sevenTargetBox, day - 1) ? RECIVED : AWARD;
}

} // namespace velmora
