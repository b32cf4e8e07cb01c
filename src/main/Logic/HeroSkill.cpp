#include "main/Logic/HeroSkill.h"

#include "engine/widgets/Digits.h"
#include "engine/widgets/Sprite.h"
#include "main/Config/TableDataManager.h"
#include "main/Logic/GameLevel.h"
#include "main/UI/Toolkit/Sound.h"

namespace velmora {
namespace {

using namespace engine;

constexpr int EffectOrder = 3000;
/// In a live stage the back layer lies under the figures.
constexpr int LiveBackLayerOrder = 11;
constexpr int LabelOrder = 1000;
constexpr float ClipSpeed = 0.5f;

constexpr int ShakeCount = 2;
constexpr float ShakeSeconds = 0.05f;
constexpr Vec2 ShakeOffset{0, 6};

constexpr float LabelRise = 50;
constexpr float LabelRiseSeconds = 0.5f;
constexpr float LabelStaySeconds = 1.3f;

/// Plays a layer's effect, if it has one, and returns its length at speed 1.
float play(Node& layer) {
    layer.setVisible(true);
    auto* effect = dynamic_cast<Animation*>(&layer);
    if (!effect) return 0;
    effect->setTimeSpeed(ClipSpeed);
    effect->play("animation0");
    return effect->getAnimationInfo("animation0").value_or(Clip{}).seconds();
}

} // namespace

HeroSkill::HeroSkill(GameLevel& level, int skillId, Vec2 point, bool mirrored, std::function<int64_t()> land)
    : _level(level), _SkillTableData(tables()._SkillDataManager.at(skillId)), _land(std::move(land)) {
    const std::vector<std::string> files = _SkillTableData.effectLayouts();
    Owned<Node> front = files.empty() ? make<Node>() : Owned<Node>(make<Animation>(files.front()));
    const auto place = [&](Owned<Node> layer, int zOrder) -> Node& {
        layer->setPosition(point);
        layer->setVisible(false);
        return level.GetRootNode().addChild(std::move(layer), zOrder);
    };
    if (files.size() > 1) {
        const bool live = level._LevelLogicType == LevelLogicType_PVE;
        _SkillRootNode1 = place(make<Animation>(files.back()), live ? LiveBackLayerOrder : EffectOrder);
        if (mirrored) _SkillRootNode1->setScale({-1, 1});
    }
    _SkillRootNode = place(std::move(front), EffectOrder);
    if (Node* picture = _SkillRootNode->find("Image_1"); picture && mirrored) picture->setScale({-1, 1});
}

void HeroSkill::Update(float seconds) {
    if (IsFinished()) return;
    if (!_TrigerTime) start();
    _CurrentTrigerTime += seconds;
    if (_CurrentTrigerTime >= *_TrigerTime / 2 && _CurrentShakeCount < ShakeCount && !_IsShake) shake();
    if (_land && _CurrentTrigerTime >= *_TrigerTime) showDamage(std::exchange(_land, {})());
}

void HeroSkill::start() {
    _TrigerTime = play(*_SkillRootNode);
    if (_SkillRootNode1) play(*_SkillRootNode1);
    PlaySound1(_SkillTableData.audio);
}

void HeroSkill::shake() {
    ++_CurrentShakeCount;
    _IsShake = true;
    _level.Shake(ShakeSeconds, ShakeOffset, _SkillRootNode->lifetime().bind([this] { _IsShake = false; }));
}

void HeroSkill::showDamage(int64_t totalHurt) {
    // A listener may have closed the battle over the damage.
    if (IsFinished()) return;
    Node& label = _SkillRootNode->addChild(make<Node>(), LabelOrder);
    label.setName("_skillHurtNode");
    label.add<Sprite>(totalHurt == 0 ? "#UI_zd_miss.png" : "#UI_zd_shanghai.png").setAnchor({0.5f, -0.6f});
    if (totalHurt != 0) label.add<Digits>("#digit_gold_{}.png", std::to_string(totalHurt), -5);
    label.run(
        act::sequence(act::moveBy(LabelRiseSeconds, {0.f, LabelRise}), act::delay(LabelStaySeconds), act::call([this] {
                          setPvePause(false, PausedBy::Skill);
                          Destroy();
                      })));
}

void HeroSkill::Destroy() {
    _SkillRootNode1.remove();
    _SkillRootNode.remove();
}

} // namespace velmora
