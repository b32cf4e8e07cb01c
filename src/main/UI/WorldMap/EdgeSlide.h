#pragma once

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

#include <functional>

// A panel at the left edge of the map that its arrow slides out of the way and back.

namespace velmora {

class EdgeSlide {
public:
    static constexpr float Distance = 128, Seconds = 0.1f;

    /// `slid` runs at the end of each slide, to set the arrow and what else follows the panel.
    EdgeSlide(engine::Node& panel, std::function<void()> slid) : _panel(panel), _slid(std::move(slid)) {}

    /// The panel is out of view once it is left of -50.
    bool outOfView() const { return _panel.x() < -50; }

    engine::Node& panel() const { return _panel; }
    /// How far a slide out of view moves the panel.
    static constexpr engine::Vec2 Out{-Distance, 0};

    /// Out when it is in view, in when it is out; a tap during a slide waits for it.
    void toggle() {
        if (_slide.running()) return;
        const float way = outOfView() ? Distance : -Distance;
        _slide = _panel.run(engine::act::sequence(engine::act::moveBy(Seconds, {way, 0}), engine::act::call([this] {
                                                      if (_slid) _slid();
                                                  })));
    }

private:
    engine::Node& _panel;
    std::function<void()> _slid;
    engine::ActionHandle _slide;
};

} // namespace velmora
