#include "engine/base/Utf8.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace velmora::engine::utf8 {
namespace {

constexpr char32_t Replacement = 0xfffd;

bool isContinuation(char byte) {
    return (uint8_t(byte) & 0xc0) == 0x80;
}

/// A byte that is not UTF-8 is one letter, and so is a sequence broken off or overlong, up to its break.
char32_t takeLetter(std::string_view& text) {
    if (const auto letter = leadingLetter(text)) {
        text.remove_prefix(letter->size);
        return letter->code;
    }
    const int size = std::countl_one(uint8_t(text.front()));
    text.remove_prefix(1);
    for (int i = 1; i < size && size <= 4 && !text.empty() && isContinuation(text.front()); ++i)
        text.remove_prefix(1);
    return Replacement;
}

} // namespace

std::optional<Letter> leadingLetter(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = uint8_t(text.front());
    const int size = std::countl_one(lead);
    if (size == 0) return Letter{lead, 1};
    if (size == 1 || size > 4 || text.size() < size_t(size)) return std::nullopt;

    char32_t code = lead & (0x7f >> size);
    for (int i = 1; i < size; ++i) {
        if (!isContinuation(text[size_t(i)])) return std::nullopt;
        code = code << 6 | (text[size_t(i)] & 0x3f);
    }
    constexpr char32_t smallest[] = {0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    if (code < smallest[size - 2] || code > 0x10ffff || surrogate) return std::nullopt;
    return Letter{code, size_t(size)};
}

bool isPrintable(char32_t letter) {
    // Controls, the separators of lines and paragraphs, the format characters that are not drawn but turn, break,
    // join or hide the text around them, and the letters that are never drawn though they are no format characters:
    // the grapheme joiner, the fillers, the Khmer inherent vowels and the variation selectors.
    constexpr std::pair<char32_t, char32_t> unseen[] = {
        {0x00, 0x1f},     {0x7f, 0x9f},     {0xad, 0xad},       {0x34f, 0x34f},    {0x61c, 0x61c},
        {0x115f, 0x1160}, {0x17b4, 0x17b5}, {0x180b, 0x180f},   {0x200b, 0x200f},  {0x2028, 0x202e},
        {0x2060, 0x2064}, {0x2066, 0x206f}, {0x3164, 0x3164},   {0xfe00, 0xfe0f},  {0xfeff, 0xfeff},
        {0xffa0, 0xffa0}, {0xfff9, 0xfffb}, {0xe0000, 0xe007f}, {0xe0100, 0xe01ef}};
    return std::ranges::none_of(unseen,
                                [&](const auto& range) { return letter >= range.first && letter <= range.second; });
}

std::u32string decode(std::string_view text) {
    std::u32string letters;
    while (!text.empty())
        letters += takeLetter(text);
    return letters;
}

std::string encode(std::u32string_view letters) {
    std::string text;
    for (char32_t letter : letters) {
        const int tail = letter < 0x80 ? 0 : letter < 0x800 ? 1 : letter < 0x10000 ? 2 : 3;
        text += char(tail == 0 ? letter : (0xff80 >> tail & 0xff) | letter >> (6 * tail));
        for (int i = tail - 1; i >= 0; --i)
            text += char(0x80 | (letter >> (6 * i) & 0x3f));
    }
    return text;
}

size_t length(std::string_view text) {
    size_t count = 0;
    for (; !text.empty(); ++count)
        takeLetter(text);
    return count;
}

} // namespace velmora::engine::utf8
