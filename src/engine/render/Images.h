#pragma once

#include "engine/base/Lifetime.h"
#include "engine/base/Service.h"
#include "engine/render/SpriteFrame.h"

#include <memory>
#include <string_view>

namespace velmora::engine {

class DrawList;

/// The cache of pictures and sheets. docs/LAYOUTS.md gives the names and formats.
///
/// Wherever a call takes a `file`, that is an image file or a sheet's frame list.
class Images {
public:
    Images();
    ~Images();

    /// "#name.png" or "name.png" is a frame of a sheet; a name with a folder is a file. Throws when there is none.
    const SpriteFrame& frame(std::string_view name);
    bool exists(std::string_view name);

    /// The frame in shades of grey.
    const SpriteFrame& gray(const SpriteFrame& frame);
    /// The frame with the alpha of `mask`, which is stretched over it.
    const SpriteFrame& masked(const SpriteFrame& frame, const SpriteFrame& mask);

    /// Makes a sheet's frames known. Only needed for a sheet that the frame index does not list.
    void loadSheet(std::string_view frameList);

    /// Decodes the file in the background. `done` runs in a later frame, also when the file is missing or broken,
    /// which is reported.
    void preload(std::string_view file, Lifetime owner, Callback done);
    /// Preloads the pictures of a draw list that are not in memory. Until they are shown, they count as shown now.
    void decodeAhead(const DrawList& list);
    /// Whether a preload has not completed yet.
    bool busy() const;
    /// Off, a preload only checks its file. For a run that hardly ever draws.
    void setDecodesAhead(bool decodes);
    /// Runs the completions of finished preloads; the director calls it each frame.
    void update();

    /// A pinned file survives `purge`.
    void pin(std::string_view file, bool pinned = true);
    /// Frees the pixels of one file; a file that was never loaded is ignored. They come back if they are drawn again.
    void release(std::string_view file);
    /// At the end of the frame, frees the pixels of all that is neither pinned nor on the screen, but for those shown
    /// most recently, up to `setKeptBytes`.
    void purge();
    bool purgeDue() const;
    void finishPurge(const DrawList& onScreen);
    /// The director tells what each frame shows, so that a purge knows what was shown last.
    void noteShown(const DrawList& list);
    void setKeptBytes(size_t bytes);
    /// What the decoded pixels in memory take, on the screen or kept off it.
    size_t loadedBytes() const;
    /// How many images are in memory and what they take, as a line for the log.
    std::string summary() const;
    /// Looks every name up anew from now on, after the search paths or their files have changed.
    void forget();

private:
    struct Cache;
    std::unique_ptr<Cache> _cache;
};

inline Images& images() {
    return service<Images>();
}

} // namespace velmora::engine
