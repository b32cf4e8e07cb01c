/*
 * Answers questions about the session record, judging activity windows by the wall clock.
 */
#include "main/ServerData/GlobalDataManager.h"

#include "engine/base/Clock.h"
#include "main/ServerData/CharacterServerDataManager.h"

#include <algorithm>

namespace velmora {

bool GlobalData::isActivityOpen(ActivityWindowId id) const {
    const auto found = _actTimes.find(id);
    return found != _actTimes.end() && found->second.contains(engine::wallClock().now());
}

UnitData* GlobalData::_CurWarror() const {
    // Looking the id up on each call yields null once the unit is gone, where a stored pointer
    // would dangle.
    return _CurWarriorId ? GetCharacterServerDataManager().findUnit(*_CurWarriorId) : nullptr;
}

void GloblDataManager::DesInstacneData() {
    _GlobalData = {};
}

GlobalData& GetGlobalData() {
    return GetGloblDataManager().GetInstacneData();
}

} // namespace velmora
