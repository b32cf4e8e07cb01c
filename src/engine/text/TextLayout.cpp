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

bool isDigit(const Letter& letter) {
    return letter.code >= U'0' && letter.code <= U'9';
}

/// Whether a line may start at letter `at` (from 1).
bool mayBreak(std::span<const Letter> letters, size_t at) {
    const Letter &before = letters[at - 1], &after = letters[at];
    if (Closing.find(after.code) != Closing.npos || Opening.find(before.code) != Opening.npos) return false;
    // A number stays with the word in front of it: "x 5", "Lv. 25", "VIP 10".
    if (before.code == U' ' && isDigit(after) && at >= 2 && inWord(letters[at - 2])) return false;
    return after.code != U' ' && !(inWord(before) && inWord(after));
}

/// How many of the letters go on the next line, greedily. Where words are set apart by spaces, as in a list of
/// items and counts, the line breaks at a space rather than inside a name, unless that leaves it less than half full.
size_t lineLength(std::span<const Letter> letters, float wrapWidth) {
    float width = 0, widthBeforeSpace = 0;
    size_t lastBreak = 0, lastSpace = 0;
    for (size_t i = 0; i < letters.size(); ++i) {
        if (letters[i].code == U'\n') return i + 1;
        if (i > 0 && mayBreak(letters, i)) {
            lastBreak = i;
            if (letters[i - 1].code == U' ') lastSpace = i, widthBeforeSpace = width;
        }
        width += letters[i].width;
        if (wrapWidth > 0 && i > 0 && width > wrapWidth + Rounding && letters[i].code != U' ') {
            if (lastSpace > 0 && widthBeforeSpace >= wrapWidth / 2) return lastSpace;
            return lastBreak > 0 ? lastBreak : i;
        }
    }
    return letters.size();
}

bool isClosing(const Letter& letter) {
    return Closing.find(letter.code) != Closing.npos;
}

/// A Chinese character alone, maybe with its punctuation, on the last line of a paragraph.
bool isOrphan(std::span<const Letter> line) {
    while (!line.empty() && (line.back().code == U'\n' || isClosing(line.back())))
        line = line.first(line.size() - 1);
    return line.size() == 1 && !inWord(line[0]) && !line[0].picture;
}

float widthOf(std::span<const Letter> letters) {
    float width = 0;
    for (const Letter& letter : letters)
        width += letter.width;
    return width;
}

/// Where a centred sentence of two lines reads best: after the comma of its second half whose clause fits below.
std::optional<size_t> clauseBreak(std::span<const Letter> above, float room) {
    for (size_t cut = above.size() - 1; cut > above.size() / 2 && cut >= 2; --cut) {
        room -= above[cut].width;
        if (room < -Rounding) break;
        if (isClosing(above[cut - 1]) && mayBreak(above, cut)) return cut;
    }
    return std::nullopt;
}

/// Where an orphan's line may start instead, so that it takes the last character of the line above along.
std::optional<size_t> orphanBreak(std::span<const Letter> above, float room) {
    for (size_t cut = above.size() - 1; cut >= 2; --cut)
        if (mayBreak(above, cut))
            return widthOf(above.subspan(cut)) <= room + Rounding ? std::optional(cut) : std::nullopt;
    return std::nullopt;
}

/// Where the letters break into lines: the lengths of the lines, in order.
std::vector<size_t> lineLengths(std::span<const Letter> letters, const TextFormat& format) {
    std::vector<size_t> lengths;
    for (size_t start = 0; start < letters.size(); start += lengths.back())
        lengths.push_back(lineLength(letters.subspan(start), format.wrapWidth));

    // The last line of a paragraph takes some of the line above, as a reader expects.
    size_t start = 0;
    for (size_t i = 0; i + 1 < lengths.size(); start += lengths[i++]) {
        const auto above = letters.subspan(start, lengths[i]);
        const auto line = letters.subspan(start + lengths[i], lengths[i + 1]);
        const bool endsParagraph = i + 2 == lengths.size() || line.back().code == U'\n';
        if (!endsParagraph || above.back().code == U'\n') continue;
        const bool startsParagraph = start == 0 || letters[start - 1].code == U'\n';
        const float room = format.wrapWidth - widthOf(line);
        std::optional<size_t> cut;
        if (startsParagraph && format.align == Align::Center) cut = clauseBreak(above, room);
        if (!cut && isOrphan(line)) cut = orphanBreak(above, room);
        if (!cut) continue;
        lengths[i + 1] += above.size() - *cut;
        lengths[i] = *cut;
    }
    return lengths;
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
    for (const size_t length : lineLengths(letters, format)) {
        const auto line = letters.first(length);
        letters = letters.subspan(length);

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
