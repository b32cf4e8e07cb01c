#include "main/UI/War/SidePanels.h"

#include "engine/widgets/Button.h"
#include "main/UI/Framework/View.h"

namespace velmora {
namespace {

constexpr float SlideSeconds = 0.2f;
/// What shows of the defenders' panel beside its buttons while it is out of the window.
constexpr float DefenderPeek = 15;

} // namespace

void SidePanels::collapse() {
    stop();
    auto& left = _screen.bind("_leftBgPanel");
    auto& right = _screen.bind("_rightBgPanel");
    _attackShown = _defenderShown = false;
    pointArrows();
    left.setX(-left.size().width);
    right.setX(right.size().width - DefenderPeek);
}

void SidePanels::slide(bool attacker) {
    engine::ActionHandle& slide = attacker ? _attackSlide : _defenderSlide;
    if (slide.running()) return;
    engine::Node& panel = _screen.bind(attacker ? "_leftBgPanel" : "_rightBgPanel");
    bool& shown = attacker ? _attackShown : _defenderShown;
    // The attackers come in from the left and the defenders from the right.
    const float way = (attacker != shown ? 1.f : -1.f) * panel.size().width;
    slide = panel.run(engine::act::moveBy(SlideSeconds, {way, 0}));
    shown = !shown;
    pointArrows();
}

void SidePanels::stop() {
    _attackSlide.stop();
    _defenderSlide.stop();
}

void SidePanels::pointArrows() {
    const auto point = [this](std::string_view name, bool right) {
        _screen.bind<engine::Button>(name).setImages(right ? "#button_right.png" : "#button_left.png",
                                                     right ? "#button_right_pressed.png" : "#button_left_pressed.png");
    };
    point("_attackTeamButton", !_attackShown);
    point("_defenderTeamButton", _defenderShown);
}

} // namespace velmora
