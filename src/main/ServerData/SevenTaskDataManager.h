#pragma once

#include "engine/base/Service.h"

#include <cstdint>
#include <map>

namespace velmora {

struct SevenTargetRow;

struct SevenTask {
    const SevenTargetRow* row = nullptr;
    int day = 0;        ///< from 1
    int parameter1 = 0; ///< the goal in the terms of `counter`; use it in place of the row's
    int32_t counter = 0;
    bool taked = false;
};

/// The targets of a lord's first seven days.
class SevenTaskDataManager {
public:
    enum State { AWARD = 1, RECIVED, UNOPEN, TIMEOUT, UNFINISHED };

    SevenTaskDataManager();

    /// Ignores a task that the table lacks.
    void UpdateSevenTaskData(int taskId, int32_t counter, bool taked);
    const std::map<int, SevenTask>& GetSevenTaskData() const { return _tasks; }
    /// The state of every task, under its id.
    std::map<int, State> GetTaskAwardStateList() const;
    /// The state of the reward for finishing all tasks of a day.
    State GetTargetAwardState(int day) const;

private:
    std::map<int, SevenTask> _tasks;
};

inline SevenTaskDataManager& GetSevenTaskData() {
    return engine::service<SevenTaskDataManager>();
}

} // namespace velmora
