#include "main/Logic/HeroSkill.h"

#include "engine/Director.h"
#include "engine/widgets/Digits.h"
#include "engine/widgets/Sprite.h"
#include "main/Config/TableDataManager.h"
#include "main/Logic/GameLevel.h"
#include "main/UI/Framework/Sound.h"

namespace velmora {
namespace {

using namespace engine;

constexpr int EffectOrder = 3000;
/// In a live stage the back layer lies under the figures.
constexpr int LiveBackLayerOrder = 11;
/// Over the effects of every skill, so that a later one does not hide an earlier one's total.
constexpr int LabelOrder = EffectOrder + 1000;
constexpr float ClipSpeed = 0.5f;

constexpr int ShakeCount = 2;
constexpr float ShakeSeconds = 0.05f;

constexpr float LabelRise = 50;
constexpr float LabelRiseSeconds = 0.5f;
constexpr float LabelStaySeconds = 1.3f;
constexpr float LabelGap = 4;
/// The battle screens' top bar, with the round's pill that hangs below it.
constexpr float TopBand = 100;
constexpr std::string_view LabelName = "_skillHurtNode";

/// Plays a layer's effect, if it has one, and returns its length at speed 1.
float play(Node& layer) {
    layer.setVisible(true);
    auto* effect = dynamic_cast<Animation*>(&layer);
    if (!effect) return 0;
    effect->setTimeSpeed(ClipSpeed);
    effect->play("animation0");
    return effect->getAnimationInfo("animation0").value_or(Clip{}).seconds();
}

/// Where the pictures of a damage label lie in the window.
Rect extentOf(const Node& label) {
    std::optional<Rect> extent;
    for (const auto& part : label.children()) {
        const Rect area = part->worldBounds();
        extent = extent
                     ? Rect::between({std::min(extent->left(), area.left()), std::min(extent->bottom(), area.bottom())},
                                     {std::max(extent->right(), area.right()), std::max(extent->top(), area.top())})
                     : area;
    }
    return extent.value_or(Rect{label.worldPosition(), {}});
}

/// Moves a label by a distance of the window.
void raise(Node& label, float distance) {
    const Node& parent = *label.parent();
    label.setY(label.y() + parent.toLocal({0, distance}).y - parent.toLocal({0, 0}).y);
}

/// Skills that land together would print their totals over each other, and two numbers would read as one. A new label
/// goes up above each that it would cover: those below it rise no further than it does, so they stay apart. Where that
/// would take it under the top bar, it goes below them instead, far enough that its own rise does not bring it back.
void stackOnOthers(Node& label, const Node& scene) {
    std::vector<Rect> others;
    for (const auto& other : scene.children())
        if (other.get() != &label && other->name() == LabelName) others.push_back(extentOf(*other));
    const auto shift = [&](float rise, auto step) {
        for (bool moved = true; moved;) {
            moved = false;
            for (const Rect& other : others) {
                const Rect mine = extentOf(label);
                const Rect reach = Rect::between(mine.origin, {mine.right(), mine.top() + rise});
                if (!reach.intersects(other)) continue;
                raise(label, step(mine, other));
                moved = true;
            }
        }
    };
    const float start = label.y();
    shift(0, [](const Rect& mine, const Rect& other) { return other.top() + LabelGap - mine.bottom(); });
    if (extentOf(label).top() + LabelRise <= director().visibleSize().height - TopBand) return;
    label.setY(start);
    shift(LabelRise,
          [](const Rect& mine, const Rect& other) { return other.bottom() - LabelGap - (mine.top() + LabelRise); });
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
    _level.Shake(ShakeSeconds, _SkillRootNode->lifetime().bind([this] { _IsShake = false; }));
}

void HeroSkill::showDamage(int64_t totalHurt) {
    // A listener may have closed the battle over the damage.
    if (IsFinished()) return;
    Node& label = _level.GetRootNode().addChild(make<Node>(), LabelOrder);
    label.setPosition(_SkillRootNode->position());
    label.setName(std::string(LabelName));
    _label = label;
    label.add<Sprite>(totalHurt == 0 ? "#UI_zd_miss.png" : "#UI_zd_shanghai.png").setAnchor({0.5f, -0.6f});
    if (totalHurt != 0) label.add<Digits>("#digit_gold_{}.png", std::to_string(totalHurt), -5);
    stackOnOthers(label, _level.GetRootNode());
    label.run(
        act::sequence(act::moveBy(LabelRiseSeconds, {0.f, LabelRise}), act::delay(LabelStaySeconds), act::call([this] {
                          setPvePause(false, PausedBy::Skill);
                          Destroy();
                      })));
}

void HeroSkill::Destroy() {
    _label.remove();
    _SkillRootNode1.remove();
    _SkillRootNode.remove();
}

} // namespace velmora
