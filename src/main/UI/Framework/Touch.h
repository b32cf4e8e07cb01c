#pragma once

#include "engine/widgets/CheckBox.h"

namespace velmora {

/// How the tutorial hears the tap that one of its steps waits for.
struct GuideHook {
    /// Set only while a step waits. It runs ahead of the control's own handler.
    engine::Callback GuideCallBack;
    /// The name of the control that the step points at.
    std::string gGuideName;
    /// Ends and resets the tutorial's run; the reconnect dialog calls it.
    engine::Callback clearGuid;
    /// Takes down the main city's battle hint; the screen manager calls it on every open.
    engine::Callback clearMainUIGuide;
};

inline GuideHook& guideHook() {
    return engine::service<GuideHook>();
}

/// What the tutorial allows the player to do with a block of the formation screen. Back to `Anything` whenever a run
/// ends or is reset.
enum class GuideTouchStop {
    Anything,
    /// A block follows the finger only in the middle of the zone, and a tap does nothing.
    DragOnly,
    /// A block never moves, and every touch is a tap.
    TapOnly,
};

inline GuideTouchStop& gGuideTouchStop() {
    struct State {
        GuideTouchStop stop = GuideTouchStop::Anything;
    };
    return engine::service<State>().stop;
}

/// Calls `handler` when a touch ends near where it began. A button also gives way under the finger, and clicks.
void onTap(engine::Widget& widget, engine::Callback handler);

/// Passes on every event of a touch, except that the end of a drag reaches neither a button nor the control that the
/// tutorial points at.
void onTouch(engine::Widget& widget, engine::Widget::TouchHandler handler);

/// For what is dragged: passes on every event, and any release satisfies the tutorial.
void onTouchMove(engine::Widget& widget, engine::Widget::TouchHandler handler);

/// Any change of the box satisfies the tutorial.
void onEvent(engine::CheckBox& box, std::function<void(bool checked)> handler);

/// Takes touches and looks so, or neither, as a button does that its rules allow or refuse.
void setAllowed(engine::Widget& control, bool allowed);

/// Runs a control's handler on its next frame as if it had been tapped, and never if it is removed first.
void SimulateClickButton(engine::Node& control, engine::Callback handler);

/// Tells a tap from a drag, also from one that returns to its start. Feed it every event of a widget.
class TouchTap {
public:
    explicit TouchTap(float jitter = engine::Touch::Slop) : _jitter(jitter) {}

    void touch(const engine::Touch& touch);
    bool isTap() const { return _isTap; }

private:
    float _jitter;
    bool _isTap = true;
};

} // namespace velmora
