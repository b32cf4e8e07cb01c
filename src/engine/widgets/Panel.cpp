/*
 * Paints a colour, then an optional picture over it.
 */
#include "engine/widgets/Panel.h"

#include "engine/render/Images.h"
#include "engine/render/Paint.h"

namespace velmora::engine {

Panel::Panel(Size size, Color color) : _color(color) {
    setAnchor(anchor::BottomLeft);
    setSize(size);
}

void Panel::setImage(std::string_view image) {
    _frame = image.empty() ? nullptr : &images().frame(image);
}

void Panel::draw(const Pen& pen) {
    const Size size = this->size();
    // Only the colour goes past the edges: 100 wide with insets of 10 left and 20 right, it starts
    // at -10 and is 130 wide.
    paintColor(pen,
               {{-_beyond.left, -_beyond.bottom},
                {size.width + _beyond.left + _beyond.right, size.height + _beyond.bottom + _beyond.top}},
               _color);
    if (_frame) paintFrame(pen, *_frame, localBounds());
}

} // namespace velmora::engine
