#include "engine/widgets/Widget.h"

#include "engine/base/Signal.h"

namespace velmora::engine {

void Widget::setTouchHandler(TouchHandler handler) {
    _handler = std::move(handler);
    setTouchable(true);
}

bool Widget::hits(Vec2 world) const {
    return touchArea().contains(toLocal(world));
}

Rect Widget::touchArea() const {
    return localBounds().grown(_options.touchMargin, _options.touchMargin);
}

void Widget::receiveTouch(Touch touch) {
    // A press animation may have shrunk the widget from under a finger that has not moved.
    const bool inside = touch.position == touch.start || hits(touch.position);
    if (touch.phase == TouchPhase::Ended && !(inside && inScene() && enabled())) touch.phase = TouchPhase::Cancelled;
    _pressed = inside && !touch.released();
    guarded([&] { touched(touch); });
    if (alive()) notify(_handler, touch);
}

} // namespace velmora::engine
