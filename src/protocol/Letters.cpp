/*
 * Classifies letters by binary search in the sorted run tables, and builds the checks and keys of
 * whole texts on those lookups.
 */
#include "protocol/Letters.h"

#include "engine/base/Utf8.h"

#include <algorithm>

namespace velmora::protocol {
namespace {

bool within(std::span<const LetterRun> runs, char32_t letter) {
    const auto after = std::ranges::upper_bound(runs, letter, {}, &LetterRun::first);
    // The run before `after` is the last one starting at or before the letter; below the first run
    // there is none.
    return after != runs.begin() && letter <= std::prev(after)->last;
}

} // namespace

bool isDrawn(char32_t letter) {
    return within(DrawnLetters, letter);
}

bool isBlank(char32_t letter) {
    return within(BlankLetters, letter);
}

TextFault faultOf(std::string_view text) {
    const std::u32string letters = engine::utf8::decode(text);
    if (engine::utf8::encode(letters) != text) return TextFault::Malformed;
    // Empty text passes `all_of` too. Blanks also count as drawn, so this test has to come first.
    if (std::ranges::all_of(letters, isBlank)) return TextFault::Blank;
    return std::ranges::all_of(letters, isDrawn) ? TextFault::None : TextFault::Undrawn;
}

std::string lookalikeKey(std::string_view name) {
    std::u32string letters = engine::utf8::decode(name);
    std::erase_if(letters, [](char32_t letter) { return !isDrawn(letter) || isBlank(letter); });
    return engine::utf8::encode(letters);
}

} // namespace velmora::protocol
