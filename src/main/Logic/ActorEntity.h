#pragma once

#include "engine/widgets/ProgressBar.h"
#include "libfight/Unit.h"
#include "main/Utility/Animation.h"

#include <span>

namespace velmora {

class GameLevel;
struct CharacterRow;
struct SkillBuffRow;

/// The animation layout of a unit as its side wears it. Every lord's soldiers are drawn in red, so those of a
/// defending lord wear the enemy regulars' blue.
std::string figureOf(CharacterRow unit, fight::Side side);

/// The figure of one unit, with its health bar, halo and buff marks. It shows what the rules decide and changes none
/// of it; its chances come from the general generator, never from the stage's.
class ActorEntity : public engine::Node {
public:
    ActorEntity(GameLevel& level, fight::Unit& unit);

    std::string_view kind() const override { return "ActorEntity"; }
    fight::Unit& unit() const { return _unit; }

    /// Follows the unit after a drawn step.
    void UpdateEntity();
    /// Catches up with steps that were not drawn, without their blows.
    void UpdateEntityState();

    /// Marks the buffs of a hero skill. The skill's own damage neither flashes the figure nor moves its bar.
    void setBuff(std::span<const int> buffIds);
    /// Marks a buff on the whole side, unless such a mark shows already.
    void setAllBuff(int buffId);
    /// For a second, during which no change of state is shown.
    void strikeSkillPose();

    void swing();
    void keepStrikingLeft();
    void rest();

private:
    enum class Pose { Still, Standing, Walking, Striking, Casting, Scripted, Dying };

    void buildFigure(std::string_view layout);
    void InitHPProgressBar(engine::Node& anchor);
    void changeHero();

    void SetPosition();
    void SetDirectonX(double direction);
    void changeSpeed(int add);
    void SetState(fight::FightState state);
    void strike(const fight::Unit& target);
    void Update();
    void loop(Pose pose);
    void showHurt();
    void showLastWords();
    void die();
    void showMark(const SkillBuffRow& buff, engine::Callback ended);

    engine::Vec2 drawnAt(const fight::Unit& unit) const;
    bool isAttacker() const { return _unit.side == fight::Side::Attacker; }

    GameLevel& _level;
    fight::Unit& _unit;
    const CharacterRow& _characterData;
    const bool _inLiveStage;

    Animation* _CharacterRootNode = nullptr;
    /// The figure's parts: what is mirrored, what is tinted, and what hangs over its head.
    engine::Node* _body = nullptr;
    engine::Node* _skillSprite = nullptr;
    engine::Node* _skin = nullptr;
    engine::Node* _overhead = nullptr;
    engine::Node* _healthBar = nullptr;
    engine::ProgressBar* _HPProgressBar = nullptr;
    engine::Handle<> _DeadTextNode;

    std::optional<fight::FightState> _CurrentState;
    Pose _pose = Pose::Still;
    double _CurHp;
    int _speedAdd = 0;
    bool _stopMove = false;
    bool _hasSideMark = false;
    bool _changHeroBoss = false;
    /// The figure has the four strikes of the changed boss, which the one it replaces lacks: the stage may go on
    /// before the change is done.
    bool _strikesVary = false;
};

} // namespace velmora
