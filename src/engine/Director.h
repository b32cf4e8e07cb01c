#pragma once

#include "engine/TickPace.h"
#include "engine/base/Signal.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Node.h"

#include <filesystem>
#include <span>
#include <string>

namespace velmora::engine {

class DrawList;
class Window;
struct Projection;

/// Owns the scene and the window, and runs the frames. Without a window everything works but nothing is drawn until
/// `capture` asks for it.
class Director {
public:
    static constexpr int TicksPerSecond = TickPace::TicksPerSecond;
    static constexpr float TickSeconds = 1.0f / TicksPerSecond;
    static constexpr float DesignWidth = 960;
    /// The height follows a window narrower than the design between these two, and the width follows a wider one up
    /// to `GreatestWidth`; beyond them the picture gets black bars.
    static constexpr float LeastHeight = 540, GreatestHeight = 720, GreatestWidth = 1280;

    Director();
    ~Director();

    /// The root of everything shown.
    Node& scene() { return *_scene; }
    /// Destroys the scene with all that is attached to it and starts an empty one.
    Node& replaceScene();

    /// The visible area in design units.
    Size visibleSize() const { return _visibleSize; }
    /// The whole window in design units: the visible area and the black bars beside or above it, where the window is
    /// wider or taller than the bounds allow. Only nodes that reach the window's edges draw there.
    Rect windowArea() const;
    PixelSize frameSize() const { return _frameSize; }
    void setFrameSize(PixelSize pixels);

    /// Opens a window of the present frame size.
    void openWindow(const std::string& title);
    /// Runs frames in real time until `quit` or until the window is closed.
    void run();
    void quit() { _quitting = true; }
    bool quitting() const { return _quitting; }

    /// One tick: finished image loads, timers, actions and timelines, the calls asked for late in the frame unless a
    /// frame is drawn after the ticks, then the destruction of removed nodes.
    void step();
    /// Whether a frame is drawn after the ticks of each, as `run` draws them in a window: the calls asked for late in
    /// the frame then run once for all of its ticks, as it draws or something else looks at the scene, and
    /// `drawsFrames` holds at each of them, not only at the first after a frame.
    void setDrawsEachFrame(bool drawn) { _drawsEachFrame = drawn; }
    /// Brings the scene up to the ticks stepped, as a frame would before it draws: for what looks at it between the
    /// frames.
    void finishFrame();
    /// As many ticks as make up so many seconds.
    void advance(double seconds);

    /// The app is in the background while its window is minimised; `run` makes no ticks then.
    void setInBackground(bool inBackground);

    /// Turns the scene into draw calls.
    const DrawList& collect();
    /// Readies the pictures that a node which is not on display yet would draw, and the files named, over the frames
    /// before it shows: `Images::prepare`. A named layout stands for all the pictures it shows. A run that draws no
    /// frames, such as a test on stepped time, has nothing to wait for.
    bool prepare(Node& node, std::span<const std::string> files, Lifetime owner, Callback done);
    /// Whether frames are drawn, as where a window shows them; not in a test on stepped time.
    bool drawsFrames() const { return _drawsEachFrame || _framesDrawn || _drawnSinceStep; }
    /// Draws the scene, into a hidden window when none is open.
    void draw();
    Bitmap capture();
    void saveScreenshot(const std::filesystem::path& png);

    Signal<> resized; ///< the visible size or the window's area has changed
    Signal<> enteredBackground;
    Signal<> enteredForeground;

private:
    void pumpWindowEvents();
    void render();
    Projection projection() const;

    Owned<Node> _scene;
    std::unique_ptr<DrawList> _drawList;
    std::unique_ptr<Window> _window;
    PixelSize _frameSize{960, 540};
    Size _visibleSize{DesignWidth, LeastHeight};
    bool _inBackground = false;
    bool _drawnSinceStep = false;
    /// Whether a frame was drawn between the last two ticks.
    bool _framesDrawn = false;
    bool _drawsEachFrame = false;
    bool _quitting = false;
};

inline Director& director() {
    return service<Director>();
}

} // namespace velmora::engine
