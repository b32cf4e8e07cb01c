/*
 * Draws one unit of a fight and keeps the drawing in step with the rules. After each drawn step
 * UpdateEntity copies position, facing, state and health from the unit, SetState starts a blow
 * when the state turns to attack, and Update picks the clip. The pose decides what may change that
 * clip: casting holds back state changes, a scripted loop runs on through blows, and dying ends
 * all following. Timers end casts, marks and the death sequence.
 */
#include "main/Logic/ActorEntity.h"

#include "engine/base/Random.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/Config/rows/TextCells.h"
#include "main/Logic/ActorSkillEntity.h"
#include "main/Logic/GameLevel.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Sound.h"
#include "main/Utility/ArtResourceUtility.h"
#include "protocol/GuideSteps.h"

namespace velmora {
namespace {

using namespace engine;
using namespace fight;

/// The tags in every unit's layout.
enum FigurePart { Body = 1, Overhead, Underfoot, SkillSprite };

constexpr int TutorialBossId = 9001;
constexpr float TransformationSeconds = 1.9f;

/// Figures are drawn the lower in front, from this order down, in steps of this height: fine enough that the rows of a
/// squad in a crowd overlap in the order of their feet.
constexpr float BandHeight = 1;
constexpr int FrontOrder = 2000;
constexpr int HaloOrder = -10;

constexpr float EnemyHeroScale = 1.2f;
constexpr float LiveClipSpeed = 0.5f;
constexpr float SkillPoseSpeed = 0.3f;
constexpr float SkillPoseSeconds = 1;
constexpr float CorpseSeconds = 2;
constexpr float FadeSeconds = 1;
constexpr Color HurtTint{241, 71, 71};
constexpr Color RecoveredTint{255, 250, 250};

/// In percent. They thin out what would be a din and a clutter.
constexpr int ArrivalChance = 29;
constexpr int AttackSoundChance = 29;
constexpr int LastWordsChance = 70;

bool chance(int percent) {
    return rng().between(1, 100) <= percent;
}

// Qualities 5, 6 and 7 give halos 1, 2 and 3, quality 11 gives 4, and all others have none.
std::optional<int> haloOf(int quality) {
    if (quality >= 5 && quality <= 7) return quality - 4;
    return quality == 11 ? std::optional(4) : std::nullopt;
}

void playOnce(Node& parent, std::string_view layout, Vec2 position, int zOrder) {
    auto& effect = parent.addChild(make<Animation>(layout), zOrder);
    effect.setPosition(position);
    effect.palyAndRemove("animation0");
}

} // namespace

// The row comes by value, so the shift stays out of the shared table. A defending soldier with
// resName 100 is drawn as 20105, while one at 30,000 or above keeps its own.
std::string figureOf(CharacterRow unit, fight::Side side) {
    constexpr int EnemyPictures = 30'000, RegularsLook = 20'005;
    if (side == fight::Side::Defender && !unit.isHero() && unit.resName < EnemyPictures) unit.resName += RegularsLook;
    return GetArmyCSBName(unit);
}

ActorEntity::ActorEntity(GameLevel& level, Unit& unit)
    : _level(level), _unit(unit), _characterData(tables()._CharacterDataManager.at(unit.values.tableId)),
      _inLiveStage(level._LevelLogicType == LevelLogicType_PVE), _CurHp(unit.values.hp) {
    setTag(unit.id);
    buildFigure(figureOf(_characterData, unit.side));
    SetPosition();
    SetDirectonX(forwardOf(unit.side));
    // A drawn fight's heroes go by their side, as the journeys look for them.
    if (_characterData.isHero() && !_inLiveStage) _skin->setName(isAttacker() ? "_attackHero" : "_defenderHero");

    const auto halo = _characterData.isHero() ? haloOf(_characterData.quality) : std::nullopt;
    if (Node* feet = _body->parent()->childByTag(Underfoot); feet && halo)
        Animation::playAt(*feet, fmt::format("csb/texiao/ui/T_zc_WJguangquan{}.csb", *halo), "animation0",
                          {.loop = true, .zOrder = HaloOrder});
    if (!_inLiveStage) return;

    if (_characterData.isHero() && !isAttacker()) setScale(EnemyHeroScale);
    if (chance(ArrivalChance)) playOnce(*this, "csb/texiao/ui/T_zc_XBchuansong.csb", {}, 12);
    if (_characterData.id == TutorialBossId && session().gGuideStep == guide::BossChangeChapter)
        AddEvent(GameEvent_ChangeHero, *this, [this] { changeHero(); });
}

// Also builds the replacement figure for changeHero. Pose and speed return to their starting
// values because loop and changeSpeed skip a value they already hold, and would leave the new
// figure's clip untouched.
void ActorEntity::buildFigure(std::string_view layout) {
    _CharacterRootNode = &add<Animation>(layout);
    const Node& parts = *_CharacterRootNode->children().front();
    _body = parts.childByTag(Body);
    _overhead = parts.childByTag(Overhead);
    _skillSprite = parts.childByTag(SkillSprite);
    if (!_body || !_overhead) throw Error("{} lacks a part of a unit's figure", layout);
    _skin = &_body->get("Sprite_1");
    InitHPProgressBar(*_overhead);
    _pose = Pose::Still;
    _speedAdd = 0;
}

void ActorEntity::InitHPProgressBar(Node& anchor) {
    const auto frames = fmt::format("#UI_zd_xuetiao_{}", _characterData.isHero() ? "wujiang" : "shibing");
    _healthBar = &anchor.add<Node>();
    _healthBar->add<Sprite>(frames + "_di.png");
    _HPProgressBar = &_healthBar->add<ProgressBar>(frames + (isAttacker() ? "_01.png" : "_02.png"));
    _healthBar->setVisible(false);
}

void ActorEntity::changeHero() {
    if (std::exchange(_changHeroBoss, true)) return;
    playOnce(*parent(), "csb/wujiang/5779blacktx_1.csb", position(), 0);
    playOnce(*parent(), "csb/wujiang/5779blacktx_2.csb", position(), 100000);
    // On a node of its own, since the dialog that asks for this has paused the actor.
    Node& timer = parent()->add<Node>();
    timer.run(act::sequence(act::delay(TransformationSeconds), act::call([&level = _level, self = Handle(*this)] {
                                // The actor may be gone or dying by now, so the handle is tested
                                // first. The fight is resumed below in either case, or the pause
                                // would outlast the change.
                                if (self && self->_pose != Pose::Dying) {
                                    self->_CharacterRootNode->remove();
                                    self->buildFigure("csb/wujiang/5779.csb");
                                    self->_strikesVary = true;
                                    Animation::playAt(*self->_body, "csb/texiao/ui/T_zc_WJguangquanD_1.csb",
                                                      "animation0", {.loop = true, .zOrder = HaloOrder});
                                }
                                level.Pause(false);
                                setPvePause(false);
                            }),
                            act::remove()));
}

// Following the unit

void ActorEntity::UpdateEntity() {
    if (_pose == Pose::Dying) return;
    SetPosition();
    SetDirectonX(_unit.facing);
    if (_inLiveStage) changeSpeed(_level.gSpeedAdd());
    // This comes before the health check because SetState hides the bar when the unit stands or
    // moves; the other way round, a bar just shown by showHurt would vanish at once.
    if (_pose != Pose::Casting) SetState(_unit.state);
    if (_unit.values.hp != _CurHp) showHurt();
    Update();
}

void ActorEntity::UpdateEntityState() {
    if (!_unit.alive()) return remove();
    SetPosition();
    // Written directly, so that the next SetState does not strike a blow from an undrawn step.
    // _CurHp is left alone, so lost health still shows at the next drawn step.
    _CurrentState = _unit.state;
}

Vec2 ActorEntity::drawnAt(const Unit& unit) const {
    return {float(unit.position.x), float(unit.position.y + (_inLiveStage ? LiveStage::gOffBottomY : 0))};
}

void ActorEntity::SetPosition() {
    setPosition(drawnAt(_unit));
    // At y 300.5 the order is 1700, at y 100 it is 1900 and so in front. Rounding down keeps -0.5
    // and 0.5 in separate bands, where truncation would merge them.
    const int order = FrontOrder - int(std::floor(y() / BandHeight));
    if (order != zOrder()) setZOrder(order);
}

void ActorEntity::SetDirectonX(double direction) {
    if (_stopMove) return;
    const Vec2 flip{direction < 0 ? -1 : 1, 1};
    _body->setScale(flip);
    if (_skillSprite) _skillSprite->setScale(flip);
}

void ActorEntity::changeSpeed(int add) {
    // An add of 1 plays clips at half speed, 2 at full speed. The clip speed is touched only when
    // the add changes.
    if (std::exchange(_speedAdd, add) != add) _CharacterRootNode->setTimeSpeed(LiveClipSpeed * float(add));
}

void ActorEntity::SetState(fight::FightState state) {
    // The state is empty before the first call, which therefore counts as a change. A blow is
    // drawn on entering the attack state, not at each step spent in it.
    if (std::exchange(_CurrentState, state) == state) return;
    if (state == FIGHT_STATE_STAY || state == FIGHT_STATE_MOVE) _healthBar->setVisible(false);
    if (state == FIGHT_STATE_ATTACK && _unit.target) strike(*_unit.target);
}

void ActorEntity::swing() {
    const bool varies = _characterData.id == WorldBossId || _strikesVary;
    _CharacterRootNode->play(varies ? fmt::format("Attack_{}", rng().between(1, 4)) : "Attack");
    _pose = Pose::Striking;
}

void ActorEntity::strike(const Unit& target) {
    // A figure in a scripted loop keeps its clip, but its sound and its shot still go out.
    if (_pose != Pose::Scripted) swing();
    const int skillId = _unit.values.attackSkillId;
    if (chance(AttackSoundChance)) PlaySound1(tables()._SkillDataManager.at(skillId).audio);

    if (_unit.values.soldierType != SoldierType_Gong) return SetDirectonX(target.position.x - _unit.position.x);
    // A base spans the field, so it is shot at straight ahead.
    const Vec2 aim{drawnAt(target).x, target.wall ? y() : drawnAt(target).y};
    guarded([&] { CreateAttackEntity(_level, skillId, position(), aim, _characterData); });
}

void ActorEntity::Update() {
    // A death during a cast is left to strikeSkillPose's timer. Otherwise death is checked before
    // the running clip, so it cuts short a strike or a scripted loop.
    if (_pose == Pose::Casting) return;
    if (_CurrentState == FIGHT_STATE_DEATH) return die();
    if (_pose == Pose::Scripted || (_pose == Pose::Striking && !_CharacterRootNode->isDone())) return;

    const bool advances = _CurrentState == FIGHT_STATE_MOVE || _CurrentState == FIGHT_STATE_ATTACK_WALK;
    loop(advances && _unit.speed > 0 ? Pose::Walking : Pose::Standing);
}

void ActorEntity::loop(Pose pose) {
    const Pose before = std::exchange(_pose, pose);
    // Playing the clip anew at each step would hold it at its start. Units that are not soldiers
    // get no Stand clip: they pause on the current frame, or keep the end of a finished strike.
    if (pose == before) return;
    if (pose == Pose::Walking)
        _CharacterRootNode->play("Walk", true);
    else if (_characterData.isSoldier())
        _CharacterRootNode->play("Stand", true);
    else if (before != Pose::Striking)
        _CharacterRootNode->pause();
}

void ActorEntity::rest() {
    if (_inLiveStage) changeSpeed(1);
    if (_pose == Pose::Walking) loop(Pose::Standing);
}

// Any change of health comes here, a gain too. 150 of 600 sets the bar to 25 and sends 25 with the
// event.
void ActorEntity::showHurt() {
    _CurHp = _unit.values.hp;
    const double percent = _CurHp * 100 / _unit.values.maxHp;
    _healthBar->setVisible(true);
    _HPProgressBar->setPercent(float(percent));
    _skin->setTint(HurtTint);
    // Holds the skin that was tinted, since changeHero may have put another in _skin by then.
    _skin->after(2.f / FTPS, [skin = _skin] { skin->setTint(RecoveredTint); });
    DispatchEvent(GameEvent_BattleSoldierHpChange, {percent, _characterData.id, isAttacker()});
}

// Death

void ActorEntity::showLastWords() {
    if (!_characterData.isSoldier() || !chance(LastWordsChance)) return;
    _DeadTextNode = _overhead->add<Sprite>(fmt::format("#UI_zd_wenzi_{:03}.png", rng().between(1, 9)));
    PlaySound(_characterData.die);
}

void ActorEntity::die() {
    // Set first, so that no later update, skill pose or buff acts on a falling figure.
    _pose = Pose::Dying;
    _healthBar->setVisible(false);
    showLastWords();
    const auto fall = [this] {
        _CharacterRootNode->play("Dead");
        _DeadTextNode.remove();
    };
    // With a death delay of 0.5 the figure is gone after 3.5 seconds: 0.5 until the fall, 2 as a
    // corpse, 1 to fade. The unit is destroyed only then, as the figure refers to it.
    run(act::sequence(act::delay(float(_unit.values.deathDelay)), act::call(fall), act::delay(CorpseSeconds),
                      act::fadeOut(FadeSeconds),
                      act::call([this] { _level.driver().battle().stage().unit_destroy(_unit); }), act::remove()));
    if (_inLiveStage) _level.liveStage().setWarriorDead(_unit);
}

// Skills and buffs

void ActorEntity::strikeSkillPose() {
    if (_pose == Pose::Dying) return;
    _pose = Pose::Casting;
    _CharacterRootNode->setTimeSpeed(SkillPoseSpeed);
    _CharacterRootNode->play("Skill");
    after(SkillPoseSeconds, [this] {
        if (_pose != Pose::Casting) return;
        // The fight may have ended meanwhile, and then no step would show his death.
        if (!_unit.alive()) return die();
        loop(_level.driver().stepping() ? Pose::Walking : Pose::Standing);
    });
}

void ActorEntity::keepStrikingLeft() {
    _pose = Pose::Scripted;
    _CharacterRootNode->play("Attack", true);
    // Turned before _stopMove is set, since SetDirectonX does nothing afterwards.
    SetDirectonX(-1);
    _stopMove = true;
}

void ActorEntity::setBuff(std::span<const int> buffIds) {
    if (_pose == Pose::Dying) return;
    for (const int id : buffIds) {
        const SkillBuffRow& buff = tables()._SkillBuffDataManager.at(id);
        if (buff.property == BuffProperty::Stun) _stopMove = true;
        // Forgetting the speed makes the next changeSpeed with a non-zero add set the clip speed
        // again, even if the add is the same.
        showMark(buff, [this] { _speedAdd = 0; });
    }
    // With the shown health brought level here, the next update finds no difference and showHurt
    // is not called.
    _CurHp = _unit.values.hp;
}

void ActorEntity::setAllBuff(int buffId) {
    // The flag is raised only for a living unit and stays up until the mark's time is over, which
    // blocks a second mark meanwhile.
    if (!_unit.alive() || std::exchange(_hasSideMark, true)) return;
    showMark(tables()._SkillBuffDataManager.at(buffId), [this] { _hasSideMark = false; });
}

void ActorEntity::showMark(const SkillBuffRow& buff, Callback ended) {
    Handle<> mark;
    if (isFilled(buff.attackeffect))
        guarded([&] {
            mark = Animation::playAt(*this, fmt::format("csb/texiao/jineng/{}.csb", buff.attackeffect), "animation0",
                                     {.position = {0, 10}, .loop = true, .zOrder = 102});
        });
    // The timer runs even when the buff has no effect to draw, so the frozen facing and the
    // caller's flag are still undone.
    after(float(buff.alltime), [this, mark, ended = std::move(ended)] {
        mark.remove();
        _stopMove = false;
        ended();
    });
}

} // namespace velmora
