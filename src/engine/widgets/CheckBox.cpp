/*
 * Draws a box and, while checked, a mark scaled with it. Only a touch that ends near its start
 * flips the state, and the flip comes before the handler call, so a handler that asks `checked()`
 * sees the new value.
 */
#include "engine/widgets/CheckBox.h"

#include "engine/render/Images.h"
#include "engine/render/Paint.h"

namespace velmora::engine {

CheckBox::CheckBox(std::string_view box, std::string_view mark) : Sprite(box), _markFrame(&images().frame(mark)) {
    setTouchable(true);
}

void CheckBox::draw(const Pen& pen) {
    Sprite::draw(pen);
    if (!_checked || !frame()) return;
    // The mark is stretched as much as the box.
    const Size mark{_markFrame->size.width * size().width / frame()->size.width,
                    _markFrame->size.height * size().height / frame()->size.height};
    paintFrame(pen, *_markFrame, {size().center() - mark.center(), mark});
}

void CheckBox::touched(const Touch& touch) {
    if (touch.phase != TouchPhase::Ended || !touch.nearStart()) return;
    _checked = !_checked;
    _changed(_checked);
}

} // namespace velmora::engine
