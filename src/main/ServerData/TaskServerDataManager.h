#pragma once

#include "engine/base/Service.h"
#include "protocol/StateCodes.h"

#include <vector>

namespace velmora {

struct TaskEntry {
    int32_t id = 0;
    TaskState state = G_TASK_STATE_NOREADY;

    bool operator==(const TaskEntry&) const = default;
};

/// The lord's main and side tasks, each once. The task push changes them; screens read them.
class TaskServerDataManager {
public:
    /// In the order of the pushes.
    const std::vector<TaskEntry>& taskData() const { return _TaskData; }
    /// Replaces the entry of that task, or adds one.
    void updateTaskByID(TaskEntry entry);
    void removeTaskByID(int32_t taskId);
    /// Whether some task's reward can be claimed.
    bool checkTaskFinish() const;

private:
    std::vector<TaskEntry> _TaskData;
};

/// What the screens see. Its packet classes write it through `writeTaskData()` (`TaskDataWriter.h`).
inline const TaskServerDataManager& GetTaskServerDataManager() {
    return engine::service<TaskServerDataManager>();
}

} // namespace velmora
