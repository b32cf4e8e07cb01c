/*
 * All five font names are defined with the same brush file; the other file of the pair is added
 * once as the fallback.
 */
#include "main/UI/Toolkit/GameFonts.h"

#include "engine/text/Fonts.h"
#include "main/UI/Framework/Labels.h"
#include "protocol/Letters.h"

namespace velmora {

void defineGameFonts() {
    const auto& [brush, fallback] = protocol::GameFontFiles;
    for (const auto name : {FONT_MSYH, FONT_SIMHEI, FONT_JINZHUANG, FONT_HUALANG, FONT_FZLTTHJW})
        engine::fonts().define(name, std::string(brush));
    engine::fonts().addFallback(std::string(fallback));
}

} // namespace velmora
