#pragma once

#include "engine/scene/Node.h"
#include "main/Logic/Skill.h"

namespace velmora {

class GameLevel;
struct SkillRow;

/// A hero skill where it lands: its layers play, the scene shakes twice, and a label rises with the damage.
class HeroSkill : public Skill {
public:
    /// `land` is called once, at the damage moment, and returns the number to show.
    HeroSkill(GameLevel& level, int skillId, engine::Vec2 point, bool mirrored, std::function<int64_t()> land);

    void Update(float seconds) override;
    bool IsFinished() const override { return !_SkillRootNode; }
    void Destroy() override;

private:
    void start();
    void shake();
    void showDamage(int64_t totalHurt);

    GameLevel& _level;
    const SkillRow& _SkillTableData;
    std::function<int64_t()> _land;
    engine::Handle<> _SkillRootNode;
    engine::Handle<> _SkillRootNode1; ///< the back layer
    engine::Handle<> _label;          ///< the total, once the skill has landed
    float _CurrentTrigerTime = 0;
    std::optional<float> _TrigerTime; ///< absent until the first step
    int _CurrentShakeCount = 0;
    bool _IsShake = false;
};

} // namespace velmora
