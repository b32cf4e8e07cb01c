/*
 * A press starts a one-shot timer for the first delay, which then replaces itself with the
 * repeating one; both are tied to the owner's being open. Each step gets the time since the press,
 * so the caller can speed up.
 */
#include "main/UI/Toolkit/HoldRepeat.h"

#include "engine/base/Clock.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Framework/View.h"

namespace velmora {

HoldRepeat::HoldRepeat(const View& owner, engine::Widget& button, Pace pace, Step step)
    : _owner(owner), _pace(pace), _step(std::move(step)) {
    onTouchMove(button, [this](const engine::Touch& touch) {
        if (touch.phase == engine::TouchPhase::Began) return press();
        if (!touch.released()) return;
        // Stopped before the callback, which therefore finds `running()` false.
        stop();
        if (released) released(touch.phase == engine::TouchPhase::Ended && touch.nearStart());
    });
}

void HoldRepeat::press() {
    _pressedAt = engine::scheduler().time();
    if (_pace.stepOnPress) _step(0);
    // The step above has already been made, so a refusal here only prevents the repeat.
    if (running() || (mayRepeat && !mayRepeat())) return;
    _holding = true;
    _timer = engine::scheduler().after(_pace.after, _owner.whileOpen(), [this] {
        tick();
        // The step just made may have called `stop`; without this check a new timer would start
        // regardless.
        if (!_holding) return;
        _timer = _pace.every > 0 ? engine::scheduler().every(_pace.every, _owner.whileOpen(), [this] { tick(); })
                                 : engine::scheduler().eachFrame(_owner.whileOpen(), [this](float) { tick(); });
    });
}

void HoldRepeat::tick() {
    _step(engine::scheduler().time() - _pressedAt);
}

void HoldRepeat::stop() {
    _holding = false;
    _timer.cancel();
}

} // namespace velmora
