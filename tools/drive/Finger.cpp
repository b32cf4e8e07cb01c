/*
 * Plays each gesture as input events with ticks of the rig between them, so the engine sees press,
 * movement and release in separate frames. Each gesture ends with a tick, which lets its last
 * event take effect before the caller goes on.
 */
#include "tools/drive/Finger.h"

#include "engine/Engine.h"
#include "engine/render/Mix.h"
#include "tools/drive/Rig.h"

namespace velmora::drive {
namespace {

using namespace engine;

constexpr int DragFrames = 12;
constexpr double DragRestSeconds = 0.3;

void strike(Key key) {
    input().keyDown(key);
    input().keyUp(key);
}

} // namespace

void Finger::hold(Vec2 point, double seconds) {
    input().touchDown(point);
    // A tap asks for 0 seconds; the finger still stays down for at least one tick.
    _rig.wait(std::max<double>(seconds, Director::TickSeconds));
    input().touchUp(point);
    _rig.tick();
}

void Finger::drag(Vec2 from, Vec2 to) {
    input().touchDown(from);
    for (int frame = 1; frame <= DragFrames; ++frame) {
        _rig.tick();
        // Frame 3 of 12 is a quarter of the way; the last lands on `to`.
        input().touchMove(mix(from, to, float(frame) / DragFrames));
    }
    _rig.wait(DragRestSeconds);
    input().touchUp(to);
    _rig.tick();
}

void Finger::press(Key key) {
    strike(key);
    _rig.tick();
}

void Finger::retype(std::string_view text) {
    const TextField* field = input().focusedField();
    if (!field) throw Error("no text field has the focus");
    strike(Key::End);
    for (size_t left = field->string().size(); left > 0; --left)
        strike(Key::Backspace);
    input().typeText(text);
    input().setFocus(nullptr);
    _rig.tick();
}

} // namespace velmora::drive
