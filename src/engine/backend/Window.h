#pragma once

#include "engine/input/Key.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"

#include <memory>
#include <string>

namespace velmora::engine {

/// Something the desktop tells the game. Points are pixels of the frame, from its top left.
struct WindowEvent {
    enum class Kind { Close, Minimised, Restored, Press, Move, Release, Wheel, KeyDown, KeyUp, Text, Composition };

    Kind kind;
    Vec2 point;
    float notches = 0;
    Key key = Key::Back;
    std::string text;
};

/// Where the world lands in the frame: `pixel = origin + (x, -y) * pixelsPerUnit`.
struct Projection {
    Vec2 origin;
    float pixelsPerUnit = 1;

    Vec2 toPixel(Vec2 world) const { return origin + Vec2{world.x, -world.y} * pixelsPerUnit; }
    Vec2 toWorld(Vec2 pixel) const { return Vec2{pixel.x - origin.x, origin.y - pixel.y} / pixelsPerUnit; }
    PixelRect toPixels(const Rect& world) const;
};

/// The desktop window with its renderer. Without a title it is a hidden one that needs no display.
class Window {
public:
    Window(std::optional<std::string> title, PixelSize size);
    ~Window();

    bool hidden() const { return _hidden; }
    /// On a dense display this is more than the size asked for.
    PixelSize frameSize() const;

    std::optional<WindowEvent> nextEvent();
    /// Turns the input method on beside a field, or off.
    void setTextInput(std::optional<PixelRect> field);

    void draw(const DrawList& list, const Projection& projection);
    /// Puts about so many more pixels of the picture on the graphics side, ahead of its drawing, and tells how many
    /// went: none once it is all there. A picture not there yet is made there first, even for no pixels.
    size_t uploadAhead(Texture& texture, size_t pixels);
    Bitmap readPixels();
    /// Draws the hidden window's later frames at another size.
    void resizeHidden(PixelSize size);
    void present();

private:
    struct Device;
    struct Upload;

    float density() const;

    std::shared_ptr<Device> _device;
    bool _hidden;
    bool _takingText = false;
};

} // namespace velmora::engine
