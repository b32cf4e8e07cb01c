#include "main/Guide/GuideTarget.h"

#include "engine/Director.h"
#include "engine/input/Input.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/Popup.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Framework/WaitingIndicator.h"
#include "main/UI/Navigation/ScreenRoles.h"

namespace velmora::guide {
namespace {

/// Screens and pop-ups stand on the scene itself, or together on the screen manager's root.
bool standsAlone(const engine::Node& node) {
    const engine::Node* parent = node.parent();
    return !parent || parent == &engine::director().scene() || parent->name() == UISystem::RootName;
}

/// The screen or pop-up that a node belongs to.
const engine::Node* screenOf(const engine::Node* node) {
    while (node && !standsAlone(*node))
        node = node->parent();
    return node;
}

/// A screen of the game's that the player may close: neither the HUD bar nor a hub screen, which stay.
bool closable(const engine::Node* node) {
    const auto* screen = dynamic_cast<const UIBase*>(node);
    return screen && screen->type() != UIType{} && !hasRole(screen->type(), role::Persistent);
}

bool isFight(const engine::Node* node) {
    const auto* screen = dynamic_cast<const UIBase*>(node);
    return screen && screen->type() != UIType{} && hasRole(screen->type(), role::Fight);
}

} // namespace

engine::Vec2 onLayout(const engine::Node& node, engine::Vec2 world) {
    for (const engine::Node* up = &node; up; up = up->parent())
        if (const auto* screen = dynamic_cast<const UIBase*>(up)) return world - screen->windowShift(node);
    return world - fieldOrigin();
}

engine::Vec2 layoutOrigin(const engine::Widget& control) {
    return onLayout(control, control.worldBounds().origin);
}

TargetState targetState(const engine::Handle<engine::Widget>& control, engine::Node* overlay) {
    const engine::Widget* widget = control.get();
    if (!widget) return {};

    TargetState state{.shown = true, .enabled = true};
    for (const engine::Node* up = widget; up; up = up->parent()) {
        state.shown = state.shown && up->visible();
        if (const auto* ancestor = dynamic_cast<const engine::Widget*>(up))
            state.enabled = state.enabled && ancestor->enabled();
    }
    if (!state.shown || !state.enabled) return state;

    // The overlay's blockers swallow every touch, and so does the wait for a reply (the heartbeat's every few seconds
    // among them), so the touch is traced as if they were away. A touch during the wait lands on nothing, so it does
    // not take the step either.
    std::vector<engine::Node*> lookedThrough;
    for (engine::Node* layer : {overlay, waitingIndicator().layer()})
        if (layer && layer->visible()) lookedThrough.push_back(layer);
    for (engine::Node* layer : lookedThrough)
        layer->setVisible(false);
    const engine::Vec2 centre = widget->worldBounds().center();
    state.centre = centre;
    // The bars beside or above the field among the window, where a screen's close button may stand at its edge.
    const engine::Rect window = wholeWindow();
    const bool inWindow = centre.x >= window.left() && centre.y >= window.bottom() && centre.x <= window.right() &&
                          centre.y <= window.top();
    const auto hits = inWindow ? engine::input().widgetsAt(centre) : std::vector<engine::Widget*>{};
    for (engine::Node* layer : lookedThrough)
        layer->setVisible(true);
    // A touch already held on it gets its release there, whatever has come over it since: a wait's blocker of a
    // moment must not take away the step that the touch is taking.
    const engine::Node* landsOn = hits.empty() ? nullptr : screenOf(hits.front());
    state.reachable = engine::input().holds(*widget) || (landsOn && landsOn == screenOf(widget));
    // A pop-up that stands over it is the player's to answer, and a screen that he may close his to close; the HUD bar
    // and the hub screens stay. Over a battle, where the step may hold the fight, a screen keeps the wait's bound.
    state.underScreen =
        !state.reachable && (dynamic_cast<const Popup*>(landsOn) || (closable(landsOn) && !isFight(screenOf(widget))));
    return state;
}

} // namespace velmora::guide
