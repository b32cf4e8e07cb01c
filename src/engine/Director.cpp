/*
 * Ties the engine's services into a frame loop. `run` takes in window events, makes the ticks that
 * are due through `step`, and then draws: the scene is rendered into a draw list, which the window
 * paints through the current projection. The frame size determines the visible size and the
 * projection, so both change only through `setFrameSize`. Two flags, `_drawnSinceStep` and
 * `_framesDrawn`, carry the news of a drawn frame over to the next tick.
 */
#include "engine/Director.h"

#include "engine/backend/ImageCodec.h"
#include "engine/backend/Window.h"
#include "engine/base/Scheduler.h"
#include "engine/input/Input.h"
#include "engine/layout/Layouts.h"
#include "engine/render/Images.h"
#include "engine/render/Texture.h"
#include "engine/scene/Animator.h"
#include "engine/text/Fonts.h"
#include "engine/widgets/TextField.h"

#include <chrono>
#include <thread>

namespace velmora::engine {
namespace {

/// What a frame puts on the graphics side for the pictures of screens about to show: a few milliseconds of copying,
/// and a backdrop in two frames.
constexpr size_t UploadAheadPixels = 1 << 20;
constexpr std::string_view LayoutEnding = ".csb";

} // namespace

Director::Director() : _drawList(std::make_unique<DrawList>()) {
    installImageDecoder(imageLibrary());
    replaceScene();
}

Director::~Director() = default;

Node& Director::replaceScene() {
    // The new scene is in place before the old one is told that it has left, so code which reacts
    // to that finds the new one. The old tree is destroyed on return, when input no longer points
    // to it. On the first call there is no old one.
    const auto previous = std::exchange(_scene, make<Node>());
    _scene->setSize(_visibleSize);
    _scene->setInScene(true);
    if (previous) previous->setInScene(false);
    input().setScene(*_scene);
    return *_scene;
}

void Director::setFrameSize(PixelSize pixels) {
    if (pixels.width < 1 || pixels.height < 1) return;
    // Taken before `_frameSize` changes, for the comparison below.
    const Rect window = windowArea();
    _frameSize = pixels;
    const float aspect = float(pixels.width) / float(pixels.height);
    // A 1024x768 window has the aspect 1.333, which gives a height of 720 and a width of 960. At
    // 2400x1080 the height of 432 is raised to 540, and the width follows to 1200.
    const float height = std::clamp(std::round(DesignWidth / aspect), LeastHeight, GreatestHeight);
    const Size visible{std::clamp(std::round(height * aspect), DesignWidth, GreatestWidth), height};
    // Going from 960x540 to 1920x1080 changes neither the visible size nor the area in design
    // units, so nobody is told; only the scale differs.
    if (std::exchange(_visibleSize, visible) == visible && windowArea() == window) return;
    _scene->setSize(visible);
    resized.emit();
}

Rect Director::windowArea() const {
    const Projection shown = projection();
    const Vec2 frame{_frameSize.width, _frameSize.height};
    return {{-shown.origin.x / shown.pixelsPerUnit, (shown.origin.y - frame.y) / shown.pixelsPerUnit},
            {frame.x / shown.pixelsPerUnit, frame.y / shown.pixelsPerUnit}};
}

Projection Director::projection() const {
    // The smaller ratio makes the whole visible area fit, and the rest is split evenly into bars.
    // Pixel rows count downwards and design units upwards, so the origin is the lower left corner
    // of the visible area. A 960x960 frame showing 960x720 has scale 1 and origin row (960 + 720)
    // / 2 = 840; its window area then starts at 840 - 960 = -120.
    const Vec2 frame{_frameSize.width, _frameSize.height};
    const float scale = std::min(frame.x / _visibleSize.width, frame.y / _visibleSize.height);
    return {{std::round((frame.x - _visibleSize.width * scale) / 2),
             std::round((frame.y + _visibleSize.height * scale) / 2)},
            scale};
}

void Director::openWindow(const std::string& title) {
    _window = std::make_unique<Window>(title, _frameSize);
    // The window may not have come up in the size asked for, so its real size is read back.
    setFrameSize(_window->frameSize());
}

void Director::run() {
    using Time = std::chrono::steady_clock;
    const bool drawn = std::exchange(_drawsEachFrame, _window != nullptr);
    for (TickPace pace(Time::now()); !_quitting; std::this_thread::sleep_until(pace.due())) {
        if (_window) pumpWindowEvents();
        // The pace is asked even in the background, where the ticks are used up without a step.
        // Coming back therefore does not replay the time spent there.
        for (pace.frame(Time::now()); pace.tick(Time::now());)
            if (!_inBackground && !_quitting) step();
        if (_window && !_inBackground) draw();
    }
    _drawsEachFrame = drawn;
}

void Director::pumpWindowEvents() {
    while (const auto event = _window->nextEvent()) {
        const Vec2 point = projection().toWorld(event->point);
        switch (event->kind) {
            using enum WindowEvent::Kind;
        case Close: quit(); break;
        case Minimised: setInBackground(true); break;
        case Restored: setInBackground(false); break;
        case Press: input().touchDown(point); break;
        case Move: input().touchMove(point); break;
        case Release: input().touchUp(point); break;
        case Wheel: input().wheel(point, event->notches); break;
        case KeyDown: input().keyDown(event->key); break;
        case KeyUp: input().keyUp(event->key); break;
        case Text: input().typeText(event->text); break;
        case Composition: input().compose(event->text); break;
        }
    }
    // Read on each pass, so a resize needs no event of its own; an unchanged size returns early
    // from `setFrameSize`.
    setFrameSize(_window->frameSize());
    const TextField* field = input().focusedField();
    _window->setTextInput(field ? std::optional(projection().toPixels(field->worldBounds())) : std::nullopt);
}

void Director::step() {
    // Only the first tick after a frame sees true here; further ticks of the same frame see false.
    _framesDrawn = std::exchange(_drawnSinceStep, false);
    images().update(_framesDrawn);
    scheduler().update(1.0 / TicksPerSecond);
    animator().update(TickSeconds, !_drawsEachFrame);
    animator().freeDeadNodes();
    // Finishing a purge takes the list of what is on display, so the scene is collected here even
    // if no frame is drawn.
    if (images().purgeDue()) images().finishPurge(collect());
}

void Director::finishFrame() {
    animator().finishFrame();
}

void Director::advance(double seconds) {
    // Rounded to the nearest tick: 0.01 seconds is 0.3 ticks and makes none, and a negative time
    // makes none either.
    for (auto ticks = std::lround(seconds * TicksPerSecond); ticks > 0; --ticks)
        step();
}

void Director::setInBackground(bool inBackground) {
    // A repeated event changes nothing and emits nothing. A touch in progress is cancelled in both
    // directions, before the listeners hear of the change.
    if (std::exchange(_inBackground, inBackground) == inBackground) return;
    input().cancelTouch();
    (inBackground ? enteredBackground : enteredForeground).emit();
}

const DrawList& Director::collect() {
    fonts().trim();
    _drawList->reset(_scene->localBounds(), projection().pixelsPerUnit, windowArea());
    // An error while rendering is held here, and what was listed up to then still goes into the
    // frame.
    guarded([&] { _scene->render({*_drawList, {}, color::White}); });
    images().noteShown(*_drawList);
    return *_drawList;
}

bool Director::prepare(Node& node, std::span<const std::string> files, Lifetime owner, Callback done) {
    if (!drawsFrames()) return false;
    // Separate lists, so that this trial rendering leaves the one for the frame alone.
    DrawList shown, named;
    shown.reset(_scene->localBounds(), projection().pixelsPerUnit, windowArea());
    guarded([&] { node.render({shown, {}, color::White}); });
    // A named layout, such as a battle's scene, is wider than the window, and all of it is meant.
    constexpr float Everywhere = 1e6f;
    named.reset({{-Everywhere, -Everywhere}, {2 * Everywhere, 2 * Everywhere}}, projection().pixelsPerUnit);
    std::vector<std::string> pictures;
    for (const std::string& file : files) {
        // Each layout has a guard of its own, so one that fails does not keep the others from
        // being readied.
        if (file.ends_with(LayoutEnding))
            guarded([&] { layouts().load(file)->render({named, {}, color::White}); });
        else
            pictures.push_back(file);
    }
    const DrawList* lists[] = {&shown, &named};
    return images().prepare(pictures, lists, std::move(owner), std::move(done));
}

void Director::render() {
    if (!_window) _window = std::make_unique<Window>(std::nullopt, _frameSize);
    // Calls put off by the ticks have to run before the scene is collected, or the frame would
    // show it without their effect.
    if (_drawsEachFrame) finishFrame();
    if (_window->hidden()) _window->resizeHidden(_frameSize);
    images().uploadAhead([this](Texture& texture, size_t pixels) { return _window->uploadAhead(texture, pixels); },
                         UploadAheadPixels);
    _drawnSinceStep = true;
    _window->draw(collect(), projection());
}

void Director::draw() {
    render();
    _window->present();
}

Bitmap Director::capture() {
    render();
    // Read straight after the drawing, without presenting the frame.
    return _window->readPixels();
}

void Director::saveScreenshot(const std::filesystem::path& png) {
    writePng(capture(), png);
}

} // namespace velmora::engine
