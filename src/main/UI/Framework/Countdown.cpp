/*
 * Redraws the label from a per-frame check, but only when the whole second changes.
 */
#include "main/UI/Framework/Countdown.h"

#include "engine/base/Clock.h"
#include "engine/base/Signal.h"

namespace velmora {

void Countdown::start(int64_t endTime, engine::Callback ended) {
    stop();
    _endTime = endTime;
    show();
    _ticking = _label.eachFrame([this, ended = std::move(ended)](float) {
        if (secondsLeft() != _shown) show();
        if (_shown > 0) return;
        // Stopping comes first because `ended` may start a new count, which a later stop would end
        // at once.
        stop();
        engine::notify(ended);
    });
}

int64_t Countdown::secondsLeft() const {
    return std::max<int64_t>(_endTime - engine::wallClock().now(), 0);
}

void Countdown::show() {
    _shown = secondsLeft();
    _label.setString(_format(double(_shown)));
}

} // namespace velmora
