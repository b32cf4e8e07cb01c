/*
 * Keeps a string as one record per character, lays these out as a block and draws each as a
 * textured quad or a picture. Changes to the text, font, size, box or spacing end in layOut, which
 * renews the block and the node's size. Colours and the outline are read only when drawing, so
 * they need no new layout. setString filters its text and then takes the same path as setVerbatim.
 */
#include "engine/widgets/Text.h"

#include "engine/base/Utf8.h"
#include "engine/render/Paint.h"

namespace velmora::engine {
namespace {

// The scale falls in steps from 1 and stops at the first value not above the limit, so the
// smallest one tried is about 0.48.
constexpr float SmallestShrink = 0.5f, ShrinkStep = 0.04f;
/// How far the ink of a letter, with its outline, may reach out of its line.
constexpr float InkReach = 8;
/// The middle of a Chinese character above the baseline, as a share of the font size.
constexpr float LetterMiddle = LineHeight / 2 - LineDescent;

struct TextFilter {
    std::function<std::string(std::string_view)> apply;
};

} // namespace

// Texts already set keep their letters; a new filter reaches them at their next setString.
void setTextFilter(std::function<std::string(std::string_view)> filter) {
    service<TextFilter>().apply = std::move(filter);
}

std::string Text::filtered(std::string_view text) {
    const auto& filter = service<TextFilter>().apply;
    return filter && !text.empty() ? filter(text) : std::string(text);
}

Text::Text(std::string_view text, float fontSize, Color color) : _color(color) {
    _format.fontSize = fontSize;
    setString(text);
}

void Text::setString(std::string_view text) {
    setVerbatim(filtered(text));
    // Must follow setVerbatim, which has just set the flag.
    _verbatim = false;
}

// The text comes by value, so a caller may pass this label's own string, which is cleared first.
void Text::setVerbatim(std::string text) {
    _string.clear();
    _letters.clear();
    append(text, {});
    _verbatim = true;
}

void Text::append(std::string_view text, const Letter& look) {
    _string += text;
    // One letter for each code point, not each byte, which is why letter indices differ from
    // positions in _string once the text leaves ASCII.
    for (const char32_t code : utf8::decode(text))
        _letters.emplace_back(look).code = code;
    layOut();
}

void Text::setFont(std::string_view name) {
    _format.font = fonts().id(name);
    layOut();
}

void Text::setFontSize(float size) {
    _format.fontSize = size;
    layOut();
}

void Text::setLetterColor(size_t index, Color color) {
    if (index < _letters.size()) _letters[index].color = color;
}

void Text::setOutline(Color color, float width) {
    _outlineColor = color;
    _outlineWidth = width;
}

void Text::setBox(Size box) {
    _box = box;
    _format.wrapWidth = box.width;
    layOut();
}

void Text::setAlign(Align horizontal) {
    _format.align = horizontal;
    layOut();
}

void Text::setLineGap(float gap) {
    _format.lineGap = gap;
    layOut();
}

void Text::setShrinkToFit(bool shrink) {
    _shrinks = shrink;
    layOut();
}

// Tries the full size first and lays the whole text out again at each smaller scale, since the
// lines may wrap differently there. Without shrinking, the first pass is final. An axis without a
// box takes the block's extent.
void Text::layOut() {
    for (_format.scale = 1;; _format.scale -= ShrinkStep) {
        _block = layOutText(_letters, _format);
        if (!_shrinks || !overflows() || _format.scale <= SmallestShrink) break;
    }
    setSize({_box.width > 0 ? _box.width : _block.width, _box.height > 0 ? _box.height : _block.height});
}

bool Text::overflows() const {
    // The air above the first line and below the last may lie outside the box.
    const float air = _format.fontSize * _format.scale * (LineHeight - 1);
    // An axis of 0 sets no limit. The slack absorbs rounding: a block 100.8 wide still fits a box
    // of 100.
    return !_letters.empty() && ((_box.width > 0 && _block.width > _box.width + 1) ||
                                 (_box.height > 0 && _block.height - air > _box.height + 0.01f));
}

// An alignment of 0, 1 or 2 becomes a share of 0, a half or 1 of the spare room: a block of 60 in
// 100 starts at 0, 20 or 40. The vertical share is reversed because heights grow upwards.
Rect Text::textBounds() const {
    return {{(size().width - _block.width) * float(_format.align) / 2,
             (size().height - _block.height) * (1 - float(_verticalAlign) / 2)},
            _block};
}

void Text::draw(const Pen& pen) {
    if (_letters.empty() || !pen.list.inView(pen.toWorld.apply(textBounds().grown(InkReach, InkReach)))) return;
    // All outlines go first, so that none covers the face of a nebouring letter.
    if (_outlineWidth > 0) drawLetters(pen, true);
    drawLetters(pen, false);
}

void Text::drawLetters(const Pen& pen, bool outline) const {
    const Transform& map = pen.toWorld;
    // Enlarged text is rasterised larger, in two steps only, so that an animation does not fill the atlas.
    const float zoom = std::hypot(map.a, map.b);
    const float density = pen.list.pixelsPerUnit() * (zoom > 1.7f ? 2 : zoom > 1.25f ? 1.5f : 1);
    // An upright map has a zoom of 1, so density is then plain pixels per unit and the rounding
    // below works on true pixels.
    const bool upright = map.a == 1 && map.d == 1 && map.b == 0 && map.c == 0;
    const Rect block = textBounds();

    for (const Letter& letter : _letters) {
        Vec2 at = Vec2{block.left(), block.top()} + letter.pen;
        const float fontSize = (letter.fontSize > 0 ? letter.fontSize : _format.fontSize) * _format.scale;
        if (letter.picture && !outline) {
            const float height = letter.pictureSize.height * _format.scale;
            paintFrame(pen, *letter.picture,
                       {{at.x, at.y + fontSize * LetterMiddle - height / 2}, {letter.width, height}});
        }
        // Pictures have no outline, and spaces and control characters leave no ink.
        if (letter.picture || letter.code <= U' ') continue;

        const Glyph& glyph = fonts().glyph(_format.font, letter.code, int(std::lround(fontSize * density)),
                                           outline ? _outlineWidth * density : 0);
        if (!glyph.texture) continue;
        if (upright) { // on whole pixels the letters stay sharp
            const Vec2 pixel = map.apply(at) * density;
            at += (Vec2{std::round(pixel.x), std::round(pixel.y)} - pixel) / density;
        }
        // Glyphs are measured in pixels; dividing by the density they were made at brings them
        // back to the text's units.
        const Rect area{at + glyph.area.origin / density,
                        {glyph.area.size.width / density, glyph.area.size.height / density}};
        pen.list.addQuad(glyph.texture, Blend::Normal, map, area, glyph.uv,
                         pen.color * (outline ? _outlineColor : letter.color.value_or(_color)));
    }
}

} // namespace velmora::engine
