#pragma once

#include "main/Logic/ActorSkillEntity.h"
#include "main/Logic/Skill.h"

namespace velmora {

class Character;

/// A normal attack on the skill-effect editor's test field. The editor sets how it flies before its first step.
class TestShot : public Skill {
public:
    TestShot(GameLevel& level, int skillId, const Character& sender, const Character& target);

    void Update(float seconds) override;
    bool IsFinished() const override { return !_SkillRootNode; }
    void Destroy() override { _SkillRootNode.remove(); }

    float _BulletMoveSpeed = 0;
    int _BulletPathType = SkillPathType_Bezier;
    float _InitOffsetX = 0;
    float _InitOffsetY = 0;
    float _AttackAnimLength = 0; ///< seconds until the launch

private:
    int _SkillTableID;
    engine::Vec2 _sender;
    engine::Vec2 _target;
    engine::Handle<> _SkillRootNode;
    bool _launched = false;
};

} // namespace velmora
