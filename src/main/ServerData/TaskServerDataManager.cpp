/*
 * Keeps the task list free of duplicate ids by overwriting a known task in place, which also
 * preserves its position; removing an unknown id changes nothing, and an empty list has no
 * finished task.
 */
#include "main/ServerData/TaskServerDataManager.h"

#include <algorithm>

namespace velmora {

void TaskServerDataManager::updateTaskByID(TaskEntry entry) {
    if (const auto found = std::ranges::find(_TaskData, entry.id, &TaskEntry::id); found != _TaskData.end())
        *found = entry;
    else
        _TaskData.push_back(entry);
}

void TaskServerDataManager::removeTaskByID(int32_t taskId) {
    std::erase_if(_TaskData, [&](const TaskEntry& task) { return task.id == taskId; });
}

bool TaskServerDataManager::checkTaskFinish() const {
    return std::ranges::find(_TaskData, G_TASK_STATE_FINISHED, &TaskEntry::state) != _TaskData.end();
}

} // namespace velmora
