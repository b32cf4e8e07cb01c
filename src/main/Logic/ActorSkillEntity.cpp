/*
 * Turns a reported attack into a projectile that waits hidden, flies, plays an impact and removes
 * itself. CreateAttackEntity reads the skill's two table rows, works out where the shot ends and
 * hands a Flight to launch, which queues the whole course as one action sequence on the
 * projectile. Nothing here feeds back into the fight's rules.
 */
#include "main/Logic/ActorSkillEntity.h"

#include "engine/widgets/Sprite.h"
#include "main/Config/TableDataManager.h"
#include "main/Config/rows/TextCells.h"
#include "main/Logic/GameLevel.h"
#include "main/Utility/ArtResourceUtility.h"

#include <cmath>

namespace velmora {
namespace {

using namespace engine;

constexpr float DegreesPerRadian = 57.32f;
/// Shots end this far short of their target.
constexpr float PullBack = 30;
// Five fight steps in seconds, added to the delay that the skill's row gives.
constexpr float LaunchLag = 5.f / fight::FTPS;
constexpr int ImpactOrder = 3000;
constexpr int UnaimedSkillId = 55845;

/// Each frame serves three steps of a soldier line.
constexpr std::pair<std::string_view, std::string_view> SoldierFrames[] = {
    {"10001dd", "10001dd"}, {"10006dd", "10001dd"}, {"10011dd", "10001dd"},
    {"10026dd", "10026dd"}, {"10031dd", "10026dd"}, {"10036dd", "10026dd"},
    {"10051dd", "10051dd"}, {"10056dd", "10051dd"}, {"10061dd", "10051dd"}};

// Negated, so a shot straight up gets about -90 degrees and one to the right 0.
float rotationAlong(Vec2 way) {
    return -std::atan2(way.y, way.x) * DegreesPerRadian;
}

/// The shorter way round, which matters for shots to the left.
float turnBetween(Vec2 first, Vec2 second) {
    // Headings of 170 and -170 differ by -340, which the remainder turns into 20.
    return std::remainder(rotationAlong(second) - rotationAlong(first), 360.f);
}

Action travel(Node& projectile, const Flight& flight) {
    const Vec2 way = flight.end - flight.start;
    // An arc is timed by the straight distance too: 300 pixels at speed 600 take half a second.
    const float seconds = flight.speed == 0 ? 1 : std::hypot(way.x, way.y) / flight.speed;
    if (flight.path == SkillPathType_Line) {
        if (flight.aimed) projectile.setRotation(rotationAlong(way));
        return act::moveTo(seconds, flight.end);
    }
    // Without a flight the projectile is hidden again, and the sequence goes straight on to the
    // impact.
    if (flight.path != SkillPathType_Bezier) return act::hide();
    // The arc sets out towards its apex and turns while it flies, so that it arrives along the
    // line from apex to end.
    projectile.setRotation(rotationAlong(flight.apex - flight.start));
    return act::parallel(act::bezierTo(seconds, flight.start, flight.apex, flight.end),
                         act::rotateBy(seconds, turnBetween(flight.apex - flight.start, flight.end - flight.apex)));
}

} // namespace

Owned<Node> makeProjectile(const SkillRow& skill, const CharacterRow& shooter) {
    if (!isFilled(skill.effectFile)) return make<Node>();
    if (shooter.isHero()) {
        auto effect = make<Animation>(GetSkillCSBNameByTableData(skill, false));
        effect->play("animation0", true);
        return effect;
    }
    for (const auto& [effectFile, frame] : SoldierFrames) {
        if (effectFile != skill.effectFile) continue;
        auto sprite = make<Sprite>(fmt::format("#{}.png", frame));
        // Stays only on a straight shot that is not aimed; travel overwrites it for the others
        // that fly.
        sprite->setRotation(90);
        return sprite;
    }
    return make<Node>();
}

void launch(Node& projectile, const Flight& flight, Callback landed) {
    projectile.setVisible(false);
    projectile.setPosition(flight.start);
    // travel is called while the sequence is built, so the first rotation is set before the delay
    // starts. The callback runs ahead of the removal, while the projectile is still in the scene.
    projectile.run(act::sequence(act::delay(flight.delay), act::show(), travel(projectile, flight),
                                 act::call(std::move(landed)), act::remove()));
}

void CreateSkillMoveEndAnim(Node& layer, const std::string& name, Vec2 point, int zOrder) {
    if (!isFilled(name)) return;
    // An effect that fails to load costs only the picture, and the projectile's sequence goes on
    // to its removal.
    guarded([&] {
        auto& impact = layer.addChild(make<Animation>("csb/texiao/pugong/" + name), zOrder);
        impact.setPosition(point);
        impact.palyAndRemove("animation0");
    });
}

Node* CreateAttackEntity(GameLevel& level, int skillId, Vec2 sender, Vec2 target, const CharacterRow& shooter) {
    const SkillRow* skill = tables()._SkillDataManager.find(skillId);
    const SkillAttackEffectRow* row = tables()._SkillAttackEffectDataManager.find(skillId);
    if (!skill || !row || !level.exists()) return nullptr;

    // From x 100 at a target on 500 the shot ends at 470. A level shot ends one pixel higher than
    // its target.
    Vec2 aim{target.x + (sender.x > target.x ? PullBack : -PullBack), target.y == sender.y ? target.y + 1 : target.y};
    // Taken from the shortened aim, not the target: from 490 at 500 the aim is 470, so the shot
    // goes left.
    const float direction = aim.x < sender.x ? -1 : 1;
    // Gives the pull-back back to an impact without a flight: 470 becomes 500 again.
    if (row->_Path != SkillPathType_Line && row->_Path != SkillPathType_Bezier) aim.x += PullBack * direction;

    Node& projectile = level.AddSkillNode(makeProjectile(*skill, shooter), row->_Path, skillId);
    // The apex lies above the midpoint by half the horizontal distance: from 100 to 470 it is at x
    // 285, raised by 185.
    launch(projectile,
           {.path = row->_Path,
            .start = sender + Vec2{float(row->_OffsetX) * direction, float(row->_OffsetY)},
            .apex = (sender + aim) * 0.5f + Vec2{0.f, std::abs(sender.x - aim.x) / 2},
            .end = aim,
            .speed = float(row->_MoveSpeed),
            .delay = float(row->_HurtHitTime) + LaunchLag,
            .aimed = skillId != UnaimedSkillId},
           [layer = projectile.parent(), impact = row->_EndAnimCSBName, aim] {
               // The impact hangs on the layer, since the projectile is removed right after this
               // call.
               CreateSkillMoveEndAnim(*layer, impact, aim, ImpactOrder);
           });
    return &projectile;
}

} // namespace velmora
