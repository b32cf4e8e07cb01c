#include "engine/text/TextLayout.h"

namespace velmora::engine {
namespace {

constexpr std::u32string_view Closing = U"，。、；：？！）》】」』”’…,.;:?!)]%";
constexpr std::u32string_view Opening = U"（《【「『“‘([";

/// A line that is as wide as its box, but for rounding, fits.
constexpr float Rounding = 0.01f;

bool inWord(const Letter& letter) {
    return !letter.picture && letter.code > U' ' && letter.code < 0x2000;
}

bool mayBreak(const Letter& before, const Letter& after) {
    if (Closing.find(after.code) != Closing.npos || Opening.find(before.code) != Opening.npos) return false;
    return after.code != U' ' && !(inWord(before) && inWord(after));
}

/// How many of the letters go on the next line.
size_t lineLength(std::span<const Letter> letters, float wrapWidth) {
    float width = 0;
    size_t lastBreak = 0;
    for (size_t i = 0; i < letters.size(); ++i) {
        if (letters[i].code == U'\n') return i + 1;
        if (i > 0 && mayBreak(letters[i - 1], letters[i])) lastBreak = i;
        width += letters[i].width;
        if (wrapWidth > 0 && i > 0 && width > wrapWidth + Rounding && letters[i].code != U' ')
            return lastBreak > 0 ? lastBreak : i;
    }
    return letters.size();
}

float fontSizeOf(const Letter& letter, const TextFormat& format) {
    return (letter.fontSize > 0 ? letter.fontSize : format.fontSize) * format.scale;
}

float widthOf(const Letter& letter, const TextFormat& format) {
    if (letter.picture) return letter.pictureSize.width * format.scale;
    return letter.code < U' ' ? 0 : fonts().advance(format.font, letter.code) * fontSizeOf(letter, format);
}

} // namespace

Size layOutText(std::span<Letter> letters, const TextFormat& format) {
    if (letters.empty()) return {0, format.fontSize * format.scale * LineHeight};
    for (Letter& letter : letters)
        letter.width = widthOf(letter, format);

    std::vector<std::pair<std::span<Letter>, float>> lines;
    Size block{0, -format.lineGap};
    while (!letters.empty()) {
        const auto line = letters.first(lineLength(letters, format.wrapWidth));
        letters = letters.subspan(line.size());

        float largestFont = 0, height = 0;
        for (const Letter& letter : line) {
            largestFont = std::max(largestFont, fontSizeOf(letter, format));
            height = std::max({height, largestFont * LineHeight, letter.pictureSize.height * format.scale});
        }
        block.height += format.lineGap + height;
        const float baseline = (height - largestFont * LineHeight) / 2 + largestFont * LineDescent - block.height;

        float x = 0, width = 0;
        for (Letter& letter : line) {
            letter.pen = {x, baseline};
            x += letter.width;
            if (letter.code != U' ' || letters.empty()) width = x;
        }
        block.width = std::max(block.width, width);
        lines.emplace_back(line, width);
    }

    const float share = float(format.align) / 2;
    for (const auto& [line, width] : lines)
        for (Letter& letter : line)
            letter.pen.x += (block.width - width) * share;
    return block;
}

} // namespace velmora::engine
