/*
 * Slides a bar to the given amount and picks one of four clips by round and fullness.
 */
#include "main/UI/Battle/PopulationBar.h"

#include "main/UI/Framework/Layouts.h"

namespace velmora {
namespace {

constexpr int Full = 100;
constexpr int LastEarlyRound = 5;
constexpr float SlideSeconds = 0.5f;

} // namespace

PopulationBar::PopulationBar() : _animation(addChild(createCsbBind("csb/texiao/ui/T_zc_binglitiao.csb"))) {}

void PopulationBar::show(int amount, int round) {
    if (!std::exchange(_switching, true)) {
        // Round 5 with 40 gives animation0, round 6 with 100 gives animation3. Calls made before
        // the clip's callback has run keep the old clip.
        const int clip = (round > LastEarlyRound ? 2 : 0) + (amount >= Full ? 1 : 0);
        _animation.play(fmt::format("animation{}", clip), true, [this] { _switching = false; });
    }
    // Two slides would pull at the same bar, so the new one starts from where the old one stopped.
    _slide.stop();
    _slide = run(act::tween(SlideSeconds, [this, from = _bar.percent(), amount](float progress) {
        _bar.setPercent(std::lerp(from, float(amount), progress));
    }));
}

} // namespace velmora
