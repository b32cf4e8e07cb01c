#include "engine/base/Utf8.h"

#include <bit>
#include <cstdint>

namespace velmora::engine::utf8 {
namespace {

constexpr char32_t Replacement = 0xfffd;

char32_t takeLetter(std::string_view& text) {
    const auto lead = uint8_t(text.front());
    text.remove_prefix(1);
    const int size = std::countl_one(lead);
    if (size == 0) return lead;
    if (size == 1 || size > 4) return Replacement;

    char32_t letter = lead & (0x7f >> size);
    for (int i = 1; i < size; ++i) {
        if (text.empty() || (uint8_t(text.front()) & 0xc0) != 0x80) return Replacement;
        letter = letter << 6 | (text.front() & 0x3f);
        text.remove_prefix(1);
    }
    constexpr char32_t smallest[] = {0x80, 0x800, 0x10000};
    const bool surrogate = letter >= 0xd800 && letter <= 0xdfff;
    return letter < smallest[size - 2] || letter > 0x10ffff || surrogate ? Replacement : letter;
}

} // namespace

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
