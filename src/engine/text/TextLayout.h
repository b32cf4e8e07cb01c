#pragma once

#include "engine/base/Color.h"
#include "engine/render/SpriteFrame.h"
#include "engine/text/Fonts.h"

#include <optional>
#include <span>
#include <vector>

namespace velmora::engine {

enum class Align { Start, Center, End }; ///< left to right, or top to bottom

/// A character or an inline picture of a text.
struct Letter {
    char32_t code = 0;
    std::optional<Color> color;           ///< in place of the text's
    float fontSize = 0;                   ///< 0 for the text's
    const SpriteFrame* picture = nullptr; ///< drawn in place of a character
    Size pictureSize;
    bool verbatim = false; ///< shown as it came, without the text filter: what the player typed

    // Set by `layOutText`.
    Vec2 pen; ///< on the baseline, from the block's top left; y is negative
    float width = 0;
};

struct TextFormat {
    FontId font = 0;
    float fontSize = 16;
    float scale = 1;     ///< on all sizes
    float wrapWidth = 0; ///< 0 does not wrap
    float lineGap = 0;
    Align align = Align::Start;
};

/// The share of the font size that a line is high, and that lies between its baseline and its bottom.
inline constexpr float LineHeight = 1.25f, LineDescent = 0.265f;

/// Breaks the letters into lines, places them, and returns the size of the block. Lines break between Chinese
/// characters and at spaces, never before closing punctuation; a word wider than a line is cut. A paragraph does not
/// end on a lone Chinese character where the line above can spare one, and a centred one of two lines breaks after a
/// comma of its second half where the rest fits.
Size layOutText(std::span<Letter> letters, const TextFormat& format);

} // namespace velmora::engine
