/*
 * Turns times, dates and amounts into display text, and measures or cuts UTF-8 text by looking at
 * its bytes, without a font.
 */
#include "main/UI/Framework/Formatting.h"

#include "engine/base/Clock.h"
#include "main/Utility/Utility.h"

#include <algorithm>

#include <fmt/format.h>

namespace velmora {

namespace {

int64_t wholeSeconds(double seconds) {
    // Moments already past give 0, and fractions are cut: 59.9 becomes 59.
    return int64_t(std::max(seconds, 0.0));
}

bool continuesCharacter(char byte) {
    return (uint8_t(byte) & 0xc0) == 0x80;
}

} // namespace

std::string numberToTime(double seconds) {
    const int64_t total = wholeSeconds(seconds);
    // 3725 seconds are 01:02:05, of which 02:05 remains.
    return fmt::format("{:02}:{:02}", total % 3600 / 60, total % 60);
}

std::string numberToTime2(double seconds) {
    return formatTimeStr(seconds);
}

std::string CreateTimeString(int64_t endTime) {
    return numberToTime2(double(endTime - engine::wallClock().now()));
}

std::string localDate(int64_t unixSeconds) {
    const engine::LocalTime local = engine::toLocalTime(unixSeconds);
    return fmt::format("{:04}年{:02}月{:02}日", local.year, local.month, local.day);
}

std::string _bigN(int64_t amount) {
    if (amount < 10000) return std::to_string(amount);
    // Digits below a thousand are dropped, not rounded: 12999 gives 1万2 and 10500 gives 1万.
    const int64_t thousands = amount % 10000 / 1000;
    return formatText("%d万", amount / 10000) + (thousands != 0 ? std::to_string(thousands) : "");
}

float CalculateStringWidth(std::string_view text, float fontSize) {
    constexpr float LetterGap = 0.5f;
    constexpr size_t WideCharacterBytes = 3;
    float width = 0;
    for (size_t at = 0; at < text.size();) {
        const bool narrow = uint8_t(text[at]) >= 1 && uint8_t(text[at]) <= 127;
        if (text[at] != '\n') width += (narrow ? fontSize / 2 : fontSize) + LetterGap;
        // Counts each non-ASCII character as three bytes; at size 16, "a年" measures 8.5 + 16.5 =
        // 25.
        at += narrow ? 1 : WideCharacterBytes;
    }
    return width;
}

std::string subUTF8String(std::string_view text, size_t bytes) {
    // Steps back to a character's first byte: cutting "a年" at 3 bytes goes back to 1 and leaves
    // "a".
    while (bytes > 0 && bytes < text.size() && continuesCharacter(text[bytes]))
        --bytes;
    return std::string(text.substr(0, bytes));
}

} // namespace velmora
