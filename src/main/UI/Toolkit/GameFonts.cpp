#include "main/UI/Toolkit/GameFonts.h"

#include "engine/text/Fonts.h"
#include "main/UI/Toolkit/Labels.h"

namespace velmora {
namespace {

/// The regular weight is too thin to read at the sizes of lists and captions.
constexpr auto BrushFont = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf";
constexpr auto FallbackFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

} // namespace

void defineGameFonts() {
    for (const auto name : {FONT_MSYH, FONT_SIMHEI, FONT_JINZHUANG, FONT_HUALANG, FONT_FZLTTHJW})
        engine::fonts().define(name, BrushFont);
    engine::fonts().addFallback(FallbackFont);
}

} // namespace velmora
