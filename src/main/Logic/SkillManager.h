#pragma once

#include "main/Logic/HeroSkill.h"
#include "main/Logic/TestShot.h"

namespace velmora {

/// The skill effects that are on a level's field.
class SkillManager {
public:
    void add(std::unique_ptr<Skill> skill) { _SkillTable.push_back(std::move(skill)); }
    /// The newest effect, if it is a test shot that is still under way.
    TestShot* GetSkillEditorSkill() const;

    void Update(float seconds);
    void DestroyAllSkill();

private:
    std::vector<std::unique_ptr<Skill>> _SkillTable;
};

} // namespace velmora
