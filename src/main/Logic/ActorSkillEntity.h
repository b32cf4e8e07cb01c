#pragma once

// The projectiles of normal attacks. They are only shown: the damage was dealt when the shot was reported.

#include "engine/scene/Node.h"

namespace velmora {

class GameLevel;
struct CharacterRow;
struct SkillRow;

/// Any other path type has no flight, only an impact.
enum SkillPathType : int { SkillPathType_Line = 1, SkillPathType_Bezier = 2 };

struct Flight {
    int path = SkillPathType_Line;
    engine::Vec2 start;
    /// The point towards which an arc rises.
    engine::Vec2 apex;
    engine::Vec2 end;
    /// Pixels a second; at 0 every flight takes a second.
    float speed = 0;
    /// Seconds until the launch.
    float delay = 0;
    /// Whether a straight shot points along its line.
    bool aimed = true;
};

/// What flies for a skill: a frame for a soldier, a layout for a hero, or an empty node.
engine::Owned<engine::Node> makeProjectile(const SkillRow& skill, const CharacterRow& shooter);

/// Hides the projectile until its launch, flies it, calls `landed` and removes it.
void launch(engine::Node& projectile, const Flight& flight, engine::Callback landed);

/// Plays an impact effect once, if `name` names one.
void CreateSkillMoveEndAnim(engine::Node& layer, const std::string& name, engine::Vec2 point, int zOrder);

/// Shows a shot between two points of the scene. Null for a skill without its rows.
engine::Node* CreateAttackEntity(GameLevel& level, int skillId, engine::Vec2 sender, engine::Vec2 target,
                                 const CharacterRow& shooter);

} // namespace velmora
