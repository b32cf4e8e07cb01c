/*
 * Draws a picture chosen by state: the disabled one goes first, then the normal one, then the
 * pressed one. A grey or darkened normal picture stands in for one that is not set. `resized`
 * keeps the title at the centre plus its offset.
 */
#include "engine/widgets/Button.h"

#include "engine/render/Images.h"
#include "engine/render/Paint.h"

namespace velmora::engine {
namespace {

constexpr Color PressedShade = Color::rgb(0xc8c8c8);

const SpriteFrame* frameOrNone(std::string_view image) {
    return image.empty() ? nullptr : &images().frame(image);
}

} // namespace

Button::Button(std::string_view image) {
    // The title must be the first child added, since `title` takes the front one.
    add<Text>().setAlign(Align::Center);
    setTouchable(true);
    setImages(image);
}

void Button::setImages(std::string_view normal, std::string_view pressed, std::string_view disabled) {
    _normal = frameOrNone(normal);
    _pressed = frameOrNone(pressed);
    _disabled = frameOrNone(disabled);
    if (_normal && !_stretched) setSize(_normal->size);
}

void Button::stretch(Size size) {
    _stretched = true;
    setSize(size);
}

void Button::setTitleOffset(Vec2 offset) {
    _titleOffset = offset;
    resized();
}

void Button::resized() {
    // `title` needs a child to refer to, so nothing is placed while there is none.
    if (!children().empty()) title().setPosition(size().center() + _titleOffset);
}

void Button::draw(const Pen& pen) {
    if (!_normal) return;
    if (!bright()) return paintFrame(pen, _disabled ? *_disabled : images().gray(*_normal), localBounds());
    if (!pressed() && !_highlighted) return paintFrame(pen, *_normal, localBounds());
    if (_pressed) return paintFrame(pen, *_pressed, localBounds());
    // 0xc8 is 200 of 255, so the shade leaves about 78% of the brightness.
    paintFrame({pen.list, pen.toWorld, pen.color * PressedShade}, *_normal, localBounds());
}

} // namespace velmora::engine
