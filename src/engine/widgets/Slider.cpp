/*
 * Shows a whole percentage as a fill and a thumb over a track. Each touch sets the value from its
 * x position, and the handler is called only when the whole percent changes.
 */
#include "engine/widgets/Slider.h"

#include "engine/render/Images.h"
#include "engine/render/Paint.h"

namespace velmora::engine {

Slider::Slider(std::string_view track, std::string_view fill, std::string_view thumb)
    : Sprite(track), _fill(&images().frame(fill)), _thumb(&images().frame(thumb)) {
    setTouchable(true);
    setDragsScrollViews(false);
}

Rect Slider::touchArea() const {
    // A thumb 40 high on a track 20 high overhangs by 10; a lower thumb adds nothing.
    const float overhang = std::max(0.f, (thumbSize().height - size().height) / 2);
    return localBounds().grown(thumbSize().width / 2, overhang);
}

void Slider::draw(const Pen& pen) {
    Sprite::draw(pen);
    const Vec2 at{size().width * float(_percent) / 100, size().height / 2};
    paintFramePart(pen, *_fill, localBounds(), {{}, {at.x, size().height}});
    paintFrame(pen, *_thumb, {at - _thumb->size.center(), _thumb->size});
}

void Slider::touched(const Touch& touch) {
    const int before = _percent;
    // Touches beyond either end count as 0 or 100.
    setPercent(int(std::lround(std::clamp(toLocal(touch.position).x / size().width, 0.f, 1.f) * 100)));
    if (_percent != before) _changed(_percent);
}

} // namespace velmora::engine
