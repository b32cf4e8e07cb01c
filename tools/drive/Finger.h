#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/Key.h"

#include <string_view>

namespace velmora::drive {

class Rig;

/// Plays gestures and keys through the engine's input, over as many frames as a hand would take.
class Finger {
public:
    explicit Finger(Rig& rig) : _rig(rig) {}

    void hold(engine::Vec2 point, double seconds);
    void tap(engine::Vec2 point) { hold(point, 0); }
    /// Rests on the end before it lets go, so that a list does not coast on.
    void drag(engine::Vec2 from, engine::Vec2 to);
    void press(engine::Key key);
    /// Replaces the text of the field that has the focus, and leaves the field.
    void retype(std::string_view text);

private:
    Rig& _rig;
};

} // namespace velmora::drive
