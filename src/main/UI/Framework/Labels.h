#pragma once

// Fonts, and the texts and buttons that are made in code where a layout cannot know them.

#include "engine/widgets/Button.h"

namespace velmora {

inline constexpr auto FONT_SIMHEI = "fonts/SIMHEI.TTF";
inline constexpr auto FONT_JINZHUANG = "fonts/jinzhuang.TTF";
inline constexpr auto FONT_HUALANG = "fonts/huakang.TTC";
inline constexpr auto FONT_FZLTTHJW = "fonts/FZLTTHJW.TTF";
inline constexpr auto FONT_MSYH = "fonts/msyh.ttf";

inline constexpr float BASE_FONT_SIZE = 16, BASE_FONT_SIZE_MIN = 14, BASE_FONT_SIZE_MID = 20;
inline constexpr engine::Color BASE_FONT_INCOLOR{252, 242, 209};
inline constexpr engine::Color BASE_FONT_OUTCOLOR{95, 63, 25, 250};

/// Adds a label that ends at `position`.
engine::Text& createLabel(engine::Node& parent, std::string_view text, engine::Vec2 position, engine::Color color,
                          float size = BASE_FONT_SIZE);

/// The same with a black outline.
engine::Text& createText(engine::Node& parent, std::string_view text, engine::Vec2 position, engine::Color color,
                         float size = BASE_FONT_SIZE);

} // namespace velmora
