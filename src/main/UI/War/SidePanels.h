#pragma once

#include "engine/scene/Action.h"

namespace velmora {

class View;

/// The two panels at a map battle's sides, the attackers' queue at the left and the defenders' queue (or the world
/// boss's damage ranking) at the right. Both start out of the window, the defenders' with its edge and its buttons
/// showing, so that neither covers the heroes as the fight opens; a tap on a panel's arrow slides it in or out by its
/// width, and each arrow points the way its panel would go.
class SidePanels {
public:
    explicit SidePanels(View& screen) : _screen(screen) {}

    void collapse();
    /// Nothing while that panel still slides.
    void slide(bool attacker);
    bool shown(bool attacker) const { return attacker ? _attackShown : _defenderShown; }
    void stop();

private:
    void pointArrows();

    View& _screen;
    bool _attackShown = false, _defenderShown = false;
    engine::ActionHandle _attackSlide, _defenderSlide;
};

} // namespace velmora
