#pragma once

#include "engine/base/Signal.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/input/Touchable.h"
#include "engine/scene/Node.h"

namespace velmora::engine {

/// Routes touches, keys and text. The window feeds it, and so do tests and simulated taps.
///
/// A touch goes to the widgets under its first point, topmost first, until one swallows it. Those widgets, and no
/// others, get the rest of that touch. In the bars beside or above the field, where a window is wider or taller than
/// the field may be, only nodes that reach the window's edges are drawn, and only they and what lies in them take a
/// touch there, unless a pop-up's shade covers the field; elsewhere in the bars a press reaches nobody.
class Input {
public:
    /// Hears every touch ahead of the scene. Returning true from `Began` keeps the whole touch from the scene and from
    /// older listeners; what it returns later is ignored.
    using TouchListener = std::function<bool(const Touch&)>;
    void addTouchListener(Lifetime owner, TouchListener listener);

    /// Not raised while a text field has the focus.
    Signal<Key> keyReleased;
    /// Raised instead when Back has ended a text field's editing: a phone's Back only puts its keyboard away, while a
    /// desktop, which has none to put away, may go on to close what is in front.
    Signal<> backEndedEditing;

    void touchDown(Vec2 point);
    void touchMove(Vec2 point);
    void touchUp(Vec2 point);
    void cancelTouch();
    /// A whole touch at once. A touch that is being held is cancelled first.
    void tap(Vec2 point);
    bool touching() const { return _touch.has_value(); }
    /// Whether the touch being held goes to this widget: what has come over it since its first point takes none of
    /// that touch away, its release included.
    bool holds(const Widget& widget) const;
    /// Positive notches scroll towards the start.
    void wheel(Vec2 point, float notches);

    void keyDown(Key key);
    void keyUp(Key key);
    void typeText(std::string_view text);
    /// The input method's unfinished text.
    void compose(std::string_view text);

    /// Null unless a field on the screen has the focus.
    TextField* focusedField();
    void setFocus(Typable* field);

    /// The widgets that a touch at this point would reach, topmost first.
    std::vector<Widget*> widgetsAt(Vec2 point);
    /// The root whose widgets touches reach: the director's scene, which it hands over whenever it starts one.
    void setScene(Node& scene) { _scene = scene; }

private:
    struct Listener {
        Lifetime owner;
        TouchListener call;
    };
    struct Receiver {
        Handle<> widget;
        bool dragOnly;
    };

    std::vector<Touchable*> touchablesAt(Vec2 point);
    Typable* focusedTypable();
    bool offerToListeners(const Touch& touch);
    void chooseReceivers(Vec2 point);
    void continueTouch(TouchPhase phase, Vec2 point);
    static void deliver(const Touch& touch, std::vector<Receiver> receivers);

    Handle<> _scene;
    std::vector<Listener> _listeners;
    std::vector<Listener> _hearing;
    std::vector<Receiver> _receivers;
    std::optional<Touch> _touch;
    Handle<> _focus;
    std::optional<Key> _keyTakenByField;
};

inline Input& input() {
    return service<Input>();
}

} // namespace velmora::engine
