/*
 * Turns text into a row of pictures, one for each character. `setString` looks the pictures up
 * once and keeps them, and `draw` walks the kept row.
 */
#include "engine/widgets/Digits.h"

#include "engine/base/Utf8.h"
#include "engine/render/Images.h"
#include "engine/render/Paint.h"

namespace velmora::engine {

Digits::Digits(std::string pattern, std::string_view text, float gap) : _pattern(std::move(pattern)), _gap(gap) {
    setString(text);
}

void Digits::setString(std::string_view text) {
    std::vector<const SpriteFrame*> frames;
    // Starting one gap short cancels the gap added after the last picture: three pictures 10 wide
    // with a gap of 2 give -2 + 36 = 34.
    Size total{text.empty() ? 0 : -_gap, 0};
    for (const char32_t letter : utf8::decode(text)) {
        const uint32_t code = letter >= U'0' && letter <= U'9' ? letter - U'0' : letter;
        const SpriteFrame& frame = images().frame(fmt::format(fmt::runtime(_pattern), code));
        frames.push_back(&frame);
        total = {total.width + frame.size.width + _gap, std::max(total.height, frame.size.height)};
    }
    _string = text;
    _frames = std::move(frames);
    setSize(total);
}

void Digits::draw(const Pen& pen) {
    float x = 0;
    for (const SpriteFrame* frame : _frames) {
        paintFrame(pen, *frame, {{x, (size().height - frame->size.height) / 2}, frame->size});
        x += frame->size.width + _gap;
    }
}

} // namespace velmora::engine
