/*
 * Draws a picture with optional mask, grey and mirroring. Changes to the frame, mask or grey pass
 * through `applyEffects`, which picks the picture to draw, so `draw` does none of that work.
 */
#include "engine/widgets/Sprite.h"

#include "engine/render/Images.h"
#include "engine/render/Paint.h"

namespace velmora::engine {

void Sprite::setImage(std::string_view image) {
    setFrame(&images().frame(image));
}

void Sprite::setFrame(const SpriteFrame* frame) {
    _frame = frame;
    if (frame && !_stretched) setSize(frame->size);
    applyEffects();
}

void Sprite::stretch(Size size) {
    _stretched = true;
    setSize(size);
}

void Sprite::setFlipped(bool x, bool y) {
    _flipX = x;
    _flipY = y;
}

void Sprite::setGray(bool gray) {
    _gray = gray;
    applyEffects();
}

void Sprite::setMask(std::string_view image) {
    _mask = image.empty() ? nullptr : &images().frame(image);
    applyEffects();
}

void Sprite::applyEffects() {
    // Starts again from the plain frame each time, so switching an effect off brings it back; grey
    // is applied to the masked result.
    _drawn = _frame;
    if (_drawn && _mask) _drawn = &images().masked(*_drawn, *_mask);
    if (_drawn && _gray) _drawn = &images().gray(*_drawn);
}

void Sprite::draw(const Pen& pen) {
    if (!_drawn) return;
    if (!_flipX && !_flipY) return paintFrame(pen, *_drawn, localBounds(), _blend);
    // Negating x alone would put the picture left of the origin, so it is shifted back: at width
    // 100, x = 30 lands on 70.
    const Transform mirror{.a = _flipX ? -1.f : 1.f,
                           .d = _flipY ? -1.f : 1.f,
                           .tx = _flipX ? size().width : 0,
                           .ty = _flipY ? size().height : 0};
    paintFrame({pen.list, pen.toWorld * mirror, pen.color}, *_drawn, localBounds(), _blend);
}

} // namespace velmora::engine
