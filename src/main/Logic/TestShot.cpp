/*
 * Flies one projectile between the places where two figures stood when the shot was made. The
 * constructor adds it hidden, and the first step reads the public flight fields and launches it,
 * so later changes to them have no effect.
 */
#include "main/Logic/TestShot.h"

#include "main/Config/TableDataManager.h"
#include "main/Logic/GameLevel.h"

namespace velmora {

TestShot::TestShot(GameLevel& level, int skillId, const Character& sender, const Character& target)
    : _SkillTableID(skillId), _sender(sender.position()), _target(target.position()),
      _SkillRootNode(
          level.GetRootNode().addChild(makeProjectile(tables()._SkillDataManager.at(skillId), sender._CharacterData))) {
    _SkillRootNode->setVisible(false);
}

void TestShot::Update(float) {
    if (IsFinished() || std::exchange(_launched, true)) return;
    const float across = _target.x - _sender.x;
    Flight flight{.path = _BulletPathType,
                  .start = _sender + engine::Vec2{across < 0 ? -_InitOffsetX : _InitOffsetX, _InitOffsetY},
                  .apex = (_sender + _target) * 0.5f + engine::Vec2{0.f, across / 2},
                  .end = _target,
                  .speed = _BulletMoveSpeed,
                  .delay = _AttackAnimLength};
    if (flight.path == SkillPathType_Line || flight.path == SkillPathType_Bezier)
        return launch(*_SkillRootNode, flight, [] {});

    const SkillAttackEffectRow& row = tables()._SkillAttackEffectDataManager.at(_SkillTableID);
    // Other paths take their delay from the table instead of `_AttackAnimLength`.
    flight.delay = float(row._HurtHitTime);
    launch(*_SkillRootNode, flight, [layer = _SkillRootNode->parent(), impact = row._EndAnimCSBName, point = _target] {
        CreateSkillMoveEndAnim(*layer, impact, point, 2000);
    });
}

} // namespace velmora
