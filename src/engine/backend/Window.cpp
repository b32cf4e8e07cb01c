#include "engine/backend/Window.h"

#include "engine/base/Guard.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace velmora::engine {
namespace {

constexpr PixelSize SmallestWindow{640, 360};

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
    if (down && event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL)) {
        const std::unique_ptr<char, decltype(&SDL_free)> pasted(SDL_GetClipboardText(), SDL_free);
        return WindowEvent{.kind = Text, .text = pasted ? pasted.get() : ""};
    }
    const auto key = keyOf(event.keysym.sym);
    if (!key) return std::nullopt;
    return WindowEvent{.kind = down ? KeyDown : KeyUp, .key = *key};
}

SDL_BlendMode premultipliedBlend(SDL_BlendFactor backdrop) {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, backdrop, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      backdrop, SDL_BLENDOPERATION_ADD);
}

Color premultiplied(Color color) {
    return color.a == 255 ? color : color * Color{color.a, color.a, color.a, 255};
}

SDL_Rect toSdl(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

} // namespace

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
    std::vector<SDL_Vertex> vertices;

    ~Device() {
        // Destroying a renderer that still has a target leaks the commands that reset it.
        if (renderer) SDL_SetRenderTarget(renderer, nullptr);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_BlendMode blendMode(Blend blend) const {
        if (!premultiplies) return blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        return premultipliedBlend(blend == Blend::Add ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    }
};

struct Window::Upload final : Texture::Upload {
    std::shared_ptr<Device> device;
    SDL_Texture* handle = nullptr; ///< null for an image that could not be decoded
    /// The pixels of a picture that goes up in parts, and the first of its rows still to go.
    std::optional<Bitmap> rest;
    int nextRow = 0;

    explicit Upload(std::shared_ptr<Device> device) : device(std::move(device)) {}
    ~Upload() override {
        if (handle) SDL_DestroyTexture(handle);
    }

    bool whole() const override { return !rest; }

    void write(int x, int y, Bitmap bitmap) const {
        if (device->premultiplies) std::ranges::transform(bitmap.pixels, bitmap.pixels.begin(), premultiplied);
        const SDL_Rect area{x, y, bitmap.width, bitmap.height};
        SDL_UpdateTexture(handle, &area, bitmap.pixels.data(), bitmap.width * 4);
    }

    /// Writes up to `rows` more rows of the rest. Returns how many pixels went.
    size_t writeRest(int rows) {
        if (!rest) return 0;
        Bitmap& pixels = *rest;
        rows = std::min(rows, pixels.height - nextRow);
        const auto first = pixels.pixels.begin() + ptrdiff_t(nextRow) * pixels.width;
        const auto last = first + ptrdiff_t(rows) * pixels.width;
        if (device->premultiplies) std::transform(first, last, first, premultiplied);
        const SDL_Rect area{0, nextRow, pixels.width, rows};
        if (rows > 0) SDL_UpdateTexture(handle, &area, &*first, pixels.width * 4);
        nextRow += rows;
        const size_t written = size_t(rows) * size_t(pixels.width);
        if (nextRow >= pixels.height) rest.reset();
        return written;
    }

    /// Makes the texture on the graphics side, with its pixels still to write.
    static Upload& begin(Texture& texture, const std::shared_ptr<Device>& device) {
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
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error("no display: {}", SDL_GetError());
    _device = std::make_shared<Device>();
    // SDL falls back on drawing into the void, where nobody could play.
    if (!_hidden && !SDL_GetHint(SDL_HINT_VIDEODRIVER) && SDL_GetCurrentVideoDriver() == std::string_view("offscreen"))
        throw Error("no display: the game needs an X11 or Wayland desktop");

    _device->window = SDL_CreateWindow(title.value_or("").c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_device->window) _device->renderer = SDL_CreateRenderer(_device->window, -1, 0);
    if (!_device->renderer) throw Error("no window: {}", SDL_GetError());
    if (!_hidden) SDL_SetWindowMinimumSize(_device->window, SmallestWindow.width, SmallestWindow.height);
    _device->premultiplies =
        SDL_SetRenderDrawBlendMode(_device->renderer, premultipliedBlend(SDL_BLENDFACTOR_ONE)) == 0;
    SDL_StopTextInput();
}

Window::~Window() = default;

PixelSize Window::frameSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(_device->renderer, &size.width, &size.height);
    return size;
}

float Window::density() const {
    int width = 0;
    SDL_GetWindowSize(_device->window, &width, nullptr);
    return float(frameSize().width) / float(std::max(width, 1));
}

std::optional<WindowEvent> Window::nextEvent() {
    using enum WindowEvent::Kind;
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
            return WindowEvent{event.button.state == SDL_PRESSED ? Press : Release,
                               Vec2{event.button.x, event.button.y} * density()};
        case SDL_MOUSEMOTION: return WindowEvent{Move, Vec2{event.motion.x, event.motion.y} * density()};
        case SDL_MOUSEWHEEL:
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
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);

    auto& vertices = _device->vertices;
    vertices.resize(list.vertices().size());
    std::ranges::transform(list.vertices(), vertices.begin(), [&](const Vertex& vertex) {
        const Vec2 pixel = projection.toPixel(vertex.position);
        const Color color = _device->premultiplies ? premultiplied(vertex.color) : vertex.color;
        return SDL_Vertex{{pixel.x, pixel.y},
                          {color.r, color.g, color.b, color.a},
                          {std::clamp(vertex.uv.x, 0.f, 1.f), std::clamp(vertex.uv.y, 0.f, 1.f)}};
    });

    // Pictures that are new on this frame decode side by side, so that the frame waits only for the slowest of them.
    for (const DrawList::Batch& batch : list.batches())
        if (batch.texture && !batch.texture->upload) batch.texture->decodeAhead();
    for (const DrawList::Batch& batch : list.batches()) {
        SDL_Texture* texture = batch.texture ? Upload::of(*batch.texture, _device) : nullptr;
        const SDL_Rect scissor = toSdl(projection.toPixels(batch.scissor));
        if ((batch.texture && !texture) || SDL_RectEmpty(&scissor)) continue;
        const SDL_BlendMode mode = _device->blendMode(batch.blend);
        texture ? SDL_SetTextureBlendMode(texture, mode) : SDL_SetRenderDrawBlendMode(renderer, mode);
        SDL_RenderSetClipRect(renderer, &scissor);
        SDL_RenderGeometry(renderer, texture, &vertices[batch.firstVertex], int(batch.vertexCount),
                           &list.indices()[batch.firstIndex], int(batch.indexCount));
    }
}

size_t Window::uploadAhead(Texture& texture, size_t pixels) {
    auto& upload = texture.upload ? static_cast<Upload&>(*texture.upload) : Upload::begin(texture, _device);
    const int width = std::max(texture.width(), 1);
    return upload.writeRest(int(std::clamp<size_t>(pixels / size_t(width), 1, std::numeric_limits<int>::max())));
}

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
    SDL_Texture* previous = SDL_GetRenderTarget(_device->renderer);
    SDL_SetRenderTarget(_device->renderer, SDL_CreateTexture(_device->renderer, SDL_PIXELFORMAT_RGBA32,
                                                             SDL_TEXTUREACCESS_TARGET, size.width, size.height));
    if (previous) SDL_DestroyTexture(previous);
}

void Window::present() {
    SDL_RenderPresent(_device->renderer);
}

} // namespace velmora::engine
