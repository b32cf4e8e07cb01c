/*
 * Puts the press animation, the click sound and the tutorial's hook between a widget's touches and
 * the handler that a screen supplies. A tap passes through two layers, since onTap hands onTouch a
 * handler that filters what arrives; drags and check boxes notify the hook without sound or
 * animation. On each of these paths the hook runs before the screen's handler.
 */
#include "main/UI/Framework/Touch.h"

#include "engine/base/Signal.h"
#include "engine/widgets/Button.h"
#include "main/UI/Framework/Sound.h"

namespace velmora {

using namespace engine;

namespace {

/// The buttons that are pressed or bouncing back. Their own scale is kept here and not with the handler, because a
/// list may give a button a new handler in the middle of a press.
class PressAnimations {
public:
    void press(Node& button) {
        Press& press = restart(button);
        press.action = button.run(act::scaleTo(PressSeconds, press.scale * (1 - Depth)));
    }

    void release(Node& button) {
        Press& press = restart(button);
        press.action = button.run(act::sequence(act::scaleTo(BounceSeconds, press.scale * (1 + Depth)),
                                                act::scaleTo(BounceSeconds, press.scale),
                                                act::call([this, &button] { _presses.erase(&button); })));
    }

private:
    static constexpr float Depth = 0.05f, PressSeconds = 0.1f, BounceSeconds = 0.05f;

    struct Press {
        Lifetime button;
        Vec2 scale;
        ActionHandle action = {};
    };

    // Entries of dead buttons go first, because a new node may get the address of an old one and
    // would inherit its scale. An entry still present keeps the scale from its first press: a
    // button of scale 1 that is pressed again while at 0.95 still settles at 1, instead of
    // shrinking a little with each quick tap.
    Press& restart(Node& button) {
        std::erase_if(_presses, [](const auto& press) { return !press.second.button.alive(); });
        Press& press = _presses.try_emplace(&button, Press{button, button.scale()}).first->second;
        press.action.stop();
        return press;
    }

    std::map<Node*, Press> _presses;
};

/// Outlasts the delay of an animated open, whose own click would sound as an echo.
constexpr double ClickBlockSeconds = 0.35;

void animate(Widget& button, const Touch& touch) {
    if (touch.phase == TouchPhase::Began) service<PressAnimations>().press(button);
    if (touch.released()) service<PressAnimations>().release(button);
}

bool isGuideTarget(const Node& node) {
    return guideHook().GuideCallBack && guideHook().gGuideName == node.name();
}

} // namespace

void onTouch(Widget& widget, Widget::TouchHandler handler) {
    const bool isButton = dynamic_cast<Button*>(&widget);
    widget.setTouchHandler([&widget, isButton, handler = std::move(handler)](const Touch& touch) {
        if (isButton) animate(widget, touch);
        if (touch.phase == TouchPhase::Ended) {
            const bool guided = isGuideTarget(widget);
            if (!touch.nearStart() && (isButton || guided)) return;
            if (isButton) PlaySound1(sound::Click, false, ClickBlockSeconds);
            if (guided) notify(guideHook().GuideCallBack);
        }
        // The tutorial's callback above may take the widget down, and its handler must not run
        // after that.
        if (widget.alive()) handler(touch);
    });
}

void onTap(Widget& widget, Callback handler) {
    if (!handler) throw engine::Error("{} is given no tap action", widget.name());
    onTouch(widget, [handler = std::move(handler)](const Touch& touch) {
        // The distance is tested again here, because onTouch lets the end of a drag through for a
        // widget that is neither a button nor the tutorial's target.
        if (touch.phase == TouchPhase::Ended && touch.nearStart()) handler();
    });
}

void onTouchMove(Widget& widget, Widget::TouchHandler handler) {
    widget.setTouchHandler([handler = std::move(handler)](const Touch& touch) {
        if (touch.released()) notify(guideHook().GuideCallBack);
        handler(touch);
    });
}

void onEvent(CheckBox& box, std::function<void(bool)> handler) {
    box.onChanged([handler = std::move(handler)](bool checked) {
        notify(guideHook().GuideCallBack);
        notify(handler, checked);
    });
}

void SimulateClickButton(Node& control, Callback handler) {
    control.after(0, std::move(handler));
}

void TouchTap::touch(const Touch& touch) {
    const Vec2 moved = touch.position - touch.start;
    if (touch.phase == TouchPhase::Began) _isTap = true;
    // Once cleared, the flag stays so until the next Began, even if the finger returns to its
    // start. Each axis is measured by itself: with a jitter of 10, a move by (9, 9) is still a tap
    // and one by (10, 0) is not.
    if (touch.phase == TouchPhase::Moved && std::max(std::abs(moved.x), std::abs(moved.y)) >= _jitter) _isTap = false;
}

void setAllowed(engine::Widget& control, bool allowed) {
    control.setEnabled(allowed);
    control.setBright(allowed);
}

} // namespace velmora
