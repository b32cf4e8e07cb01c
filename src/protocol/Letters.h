#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

// The letters that a player's text may hold: those that the game's fonts draw. The table is made from the fonts
// themselves when the game is built, so that the client's fields and the server's checks agree with what shows.

namespace velmora::protocol {

/// The letters from `first` to `last`, both included.
struct LetterRun {
    char32_t first;
    char32_t last;
};

/// The game's fonts: the one that texts are set in, then the one that supplies the letters it lacks.
extern const std::array<std::string_view, 2> GameFontFiles;
/// The letters that one of the fonts has and that show: no control, format character, filler, variation selector,
/// private-use or unassigned code point, whatever a font maps it to. In order, apart and not touching.
extern const std::span<const LetterRun> DrawnLetters;
/// The drawn letters that are spaces of some width.
extern const std::span<const LetterRun> BlankLetters;

bool isDrawn(char32_t letter);
bool isBlank(char32_t letter);

enum class TextFault {
    None,
    Malformed, ///< not UTF-8
    Blank,     ///< empty, or blanks alone
    Undrawn,   ///< holds a letter that no font of the game draws
};

TextFault faultOf(std::string_view text);

/// A name as it reads: without the letters that do not show and without blanks, so that two names that differ only in
/// those read alike and have the same key.
std::string lookalikeKey(std::string_view name);

} // namespace velmora::protocol
