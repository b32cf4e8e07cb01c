#pragma once

// A sheet is named by its path without the ending. A picture that was freed loads again when it is drawn, so none of
// this is needed for correctness: it only trades memory against pauses.

#include <string>
#include <string_view>

namespace velmora {

/// Frees the pictures that are neither on display nor pinned.
void clearTexture();

/// Keeps a sheet in memory for as long as this object exists, and starts loading it in the background.
class PinnedSheet {
public:
    explicit PinnedSheet(std::string_view sheet);
    PinnedSheet(const PinnedSheet&) = delete;
    PinnedSheet& operator=(const PinnedSheet&) = delete;
    ~PinnedSheet();

private:
    std::string _frameList;
};

/// Pins a sheet until the next `clearGFrames`, across any number of screens.
void createGFrames(std::string_view sheet);
void clearGFrames();

/// Frees a figure's sheet, unless it is pinned.
void clearWarior(std::string_view sheet);

} // namespace velmora
