/*
 * Runs the SDL window: it turns desktop events into game events, keeps pictures as textures and
 * draws lists of triangles. The renderer lives in a shared device that each upload also holds, so
 * it outlasts the textures. A draw converts the vertices to pixels, completes the textures its
 * batches use and sends the batches in order. Whether colours are premultiplied is settled once at
 * the start, and pixels, vertex colours and blend modes must all follow that flag. Textured
 * batches take a separate path on the software renderer, which cannot fill large triangles.
 */
#include "engine/backend/Window.h"

#include "engine/base/Guard.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>

namespace velmora::engine {
namespace {

constexpr PixelSize SmallestWindow{640, 360};

// Several codes may lead to one key, as both Enter keys do. A code outside the table gives
// nothing, and its event is passed over.
std::optional<Key> keyOf(SDL_Keycode code) {
    using enum Key;
    static constexpr std::pair<SDL_Keycode, Key> Keys[] = {{SDLK_ESCAPE, Back},
                                                           {SDLK_AC_BACK, Back},
                                                           {SDLK_APPLICATION, Menu},
                                                           {SDLK_RETURN, Enter},
                                                           {SDLK_KP_ENTER, Enter},
                                                           {SDLK_TAB, Tab},
                                                           {SDLK_SPACE, Space},
                                                           {SDLK_BACKSPACE, Backspace},
                                                           {SDLK_DELETE, Delete},
                                                           {SDLK_LEFT, Left},
                                                           {SDLK_RIGHT, Right},
                                                           {SDLK_UP, Up},
                                                           {SDLK_DOWN, Down},
                                                           {SDLK_HOME, Home},
                                                           {SDLK_END, End},
                                                           {SDLK_F1, F1},
                                                           {SDLK_F2, F2},
                                                           {SDLK_F3, F3},
                                                           {SDLK_F4, F4},
                                                           {SDLK_F5, F5}};
    for (const auto& [known, key] : Keys)
        if (known == code) return key;
    return std::nullopt;
}

std::optional<WindowEvent> keyboardEvent(const SDL_KeyboardEvent& event) {
    using enum WindowEvent::Kind;
    const bool down = event.state == SDL_PRESSED;
    // Pasting arrives as ordinary text, so a reader of text events needs no case for it. The
    // clipboard text belongs to the caller and must go back through SDL_free.
    if (down && event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL)) {
        const std::unique_ptr<char, decltype(&SDL_free)> pasted(SDL_GetClipboardText(), SDL_free);
        return WindowEvent{.kind = Text, .text = pasted ? pasted.get() : ""};
    }
    const auto key = keyOf(event.keysym.sym);
    if (!key) return std::nullopt;
    return WindowEvent{.kind = down ? KeyDown : KeyUp, .key = *key};
}

// The source is added as it stands, because its colour already carries its alpha. The factor
// scales what lies beneath: one adds light, and one minus the source's alpha covers it.
SDL_BlendMode premultipliedBlend(SDL_BlendFactor backdrop) {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, backdrop, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      backdrop, SDL_BLENDOPERATION_ADD);
}

// The fourth factor is 255 so that alpha itself is not scaled. An opaque colour would come out
// unchanged and skips the work.
Color premultiplied(Color color) {
    return color.a == 255 ? color : color * Color{color.a, color.a, color.a, 255};
}

