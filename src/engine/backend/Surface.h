/*
 * Gives an SDL surface an owner that frees it with SDL's own function.
 */
#pragma once

#include <SDL.h>

#include <memory>

namespace velmora::engine {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

inline Surface ownSurface(SDL_Surface* surface) {
    return {surface, SDL_FreeSurface};
}

} // namespace velmora::engine
