/*
 * Reads the values written as text in layouts and their tracks. The readers keep no state and copy
 * no text: the words from `splitWords` point into the caller's text and must not outlive it.
 */
#include "engine/layout/Values.h"

#include "engine/base/Numbers.h"

namespace velmora::engine {
namespace {

// Without a percent sign the text is a plain number. With one, the rest is an offset added to the
// share: "50%-20" of 300 gives 150 - 20 = 130.
float parseLength(std::string_view text, float whole) {
    const size_t percent = text.find('%');
    if (percent == text.npos) return parseNumber<float>(text);
    const auto offset = text.substr(percent + 1);
    return parseNumber<float>(text.substr(0, percent)) * whole / 100 +
           (offset.empty() ? 0 : parseNumber<float>(offset));
}

} // namespace

bool parseFlag(std::string_view text) {
    return parseChoice<bool>(text, {{"true", true}, {"false", false}, {"1", true}, {"0", false}});
}

Color parseColor(std::string_view text) {
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    // `from_chars` stops at the first character that is not a hex digit, so comparing with `end`
    // refuses a text such as "#12345g".
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
        std::from_chars(text.data() + 1, end, value, 16).ptr != end)
        throw Error("'{}' is not a colour", text);
    // The longer form has its alpha in the lowest byte: 0x11223380 splits into the colour 0x112233
    // and the alpha 0x80.
    return text.size() == 7 ? Color::rgb(value) : Color::rgb(value >> 8).withAlpha(uint8_t(value));
}

Vec2 parsePair(std::string_view text) {
    if (text.find(',') == text.npos) return {parseNumber<float>(text), parseNumber<float>(text)};
    const auto [x, y] = parseNumbers<float, 2>(text);
    return {x, y};
}

Vec2 parsePoint(std::string_view text, Size whole) {
    const auto pieces = splitAt(text, ',');
    if (pieces.size() != 2) throw Error("'{}' should be two numbers", text);
    return {parseLength(pieces[0], whole.width), parseLength(pieces[1], whole.height)};
}

Vec2 parseAnchor(std::string_view text) {
    if (text.find(',') != text.npos) return parsePair(text);
    using namespace anchor;
    return parseChoice<Vec2>(text, {{"center", Center},
                                    {"left", Left},
                                    {"right", Right},
                                    {"top", Top},
                                    {"bottom", Bottom},
                                    {"top-left", TopLeft},
                                    {"top-right", TopRight},
                                    {"bottom-left", BottomLeft},
                                    {"bottom-right", BottomRight}});
}

std::vector<std::string_view> splitWords(std::string_view text) {
    constexpr std::string_view Space = " \t\r\n";
    std::vector<std::string_view> words;
    // Each round skips white space and then steps over the word just stored. For a word at the
    // very end `find_first_of` gives `npos`, and `substr` shortens the huge count to what is left.
    for (size_t start = 0; (start = text.find_first_not_of(Space, start)) != text.npos; start += words.back().size())
        words.push_back(text.substr(start, text.find_first_of(Space, start) - start));
    return words;
}

} // namespace velmora::engine
