/*
 * Decodes image files into RGBA bitmaps and writes bitmaps as PNG through SDL_image. Both
 * directions use a surface laid over the bitmap's own pixels, so no second RGBA buffer is needed.
 */
#include "engine/backend/ImageCodec.h"

#include "engine/backend/Surface.h"
#include "engine/base/Guard.h"

#include <SDL_image.h>

namespace velmora::engine {
namespace {

// The surface borrows the pixels and does not free them, so the bitmap must outlive it. A row
// takes four bytes a pixel: 100 pixels make 400 bytes.
Surface viewOf(const Bitmap& bitmap) {
    return ownSurface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(bitmap.pixels.data()), bitmap.width,
                                                         bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_RGBA32));
}

} // namespace

Bitmap decodeImage(const std::filesystem::path& file) {
    [[maybe_unused]] static const int codecs = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const Surface image = ownSurface(IMG_Load(file.c_str()));
    if (!image) throw Error("{} cannot be decoded: {}", file.string(), IMG_GetError());
    Bitmap bitmap(image->w, image->h);
    // Without this a picture with alpha would be blended into the bitmap instead of copied with
    // its alpha.
    SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(image.get(), nullptr, viewOf(bitmap).get(), nullptr);
    return bitmap;
}

void writePng(const Bitmap& bitmap, const std::filesystem::path& file) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    if (IMG_SavePNG(viewOf(bitmap).get(), file.c_str()) != 0)
        throw Error("{} cannot be written: {}", file.string(), IMG_GetError());
}

void endDecodingThread() {
    SDL_TLSCleanup();
}

const ImageDecoder& imageLibrary() {
    struct Library final : ImageDecoder {
        Bitmap decode(const std::filesystem::path& file) const override { return decodeImage(file); }
        void endThread() const override { endDecodingThread(); }
    };
    // Built on the first call and kept, so the reference stays good.
    static const Library library{};
    return library;
}

} // namespace velmora::engine
