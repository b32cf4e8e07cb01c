#include "main/Guide/GuideChapter.h"

namespace velmora::guide {

Progress Chapter::update(const std::function<TargetState(const std::string&)>& target, SpentDelays& spent) {
    while (const Step* step = current()) {
        const bool first = _step == 1;
        if (step->condition && !step->condition()) return {first ? Progress::Trigger : Progress::Waiting, _step};
        if (!step->target.empty() && !target(step->target).ready()) {
            _onScreen = false;
            return {first ? Progress::Trigger : Progress::Waiting, _step};
        }
        if (step->delayTicks > 0 && !spent.contains({_number, _step})) {
            if (++_delayed < step->delayTicks) return {Progress::Engaged, _step};
            spent.insert({_number, _step});
            _delayed = 0;
        }
        if (step->target.empty()) {
            if (step->effect) step->effect();
            ++_step;
            continue;
        }
        _onScreen = true;
        return {Progress::Engaged, _step};
    }
    return {Progress::Finished, _number};
}

void Chapter::take() {
    const Step* step = current();
    if (!step || !_onScreen) return;
    _onScreen = false;
    if (step->effect) step->effect();
    ++_step;
}

void Chapter::reset() {
    _step = 1;
    _onScreen = false;
    _delayed = 0;
}

} // namespace velmora::guide
