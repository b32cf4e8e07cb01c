#pragma once

#include "app/config/Edition.h"

#include <cstdint>
#include <string>
#include <string_view>

#include <fmt/printf.h>

namespace velmora {

/// Fills a displayed text with "%d" and "%s" in it. The pattern is translated first, while the text map can know it.
template <class... Values>
std::string formatText(std::string_view pattern, const Values&... values) {
    return fmt::sprintf(_T(pattern), values...);
}

/// A countdown as "02:05". Whole hours are left out.
std::string numberToTime(double seconds);

/// A countdown as "01:02:05".
std::string numberToTime2(double seconds);

/// The time left until a moment in Unix seconds, as "01:02:05".
std::string CreateTimeString(int64_t endTime);

/// A day in the device's local time, as "2026年01月31日".
std::string localDate(int64_t unixSeconds);

/// The short form of an amount: 9999, 1万, and 1万2 for 12345.
std::string _bigN(int64_t amount);

/// An estimate of the width of one line of text, for which no font has to be loaded.
float CalculateStringWidth(std::string_view text, float fontSize);

/// The longest prefix of at most `bytes` bytes that does not end inside a character.
std::string subUTF8String(std::string_view text, size_t bytes);

} // namespace velmora
