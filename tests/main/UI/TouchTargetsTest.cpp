#include "engine/widgets/Button.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/TextField.h"
#include "main/UI/Navigation/ScreenRoles.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

/// A finger needs this much room both ways, in design units.
constexpr float Finger = 44;
/// Slack for rounding, in design units.
constexpr float Slack = 0.5f;

using engine::Node;
using engine::Rect;
using engine::Vec2;
using engine::Widget;

bool draws(const Node& node) {
    if (!node.visible()) return false;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) return sprite->frame();
    if (const auto* panel = dynamic_cast<const engine::Panel*>(&node)) return panel->drawsBackground();
    return dynamic_cast<const engine::Button*>(&node);
}

/// What the player sees of a control: its own picture, the thumb of a slider beside its track, or, for a text field,
/// the frame drawn right behind it.
Rect frameOf(const Widget& widget) {
    Rect frame = widget.worldBounds();
    if (const auto* slider = dynamic_cast<const engine::Slider*>(&widget)) {
        const engine::Size thumb = slider->thumbSize();
        const Rect local = slider->localBounds();
        const float overhang = std::max(0.f, (thumb.height - local.size.height) / 2);
        return slider->toWorldTransform().apply(
            Rect::between({local.left() - thumb.width / 2, local.bottom() - overhang},
                          {local.right() + thumb.width / 2, local.top() + overhang}));
    }
    if (!dynamic_cast<const engine::TextField*>(&widget) || !widget.parent()) return frame;
    const auto siblings = widget.parent()->childrenInDrawOrder();
    const auto self = std::ranges::find(siblings, &widget);
    if (self == siblings.begin() || self == siblings.end()) return frame;
    const Node& behind = **std::prev(self);
    if (draws(behind) && behind.worldBounds().contains(frame.center())) return behind.worldBounds();
    return frame;
}

/// Probes the widget's real hit test just inside and just outside each edge of its frame.
bool hitAreaIsFrame(const Widget& widget, const Rect& frame) {
    const Vec2 middle = frame.center();
    const float in = std::min({Slack, frame.size.width / 4, frame.size.height / 4}), out = 1;
    for (const Vec2 inside : {Vec2{frame.left() + in, middle.y}, Vec2{frame.right() - in, middle.y},
                              Vec2{middle.x, frame.bottom() + in}, Vec2{middle.x, frame.top() - in}})
        if (!widget.hits(inside)) return false;
    for (const Vec2 outside : {Vec2{frame.left() - out, middle.y}, Vec2{frame.right() + out, middle.y},
                               Vec2{middle.x, frame.bottom() - out}, Vec2{middle.x, frame.top() + out}})
        if (widget.hits(outside)) return false;
    return true;
}

bool usable(const Node& node) {
    for (const Node* up = &node; up; up = up->parent()) {
        if (!up->visible()) return false;
        if (const auto* widget = dynamic_cast<const Widget*>(up); widget && !widget->enabled()) return false;
    }
    return true;
}

std::string describe(const Rect& rect) {
    return fmt::format("{:.0f}x{:.0f} at {:.0f},{:.0f}", rect.size.width, rect.size.height, rect.left(), rect.bottom());
}

/// Every control that a touch reaches, with what is wrong with it.
void collectFaults(Node& node, std::vector<std::string>& faults) {
    for (Node* child : node.childrenInDrawOrder())
        collectFaults(*child, faults);
    auto* widget = dynamic_cast<Widget*>(&node);
    if (!widget || !widget->touchable() || dynamic_cast<engine::ScrollView*>(widget) || !usable(*widget)) return;
    const Rect frame = frameOf(*widget);
    const auto reached = engine::input().widgetsAt(frame.center());
    if (std::ranges::find(reached, widget) == reached.end()) return; // covered, or out of the window
    const std::string name = fmt::format("{} '{}'", widget->kind(), widget->name());
    if (frame.size.width < Finger - Slack || frame.size.height < Finger - Slack)
        faults.push_back(fmt::format("{} is {}, smaller than a finger", name, describe(frame)));
    if (!hitAreaIsFrame(*widget, frame))
        faults.push_back(fmt::format("{} drawn {} takes touches {}", name, describe(frame),
                                     describe(widget->toWorldTransform().apply(widget->touchArea()))));
}

/// Opens each registered screen for the seeded lord, at 16:9 and at 4:3, and lists the controls on display that are
/// too small for a finger, or whose touches do not land where they are drawn.
class TouchTargets : public test::ScreenRun, public testing::WithParamInterface<std::tuple<UIType, int>> {};

TEST_P(TouchTargets, FitAFingerWhereTheyAreDrawn) {
    const auto [type, height] = GetParam();
    engine::director().setFrameSize({960, int(height)});
    logIn();
    uiSystem().open(type, exampleArguments(type));
    settle();
    engine::director().collect();

    std::vector<std::string> faults;
    collectFaults(engine::director().scene(), faults);
    std::ranges::sort(faults);
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    EXPECT_THAT(faults, testing::IsEmpty());

    CloseUI(type, hasRole(type, role::Persistent) ? Closing::AtOnce : Closing::WithTransition);
    settle();
    UnloadUI(type);
    settle();
}

std::string nameOf(const testing::TestParamInfo<TouchTargets::ParamType>& info) {
    return fmt::format("{}_{}", screenName(std::get<UIType>(info.param)), std::get<int>(info.param));
}

INSTANTIATE_TEST_SUITE_P(, TouchTargets,
                         testing::Combine(testing::ValuesIn(registeredScreens()), testing::Values(540, 720)), nameOf);

} // namespace
} // namespace velmora
