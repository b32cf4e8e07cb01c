#pragma once

namespace velmora {

/// Makes the game's five font names stand for the installed free fonts. Call it before any text is made.
void defineGameFonts();

} // namespace velmora
