/*
 * Edits one line held as code points, with a caret index and a piece of text still being composed.
 * Typing, keys and setters change that state, and refresh rebuilds the label from it, slides the
 * label to keep the caret in view and shows or hides the placeholder. Drawing adds the caret and
 * the underline from the same letter offsets.
 */
#include "engine/widgets/TextField.h"

#include "engine/base/Scheduler.h"
#include "engine/base/Utf8.h"
#include "engine/input/Input.h"
#include "engine/render/Paint.h"

namespace velmora::engine {
namespace {

constexpr float CaretWidth = 1.5f;
constexpr char32_t MaskLetter = U'●';
constexpr Color PlaceholderColor = Color::rgb(0x999080);

} // namespace

TextField::TextField(Size size) {
    // The order matters: label() and placeholder() find these two as children 0 and 1. The size
    // comes last because resized refreshes, which reads both.
    add<Text>().setAnchor(anchor::Left);
    add<Text>("", 16, PlaceholderColor);
    setClipping(Clipping::Rectangle);
    setTouchable(true);
    setSize(size);
}

std::string TextField::string() const {
    return utf8::encode(_content);
}

void TextField::setString(std::string_view text) {
    _content = utf8::decode(text);
    if (_maxLength > 0 && _content.size() > _maxLength) _content.resize(_maxLength);
    _caret = _content.size();
    refresh();
}

void TextField::setPassword(bool masked) {
    _masked = masked;
    refresh();
}

void TextField::setAlign(Align align) {
    _align = align;
    refresh();
}

void TextField::setPadding(float padding) {
    _padding = std::max(0.f, padding);
    refresh();
}

void TextField::setFocused(bool focused) {
    _focused = focused;
    // Drops an unfinished composition and refreshes. The flag must be set before, since a field
    // without focus shows its text from the start.
    compose({});
    _focusChanged(focused);
}

void TextField::insert(std::string_view text) {
    const size_t before = _content.size();
    // Each letter is judged alone, so a line break in the middle is dropped and the rest kept.
    // Inserting "bc" at caret 1 of "ad" gives "abcd" with the caret at 3.
    for (const char32_t letter : utf8::decode(text))
        if (letter >= U' ' && letter != 0x7f && (!_accepted || _accepted(letter)) &&
            (_maxLength == 0 || _content.size() < _maxLength))
            _content.insert(_caret++, 1, letter);
    compose({});
    if (_content.size() != before) _changed();
}

void TextField::compose(std::string_view text) {
    _composing = utf8::decode(text);
    refresh();
}

void TextField::erase(size_t index) {
    if (index >= _content.size()) return;
    _content.erase(index, 1);
    _caret = index;
    refresh();
    // Comes last, so the handler finds the text and the label in agreement.
    _changed();
}

void TextField::press(Key key) {
    if (!_composing.empty()) return; // the input method has the keys
    switch (key) {
    case Key::Backspace: return _caret > 0 ? erase(_caret - 1) : void();
    case Key::Delete: return erase(_caret);
    case Key::Back: return input().setFocus(nullptr);
    // The focus goes first, so a handler that sets it again has the last word.
    case Key::Enter: input().setFocus(nullptr); return _submitted();
    // The comparison counts as 0 or 1, which stops the caret at the ends without wrapping below 0.
    case Key::Left: _caret -= _caret > 0; break;
    case Key::Right: _caret += _caret < _content.size(); break;
    case Key::Home: _caret = 0; break;
    case Key::End: _caret = _content.size(); break;
    default: break;
    }
    refresh();
}

void TextField::touched(const Touch& touch) {
    if (touch.phase != TouchPhase::Ended) return;
    const float x = label().toLocal(touch.position).x;
    // Stops at the first letter whose middle is not left of the touch: with letters at 0 and 10
    // and the end at 20, a touch at 12 puts the caret at 1.
    for (_caret = 0; _caret < _content.size() && (offsetOf(_caret) + offsetOf(_caret + 1)) / 2 < x;)
        ++_caret;
    input().setFocus(this);
}

// Counts letters as shown, composed ones included; an index past the last gives the end of the
// text.
float TextField::offsetOf(size_t letter) const {
    const auto& letters = label().letters();
    return letter < letters.size() ? letters[letter].pen.x : label().size().width;
}

void TextField::refresh() {
    std::u32string shown = _content;
    // Only the shown copy gets the composed piece; _content waits for insert.
    shown.insert(_caret, _composing);
    if (_masked) shown.assign(shown.size(), MaskLetter);
    label().setVerbatim(utf8::encode(shown));

    // A text longer than the field slides so that the caret stays in view.
    const float share = float(_align) / 2, inner = std::max(0.f, size().width - 2 * _padding);
    const float room = inner - CaretWidth, spare = room - label().size().width;
    const float caret = _focused ? offsetOf(_caret + _composing.size()) : 0;
    // With room for 98.5, a text of 150 and the caret at its end, the label moves 51.5 to the
    // left; with the caret at 40 it stays at the padding.
    label().setPosition({_padding + (spare >= 0 ? spare * share : std::min(0.f, room - caret)), size().height / 2});
    placeholder().setVisible(shown.empty());
    placeholder().setAnchor({share, 0.5});
    placeholder().setPosition({_padding + inner * share, size().height / 2});
}

void TextField::draw(const Pen& pen) {
    if (!_focused) return;
    const Rect line = label().bounds();
    const float start = line.left() + offsetOf(_caret), end = line.left() + offsetOf(_caret + _composing.size());
    if (end > start) paintColor(pen, {{start, line.bottom()}, {end - start, 1}}, label().color());
    // The caret blinks, lit for the first 0.6 of each whole unit of the scheduler's time.
    if (std::fmod(scheduler().time(), 1) < 0.6)
        paintColor(pen, {{end, line.bottom()}, {CaretWidth, line.size.height}}, label().color());
}

} // namespace velmora::engine
