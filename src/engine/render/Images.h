#pragma once

#include "engine/base/Lifetime.h"
#include "engine/base/Service.h"
#include "engine/render/SpriteFrame.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace velmora::engine {

class DrawList;
class Texture;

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
    /// From now on the sheets of the twin index, a file of lines "frame name<TAB>frame list", stand in for the frames
    /// they name: a sheet that holds such a frame brings the twin's sheet with it, and the twin keeps the name,
    /// whichever of the two came first. The files that the lettered index lists, a path a line, are drawn in words that
    /// only their twins write right: a frame that shows one is noted. An index that does not exist names nothing.
    void useTwins(std::string_view twinIndex, std::string_view letteredIndex);
    /// The lettered files shown since the last call, each once.
    std::vector<std::string> takeUntwinned();

    /// Decodes the file in the background. `done` runs in a later frame, also when the file is missing or broken,
    /// which is reported.
    void preload(std::string_view file, Lifetime owner, Callback done);
    /// Readies the files and the pictures of the draw lists for their first drawing: decodes them in the background
    /// and, while frames are drawn, puts them on the graphics side a few at a time. `done` runs in a later frame, once
    /// all are there. Returns false and runs nothing when they are there already, or when nothing decodes ahead. Until
    /// they are shown, they count as shown now, and no purge frees them.
    bool prepare(std::span<const std::string> files, std::span<const DrawList* const> lists, Lifetime owner,
                 Callback done);
    /// Names the grey version of a picture, a frame or a sheet, for `prepare`.
    static std::string grayOf(std::string_view name);
    /// Puts pictures that a preparation awaits on the graphics side, about so many pixels in all, where making a
    /// picture there counts as all of its pixels; `upload` does one step of a picture, making it first, and tells how
    /// many pixels went. A quarter of them may go to the pictures that lay just outside the last frame, which
    /// `noteShown` decodes ahead, so that a scroll rarely waits for one. The director calls it before it draws each
    /// frame.
    void uploadAhead(const std::function<size_t(Texture&, size_t)>& upload, size_t pixels);
    /// Whether a preload has not completed yet, or a preparation is still decoding.
    bool busy() const;
    /// Off, a preload only checks its file, and a preparation has nothing to do. For a run that hardly ever draws.
    void setDecodesAhead(bool decodes);
    /// Runs the completions of finished preloads and preparations; the director calls it each tick. Unless frames have
    /// been drawn since the last tick, a preparation waits only for the decoding, since nothing uploads.
    void update(bool framesDrawn = false);

    /// A pinned file survives `purge`.
    void pin(std::string_view file, bool pinned = true);
    /// Frees the pixels of one file; a file that was never loaded is ignored. They come back if they are drawn again.
    void release(std::string_view file);
    /// At the end of the frame, frees the pixels of all that is neither pinned nor on the screen, but for those shown
    /// most recently, up to `setKeptBytes`.
    void purge();
    bool purgeDue() const;
    void finishPurge(const DrawList& onScreen);
    /// The director tells what each frame shows, so that a purge knows what was shown last, and what lies just
    /// outside it.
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