SDL_Rect toSdl(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// The software renderer fills a triangle in fixed point, and its sums overflow when the triangle is large beside the
// height of its picture: it then reads far outside the picture. A quad that is a plain rectangle it copies instead,
// but only while the picture is the right way round, so a large mirrored picture crashes it.
bool tooLargeToFill(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int pictureSide) {
    // The cross product of two sides is twice the area, and its sign, which depends on the
    // winding, is dropped. Half of a 1920 by 1080 rectangle gives 2,073,600: with a picture side
    // of 64 that makes 132,710,400, below the limit of 134,217,728, while a side of 65 makes
    // 134,784,000 and is too large.
    const double twiceArea = std::abs(double(b.position.x - a.position.x) * double(c.position.y - a.position.y) -
                                      double(c.position.x - a.position.x) * double(b.position.y - a.position.y));
    return twiceArea * pictureSide >= double(1 << 27);
}

// The order of the two ends does not change the result, so triangles that share a side cut it at
// the same point and no crack opens between them. Colours are summed as int, since two bytes can
// exceed 255, and a half rounds up: 0 and 255 give 128.
SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b) {
    const auto mid = [](Uint8 x, Uint8 y) { return Uint8((int(x) + int(y) + 1) / 2); };
    return {
        {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
        {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
        {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

/// Cuts a triangle in four at the middles of its sides until each part is small enough to fill.
void cutToFill(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int pictureSide,
               std::vector<SDL_Vertex>& parts) {
    // Each cut leaves a quarter of the area, which ends the recursion. Twice the area of 2,073,600
    // with a picture side of 512 makes 1,061,683,200, then 265,420,800, then 66,355,200, which
    // fits: two rounds and 16 triangles.
    if (!tooLargeToFill(a, b, c, pictureSide)) {
        parts.insert(parts.end(), {a, b, c});
        return;
    }
    const SDL_Vertex ab = between(a, b), bc = between(b, c), ca = between(c, a);
    // Three parts keep one old corner each, and the fourth lies between the three middles. All
    // keep the winding of the whole.
    cutToFill(a, ab, ca, pictureSide, parts);
    cutToFill(ab, b, bc, pictureSide, parts);
    cutToFill(ca, bc, c, pictureSide, parts);
    cutToFill(ab, bc, ca, pictureSide, parts);
}

/// The picture, its part and its mirroring that two triangles show, when they make an upright rectangle of one
/// colour whose picture runs along its sides.
struct Copy {
    // In pixels of the frame, while the part below is in pixels of the picture.
    SDL_FRect to;
    SDL_Rect from;
    SDL_RendererFlip flip;
    SDL_Color color;
};

// Tells whether two triangles can be drawn as one copy of a picture, and how. Any doubt gives
// nothing, and the caller then cuts the triangle instead.
std::optional<Copy> asCopy(std::span<const SDL_Vertex* const, 6> corners, int width, int height) {
    std::vector<const SDL_Vertex*> unique;
    for (const SDL_Vertex* corner : corners)
        if (std::ranges::find(unique, corner) == unique.end()) unique.push_back(corner);
    // Corners are told apart by address, not by value. Two triangles that share a side through the
    // same indices have four; with six separate vertices the pair is turned down, even where
    // positions match.
    if (unique.size() != 4) return std::nullopt;
    float left = unique.front()->position.x, right = left, top = unique.front()->position.y, bottom = top;
    for (const SDL_Vertex* corner : unique) {
        left = std::min(left, corner->position.x);
        right = std::max(right, corner->position.x);
        top = std::min(top, corner->position.y);
        bottom = std::max(bottom, corner->position.y);
    }
    if (left == right || top == bottom) return std::nullopt;
    // The picture's x at the left and right sides, and its y at the top and bottom.
    std::optional<float> u[2], v[2];
    // The first corner on a side sets the picture's coordinate there, and the next must repeat it.
    // This turns down a picture that is rotated or slanted inside its rectangle.
    const auto agrees = [](std::optional<float>& known, float value) {
        if (!known) known = value;
        return *known == value;
    };
    for (const SDL_Vertex* corner : unique) {
        // Exact comparison works here because the bounds were taken from these same corners. A
        // corner that lies on no vertical or no horizontal bound means the shape is not upright.
        const bool atLeft = corner->position.x == left, atTop = corner->position.y == top;
        if (!atLeft && corner->position.x != right) return std::nullopt;
        if (!atTop && corner->position.y != bottom) return std::nullopt;
        if (!agrees(u[atLeft ? 0 : 1], corner->tex_coord.x) || !agrees(v[atTop ? 0 : 1], corner->tex_coord.y))
            return std::nullopt;
        const SDL_Color& first = unique.front()->color;
        if (std::memcmp(&corner->color, &first, sizeof first) != 0) return std::nullopt;
    }
    // The part starts at the smaller coordinate whichever way the picture runs, and the flip keeps
    // the direction. In a picture 256 wide, 0.75 at the left and 0.25 at the right give a part
    // from 64 that is 128 wide, flipped horizontally.
    const float fromLeft = std::min(*u[0], *u[1]) * float(width), fromTop = std::min(*v[0], *v[1]) * float(height);
    const SDL_Rect from{int(std::lround(fromLeft)), int(std::lround(fromTop)),
                        int(std::lround(std::abs(*u[1] - *u[0]) * float(width))),
                        int(std::lround(std::abs(*v[1] - *v[0]) * float(height)))};
    // A part thinner than half a pixel of the picture rounds to nothing and leaves no area to
    // copy.
    if (from.w <= 0 || from.h <= 0) return std::nullopt;
    const int flip = (*u[0] > *u[1] ? SDL_FLIP_HORIZONTAL : 0) | (*v[0] > *v[1] ? SDL_FLIP_VERTICAL : 0);
    return Copy{{left, top, right - left, bottom - top}, from, SDL_RendererFlip(flip), unique.front()->color};
}

/// Draws a batch with the software renderer, putting each triangle too large for it in a form that it can draw.
void fillInParts(SDL_Renderer* renderer, SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                 std::span<const int> indices, std::vector<SDL_Vertex>& parts) {
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const int side = std::max(width, height);
    // Indices count from the start of this batch's vertices. Equal indices give the same address,
    // which is what asCopy compares.
    const auto corner = [&](size_t index) { return &vertices[size_t(indices[index])]; };
    const auto tooLarge = [&](size_t first) {
        return tooLargeToFill(*corner(first), *corner(first + 1), *corner(first + 2), side);
    };
    // The triangles that can be filled go as they come, in runs between those that cannot.
    size_t run = 0;
    // Sends the triangles from `run` up to `end` in one call. An empty run must be skipped, since
    // `run` may then stand past the last index.
    const auto fillRun = [&](size_t end) {
        if (end > run)
            SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), &indices[run], int(end - run));
    };
    for (size_t first = 0; first + 3 <= indices.size();) {
        if (!tooLarge(first)) {
            first += 3;
            continue;
        }
        // The waiting triangles go first, because later ones must land on top of them.
        fillRun(first);
        std::optional<Copy> copy;
        // A rectangle needs this triangle and the next, so the last one of a batch has no partner
        // and is cut. A match uses up both, even if the second alone could be filled.
        if (first + 6 <= indices.size()) {
            const SDL_Vertex* const six[] = {corner(first),     corner(first + 1), corner(first + 2),
                                             corner(first + 3), corner(first + 4), corner(first + 5)};
            copy = asCopy(six, width, height);
        }
        if (copy) {
            // A copy has no vertex colours, so the colour goes in through the texture's
            // modulation. That is state which stays on the texture, hence the return to 255
            // afterwards.
            SDL_SetTextureColorMod(texture, copy->color.r, copy->color.g, copy->color.b);
            SDL_SetTextureAlphaMod(texture, copy->color.a);
            SDL_RenderCopyExF(renderer, texture, &copy->from, &copy->to, 0, nullptr, copy->flip);
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            first += 6;
        } else {
            parts.clear();
            cutToFill(*corner(first), *corner(first + 1), *corner(first + 2), side, parts);
            // The parts list three corners for each triangle in turn, so no indices are needed.
            SDL_RenderGeometry(renderer, texture, parts.data(), int(parts.size()), nullptr, 0);
            first += 3;
        }
        // The next run starts behind what was just drawn, or those triangles would be drawn twice.
        run = first;
    }
    fillRun(indices.size());
}

} // namespace

// Rounds the edges and takes the size from them, so rectangles that share an edge still meet.
// Edges at 10.4, 20.6 and 30.4 become 10, 21 and 30, with widths 11 and 9; rounding each width
// alone would give 10 and 10 and leave a gap at 20.
PixelRect Projection::toPixels(const Rect& world) const {
    const Vec2 from = toPixel({world.left(), world.top()}), to = toPixel({world.right(), world.bottom()});
    const auto x = int(std::lround(from.x)), y = int(std::lround(from.y));
    return {x, y, int(std::lround(to.x)) - x, int(std::lround(to.y)) - y};
}

/// Shared with the uploads, which must not outlive their renderer.
struct Window::Device {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    /// Filtering straight alpha darkens the edges of pictures, but the software renderer can blend nothing else.
    bool premultiplies = false;
    bool software = false;
    // Kept between frames so that each draw can reuse the memory.
    std::vector<SDL_Vertex> vertices;
    /// The parts of a triangle too large for the software renderer to fill whole.
    std::vector<SDL_Vertex> parts;

    ~Device() {
        // Destroying a renderer that still has a target leaks the commands that reset it.
        if (renderer) SDL_SetRenderTarget(renderer, nullptr);
        // The renderer goes before its window, and both before the video system. Either may be
        // null when the window's constructor threw halfway.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Picks the blending that fits how the pixels were stored. Straight modes on premultiplied
    // colours would apply alpha twice.
    SDL_BlendMode blendMode(Blend blend) const {
        if (!premultiplies) return blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        return premultipliedBlend(blend == Blend::Add ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    }
};

// The graphics side of one picture. It starts with a texture and all its pixels in `rest`, sends
// them down row by row, and is whole once `rest` is empty. If the texture could not be made,
// `rest` stays empty and the handle null, so there is nothing further to send.
struct Window::Upload final : Texture::Upload {
    std::shared_ptr<Device> device;
    SDL_Texture* handle = nullptr; ///< null for an image that could not be decoded
    /// The pixels of a picture that goes up in parts, and the first of its rows still to go.
    std::optional<Bitmap> rest;
    int nextRow = 0;

    explicit Upload(std::shared_ptr<Device> device) : device(std::move(device)) {}
    // The device is released after this body has run, so the renderer still exists when the
    // texture is destroyed.
    ~Upload() override {
        if (handle) SDL_DestroyTexture(handle);
    }

    bool whole() const override { return !rest; }

    // Takes the bitmap by value because the pixels are premultiplied in place.
    void write(int x, int y, Bitmap bitmap) const {
        if (device->premultiplies) std::ranges::transform(bitmap.pixels, bitmap.pixels.begin(), premultiplied);
        const SDL_Rect area{x, y, bitmap.width, bitmap.height};
        SDL_UpdateTexture(handle, &area, bitmap.pixels.data(), bitmap.width * 4);
    }

    /// Writes up to `rows` more rows of the rest. Returns how many pixels went.
    size_t writeRest(int rows) {
        if (!rest) return 0;
        Bitmap& pixels = *rest;
        // Asking for more rows than remain is fine: with 100 rows of which 90 have gone, a request
        // for 64 sends 10.
        rows = std::min(rows, pixels.height - nextRow);
        const auto first = pixels.pixels.begin() + ptrdiff_t(nextRow) * pixels.width;
        const auto last = first + ptrdiff_t(rows) * pixels.width;
        // Just the rows that go now are converted. `nextRow` then moves past them, so no row is
        // premultiplied twice, which would darken it.
        if (device->premultiplies) std::transform(first, last, first, premultiplied);
        const SDL_Rect area{0, nextRow, pixels.width, rows};
        // With no rows left `first` may be the end of the pixels, which must not be dereferenced.
        if (rows > 0) SDL_UpdateTexture(handle, &area, &*first, pixels.width * 4);
        nextRow += rows;
        const size_t written = size_t(rows) * size_t(pixels.width);
        // Frees the copy in main memory and marks the picture as whole.
        if (nextRow >= pixels.height) rest.reset();
        return written;
    }

    /// Makes the texture on the graphics side, with its pixels still to write.
    static Upload& begin(Texture& texture, const std::shared_ptr<Device>& device) {
        // The upload is attached before anything can fail. After a failure it remains with a null
        // handle, so later draws find it and do not begin again.
        texture.upload = std::make_unique<Upload>(device);
        auto& upload = static_cast<Upload&>(*texture.upload);
        guarded([&] {
            Bitmap pixels = texture.takePixels();
            upload.handle = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              pixels.width, pixels.height);
            if (!upload.handle) throw Error("no texture of {}x{}: {}", pixels.width, pixels.height, SDL_GetError());
            upload.rest = std::move(pixels);
        });
        return upload;
    }

    // Gives the texture ready to draw, however much of it went up ahead. The remaining rows go
    // before the patches, or they would overwrite them, and the exchange empties the list so that
    // each patch is written once.
    static SDL_Texture* of(Texture& texture, const std::shared_ptr<Device>& device) {
        auto& upload = texture.upload ? static_cast<Upload&>(*texture.upload) : begin(texture, device);
        upload.writeRest(std::numeric_limits<int>::max());
        for (auto& patch : std::exchange(texture.patches, {}))
            upload.write(patch.x, patch.y, std::move(patch.pixels));
        return upload.handle;
    }
};

Window::Window(std::optional<std::string> title, PixelSize size) : _hidden(!title) {
    if (_hidden) {
        // The driver is read when the video system starts, so this must come before it. The
        // override also beats a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Otherwise SDL would catch interrupt and terminate signals and turn them into quit
        // events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    // Hints act when something reads them: the scale quality as a texture is created, the batching
    // as the renderer is. They are therefore set before either exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error("no display: {}", SDL_GetError());
    // Made after the video system has started, because its destructor shuts that down. From here
    // on a throw cleans up through it.
    _device = std::make_shared<Device>();
    // SDL falls back on drawing into the void, where nobody could play.
    if (!_hidden && !SDL_GetHint(SDL_HINT_VIDEODRIVER) && SDL_GetCurrentVideoDriver() == std::string_view("offscreen"))
        throw Error("no display: the game needs an X11 or Wayland desktop");

    _device->window = SDL_CreateWindow(title.value_or("").c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // A window that failed leaves the renderer null too, so the one check below covers both.
    if (_device->window) _device->renderer = SDL_CreateRenderer(_device->window, -1, 0);
    if (!_device->renderer) throw Error("no window: {}", SDL_GetError());
    if (!_hidden) SDL_SetWindowMinimumSize(_device->window, SmallestWindow.width, SmallestWindow.height);
    // Setting the mode serves as the test: a renderer that cannot compose custom blending refuses
    // it. Draws set their own mode later.
    _device->premultiplies =
        SDL_SetRenderDrawBlendMode(_device->renderer, premultipliedBlend(SDL_BLENDFACTOR_ONE)) == 0;
    SDL_RendererInfo info{};
    _device->software = SDL_GetRendererInfo(_device->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // SDL may begin with text input on. Turning it off matches `_takingText`, which setTextInput
    // relies on to notice a change.
    SDL_StopTextInput();
}

Window::~Window() = default;

// While a target texture is set, SDL reports the size of that texture, which is how resizeHidden
// changes this result.
PixelSize Window::frameSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(_device->renderer, &size.width, &size.height);
    return size;
}

// Frame pixels for each unit of the window's own size: a frame 2560 wide in a window of 1280 gives
// 2. A width of zero counts as one to avoid dividing by it.
float Window::density() const {
    int width = 0;
    SDL_GetWindowSize(_device->window, &width, nullptr);
    return float(frameSize().width) / float(std::max(width, 1));
}

std::optional<WindowEvent> Window::nextEvent() {
    using enum WindowEvent::Kind;
    // Events of no interest are passed over inside the loop, so an empty result means that the
    // queue is empty.
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
        case SDL_QUIT: return WindowEvent{Close};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) return WindowEvent{Minimised};
            if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                return WindowEvent{Restored};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            // SDL gives mouse positions in window units, and the density turns them into frame
            // pixels.
            return WindowEvent{event.button.state == SDL_PRESSED ? Press : Release,
                               Vec2{event.button.x, event.button.y} * density()};
        case SDL_MOUSEMOTION: return WindowEvent{Move, Vec2{event.motion.x, event.motion.y} * density()};
        case SDL_MOUSEWHEEL:
            // Both wheel directions make one number, with a scroll to the right counting like a
            // scroll down.
            return WindowEvent{Wheel, Vec2{event.wheel.mouseX, event.wheel.mouseY} * density(),
                               event.wheel.preciseY - event.wheel.preciseX};
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (auto key = keyboardEvent(event.key)) return key;
            break;
        case SDL_TEXTINPUT: return WindowEvent{.kind = Text, .text = event.text.text};
        case SDL_TEXTEDITING: return WindowEvent{.kind = Composition, .text = event.edit.text};
        }
    }
    return std::nullopt;
}

// The field comes in frame pixels and SDL wants window units, so x at 300 with a density of 2
// becomes 150. The area is sent on each call with a field, letting the input method follow it,
// while input starts or stops just when the state changes.
void Window::setTextInput(std::optional<PixelRect> field) {
    if (field) {
        SDL_Rect area = toSdl(*field);
        for (int* value : {&area.x, &area.y, &area.w, &area.h})
            *value = int(float(*value) / density());
        SDL_SetTextInputRect(&area);
    }
    if (std::exchange(_takingText, field.has_value()) != field.has_value())
        field ? SDL_StartTextInput() : SDL_StopTextInput();
}

void Window::draw(const DrawList& list, const Projection& projection) {
    SDL_Renderer* renderer = _device->renderer;
    // The scissor of the last batch drawn is still set from the frame before.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);

    // The software renderer draws a quad that is an upright rectangle as a copy, cutting its corner and its size to
    // whole pixels apart: two quads that share an edge between pixels then leave a row or column of neither. Put on
    // whole pixels, every edge covers the pixels whose centres it encloses, as the other renderers draw it.
    const bool toWholePixels = _device->software;
    auto& vertices = _device->vertices;
    vertices.resize(list.vertices().size());
    // All vertices are converted once up front, and the batches then take slices of the result.
    // Colours follow the same premultiplying as the textures, and picture coordinates are held
    // between 0 and 1.
    std::ranges::transform(list.vertices(), vertices.begin(), [&](const Vertex& vertex) {
        Vec2 pixel = projection.toPixel(vertex.position);
        if (toWholePixels) pixel = {std::round(pixel.x), std::round(pixel.y)};
        const Color color = _device->premultiplies ? premultiplied(vertex.color) : vertex.color;
        return SDL_Vertex{{pixel.x, pixel.y},
                          {color.r, color.g, color.b, color.a},
                          {std::clamp(vertex.uv.x, 0.f, 1.f), std::clamp(vertex.uv.y, 0.f, 1.f)}};
    });

    // Pictures that are new on this frame decode side by side, so that the frame waits only for the slowest of them.
    for (const DrawList::Batch& batch : list.batches())
        if (batch.texture && !batch.texture->upload) batch.texture->decodeAhead();
    for (const DrawList::Batch& batch : list.batches()) {
        // A batch without a picture draws plain colour with a null texture. One whose picture
        // failed also gets null, and must be skipped below or it would appear as a plain shape.
        SDL_Texture* texture = batch.texture ? Upload::of(*batch.texture, _device) : nullptr;
        const SDL_Rect scissor = toSdl(projection.toPixels(batch.scissor));
        if ((batch.texture && !texture) || SDL_RectEmpty(&scissor)) continue;
        const SDL_BlendMode mode = _device->blendMode(batch.blend);
        texture ? SDL_SetTextureBlendMode(texture, mode) : SDL_SetRenderDrawBlendMode(renderer, mode);
        SDL_RenderSetClipRect(renderer, &scissor);
        // Indices count from the batch's first vertex: with `firstVertex` 40, index 3 means vertex
        // 43 of the list.
        const std::span batchIndices(&list.indices()[batch.firstIndex], batch.indexCount);
        const std::span batchVertices(&vertices[batch.firstVertex], batch.vertexCount);
        if (_device->software && texture)
            fillInParts(renderer, texture, batchVertices, batchIndices, _device->parts);
        else
            SDL_RenderGeometry(renderer, texture, batchVertices.data(), int(batchVertices.size()), batchIndices.data(),
                               int(batchIndices.size()));
    }
}

// The budget is turned into whole rows, at least one, so that a small budget still makes progress.
// For a picture 300 wide, 10,000 pixels make 33 rows or 9,900 pixels, and 100 pixels still send a
// row of 300.
size_t Window::uploadAhead(Texture& texture, size_t pixels) {
    auto& upload = texture.upload ? static_cast<Upload&>(*texture.upload) : Upload::begin(texture, _device);
    if (pixels == 0) return 0;
    const int width = std::max(texture.width(), 1);
    return upload.writeRest(int(std::clamp<size_t>(pixels / size_t(width), 1, std::numeric_limits<int>::max())));
}

// Call this before present, after which the contents of the frame are undefined. Alpha is set to
// full because what blending left there says nothing about the finished picture.
Bitmap Window::readPixels() {
    const PixelSize size = frameSize();
    Bitmap bitmap(size.width, size.height);
    SDL_RenderReadPixels(_device->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), size.width * 4);
    for (Color& pixel : bitmap.pixels)
        pixel.a = 255;
    return bitmap;
}

void Window::resizeHidden(PixelSize size) {
    if (size == frameSize()) return;
    // The hidden window draws into a texture of the wanted size. The new target is set before the
    // old one is destroyed, so the renderer does not lose the target it is using. On the first
    // call there is no old one.
    SDL_Texture* previous = SDL_GetRenderTarget(_device->renderer);
    SDL_SetRenderTarget(_device->renderer, SDL_CreateTexture(_device->renderer, SDL_PIXELFORMAT_RGBA32,
                                                             SDL_TEXTUREACCESS_TARGET, size.width, size.height));
    if (previous) SDL_DestroyTexture(previous);
}

void Window::present() {
    SDL_RenderPresent(_device->renderer);
}

} // namespace velmora::engine
