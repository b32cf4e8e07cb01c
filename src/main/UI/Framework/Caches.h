#pragma once

// A sheet is named by its path without the ending. A picture that was freed loads again when it is drawn, so none of
// this is needed for correctness: it only trades memory against pauses.

#include <string_view>

namespace velmora {

/// Frees the pictures that are neither on display nor pinned.
void clearTexture();

/// Pins a sheet for the rest of the run, once however often it is asked for.
void createGFrames(std::string_view sheet);

} // namespace velmora
