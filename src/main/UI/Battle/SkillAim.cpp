#include "main/UI/Battle/SkillAim.h"

#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Effects.h"

#include <numbers>

namespace velmora {
namespace {

/// Where on the window a skill may be dropped: its whole width, between these heights of the layout.
constexpr float AimBottom = 105, AimHeight = 320;
/// Aiming this near a side of the window, and above the tray, scrolls the field that way.
constexpr float EdgeWidth = 40, TrayHeight = 100, EdgeScrollSeconds = 2;
constexpr float OutsideScale = 0.5f, RescaleSeconds = 0.2f;
constexpr float VeilSeconds = 0.18f, VeilLingers = 1;
constexpr int DotCount = 60;
constexpr float DotGap = 20;

Vec2 onLayout(Vec2 point) {
    return point - fieldOrigin();
}

engine::Rect aimRectangle() {
    return {{0, AimBottom + OFF_Y()}, {engine::director().visibleSize().width, AimHeight}};
}

bool isOnField(Vec2 point) {
    return aimRectangle().contains(point);
}

} // namespace

SkillAim::SkillAim(Panel& touchPanel, ScrollView& field, Node& veil, Fire fire)
    : _touchPanel(touchPanel), _field(field), _skillBack(veil), _fire(std::move(fire)) {
    for (int dot = 0; dot < DotCount; ++dot)
        _skillPointPath.add<Sprite>("#UI_zd_jinengjiantou.png");
    _skillPointPath.setVisible(false);
    _skillBack.setOpacity(0);
    _touchPanel.setVisible(false);
    // An aim takes the touches over the whole window: on the field, also where a wide one goes beyond the layout, and
    // in the bars beside it, where the ground goes on but a skill is not dropped, as beside the aim's band.
    _touchPanel.setReachesWindowEdges(true);
    followWindow(_touchPanel, [&panel = _touchPanel](engine::Size window) {
        panel.setSize({window.width, std::max(window.height, panel.size().height)});
    });
    onTouchMove(_touchPanel, lifetime().bind([this](const Touch& touch) { fieldTouched(touch); }));
}

void SkillAim::begin(HeroSlot& hero, int skillId, Vec2 point) {
    _hero = hero;
    _touchPanel.setVisible(true);
    _field.setTouchable(false);
    createMarker(skillId, point);
    darken();
}

void SkillAim::createMarker(int skillId, Vec2 point) {
    const SkillRow* skill = tables()._SkillDataManager.find(skillId);
    const SkillPosRow* area = skill ? tables()._SkillPosDataManager.find(skill->zoneType) : nullptr;
    if (!area || area->csb.empty()) return;
    _skillRangeSprite = Animation::playAt(*this, fmt::format("csb/texiao/ui/{}.csb", area->csb),
                                          area->type == 1 ? "jinengguangquan1" : "jinengguangquan2",
                                          {.position = toLocal(point), .loop = true});
    _skillRangeSprite->setName("_skillAimMarker");
    _skillRangeSprite->setScale(OutsideScale);
}

void SkillAim::dragged(const Touch& touch) {
    if (touch.phase == TouchPhase::Moved) moveMarker(touch.position);
    // A release on the slot leaves the aim on, for a touch of the field.
    if (touch.phase != TouchPhase::Cancelled) return;
    if (_skillRangeSprite) release(_skillRangeSprite->worldPosition());
    cancel();
}

void SkillAim::fieldTouched(const Touch& touch) {
    switch (touch.phase) {
    case TouchPhase::Began:
        if (isOnField(touch.position)) moveMarker(touch.position);
        break;
    case TouchPhase::Moved: moveMarker(touch.position); break;
    case TouchPhase::Ended: release(touch.position); break;
    case TouchPhase::Cancelled: cancel(); break;
    }
}

void SkillAim::moveMarker(Vec2 point) {
    if (!_skillRangeSprite) return;
    if (isOnField(point) != isOnField(_skillRangeSprite->worldPosition())) {
        _skillRangeSprite->stopActions();
        _skillRangeSprite->run(act::scaleTo(RescaleSeconds, isOnField(point) ? 1 : OutsideScale));
    }
    if (point.x > aimRectangle().size.width - EdgeWidth)
        _field.scrollToPercent(100, EdgeScrollSeconds);
    else if (point.x < EdgeWidth && onLayout(point).y > TrayHeight)
        _field.scrollToPercent(0, EdgeScrollSeconds);
    _skillRangeSprite->setPosition(toLocal(point));
    drawLine(point);
}

void SkillAim::drawLine(Vec2 end) {
    const Vec2 start = _hero->aimOrigin(), way = end - start;
    _skillPointPath.setVisible(true);
    _skillPointPath.setPosition(toLocal(start));
    // The arrows point up, and so does the line that they make before it is turned.
    _skillPointPath.setRotation(std::atan2(way.x, way.y) * 180 / std::numbers::pi_v<float>);
    float distance = 0;
    for (const auto& dot : _skillPointPath.children()) {
        dot->setY(distance);
        dot->setVisible(distance < std::hypot(way.x, way.y));
        distance += DotGap;
    }
}

void SkillAim::release(Vec2 point) {
    if (_hero && isOnField(point)) _fire(*_hero, point);
    cancel();
}

void SkillAim::fireAt(HeroSlot& hero, Vec2 point) {
    cancel();
    _hero = hero;
    darken();
    _fire(hero, point);
    cancel();
}

void SkillAim::darken() {
    _skillBack.stopActions();
    _skillBack.run(act::fadeIn(VeilSeconds));
}

void SkillAim::cancel() {
    _skillRangeSprite.remove();
    if (!_hero) return;
    _hero = {};
    _touchPanel.setVisible(false);
    _skillPointPath.setVisible(false);
    _field.setTouchable(true);
    _skillBack.run(act::sequence(act::delay(VeilLingers), act::fadeOut(VeilSeconds)));
}

} // namespace velmora
