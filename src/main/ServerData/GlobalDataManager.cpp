#include "main/ServerData/GlobalDataManager.h"

#include "engine/base/Clock.h"
#include "main/ServerData/CharacterServerDataManager.h"

#include <algorithm>

namespace velmora {

void GlobalData::updateTaskByID(TaskEntry entry) {
    if (const auto found = std::ranges::find(_TaskData, entry.id, &TaskEntry::id); found != _TaskData.end())
        *found = entry;
    else
        _TaskData.push_back(entry);
}

void GlobalData::removeTaskByID(int32_t taskId) {
    std::erase_if(_TaskData, [&](const TaskEntry& task) { return task.id == taskId; });
}

bool GlobalData::checkTaskFinish() const {
    return std::ranges::find(_TaskData, G_TASK_STATE_FINISHED, &TaskEntry::state) != _TaskData.end();
}

bool GlobalData::isActivityOpen(ActivityWindowId id) const {
    const auto found = _actTimes.find(id);
    return found != _actTimes.end() && found->second.contains(engine::wallClock().now());
}

UnitData* GlobalData::_CurWarror() const {
    return _CurWarriorId ? GetCharacterServerDataManager().findUnit(*_CurWarriorId) : nullptr;
}

void GloblDataManager::DesInstacneData() {
    _GlobalData = {};
}

GlobalData& GetGlobalData() {
    return GetGloblDataManager().GetInstacneData();
}

} // namespace velmora
