#pragma once

#include "engine/input/Touchable.h"
#include "engine/scene/Node.h"

namespace velmora::engine {

/// A node that can be touched.
class Widget : public Node, public Touchable {
public:
    using TouchHandler = std::function<void(const Touch&)>;

    /// Makes the widget touchable. A release outside the widget arrives as `Cancelled`.
    void setTouchHandler(TouchHandler handler);

    Widget& widget() final { return *this; }

    /// Three independent switches. Touches pass through a widget that is not touchable, and through a disabled one
    /// with all its children; one that is not bright only looks disabled.
    bool touchable() const final { return _options.touchable; }
    void setTouchable(bool touchable) { _options.touchable = touchable; }
    bool enabled() const final { return _options.enabled; }
    void setEnabled(bool enabled) { _options.enabled = enabled; }
    bool bright() const { return _options.bright; }
    void setBright(bool bright) { _options.bright = bright; }

    /// Whether a touch stops here, as it does by default, or goes on to what lies beneath.
    bool swallowsTouches() const final { return _options.swallows; }
    void setSwallowTouches(bool swallows) { _options.swallows = swallows; }
    /// Whether a drag that this widget swallows still moves the scroll views around it, as it does by default.
    bool dragsScrollViews() const final { return _options.dragsScrollViews; }
    void setDragsScrollViews(bool drags) { _options.dragsScrollViews = drags; }
    /// Enlarges the touch area on every side, beyond what is drawn.
    void setTouchMargin(float margin) { _options.touchMargin = margin; }

    bool hits(Vec2 world) const final;
    /// Where a touch reaches it, in its own units: its rectangle and margin, or what a widget draws beyond it.
    virtual Rect touchArea() const;
    /// Whether a touch is being held on it.
    bool pressed() const { return _pressed; }

protected:
    Widget() { setAnchor(anchor::Center); }
    Widget(const Widget& other) : Node(other), _options(other._options) {}

    /// The widget's own reaction, ahead of the handler.
    virtual void touched(const Touch&) {}

private:
    void receiveTouch(Touch touch) final;

    struct Options {
        float touchMargin = 0;
        bool touchable = false;
        bool enabled = true;
        bool bright = true;
        bool swallows = true;
        bool dragsScrollViews = true;
    };

    Options _options;
    TouchHandler _handler;
    bool _pressed = false;
};

/// A handler that a copy of its widget does not inherit, since it captures the original's surroundings.
template <class... Args>
struct Handler : std::function<void(Args...)> {
    using Function = std::function<void(Args...)>;
    using Function::operator=;
    Handler() = default;
    Handler(const Handler&) : Function() {}

    /// Does nothing when empty, runs under the guard, and may replace itself.
    void operator()(Args... args) const {
        if (Function handler = static_cast<const Function&>(*this)) guarded(handler, args...);
    }
};

} // namespace velmora::engine
