/*
 * Draws a part of a picture, cut by a rectangle or swept as a sector, according to the percentage
 * and direction.
 */
#include "engine/widgets/ProgressBar.h"

#include "engine/render/Paint.h"

namespace velmora::engine {

ProgressBar::ProgressBar(std::string_view image, float percent) : Sprite(image) {
    setPercent(percent);
}

void ProgressBar::setPercent(float percent) {
    // `std::clamp` would let through what is not a number; this comparison fails for it.
    _percent = percent > 0 ? std::min(percent, 100.f) : 0;
}

void ProgressBar::draw(const Pen& pen) {
    if (!frame()) return;
    const float share = _percent / 100;
    const auto [width, height] = size();
    Rect filled = localBounds();
    switch (_direction) {
    case Direction::Radial: return paintFrameSector(pen, *frame(), filled, share);
    // At 25 percent of a width of 200, the start moves to 150 and the next case cuts the width to
    // 50.
    case Direction::Left: filled.origin.x = width * (1 - share); [[fallthrough]];
    case Direction::Right: filled.size.width *= share; break;
    case Direction::Down: filled.origin.y = height * (1 - share); [[fallthrough]];
    case Direction::Up: filled.size.height *= share; break;
    }
    paintFramePart(pen, *frame(), localBounds(), filled);
}

} // namespace velmora::engine
