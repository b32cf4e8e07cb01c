#include "main/Logic/SkillManager.h"

namespace velmora {

TestShot* SkillManager::GetSkillEditorSkill() const {
    if (_SkillTable.empty() || _SkillTable.back()->IsFinished()) return nullptr;
    return dynamic_cast<TestShot*>(_SkillTable.back().get());
}

void SkillManager::Update(float seconds) {
    // By index, because whoever hears of a skill's damage may cast another.
    for (size_t index = 0; index < _SkillTable.size(); ++index)
        _SkillTable[index]->Update(seconds);
    std::erase_if(_SkillTable, [](const auto& skill) { return skill->IsFinished(); });
}

void SkillManager::DestroyAllSkill() {
    for (const auto& skill : _SkillTable)
        skill->Destroy();
}

} // namespace velmora
