#include "main/Guide/GuideChapter.h"

#include <cmath>

namespace velmora::guide {

Chapter::Chapter(int number, std::vector<Step> steps, std::vector<GuideStepRecord> rows)
    : _number(number), _steps(std::move(steps)), _rows(std::move(rows)) {
    for (size_t k = 0; k < _steps.size() && k < _rows.size(); ++k)
        if (_steps[k].delayTicks == 0) _steps[k].delayTicks = int(std::lround(_rows[k].delaytime * TicksPerSecond));
}

Progress Chapter::update(const std::function<TargetState(const Step&)>& target, SpentDelays& spent) {
    while (const Step* step = current()) {
        const bool first = _step == 1;
        // Once on screen, a step stays while its target does: its condition may hold for one tick only.
        if (!_onScreen && step->condition && !step->condition()) {
            if (first && step->quiet) return {Progress::Nothing, _step};
            return {first ? Progress::Trigger : Progress::Waiting, _step};
        }
        if (step->hasTarget() && !target(*step).ready()) {
            _onScreen = false;
            return {first ? Progress::Trigger : Progress::Waiting, _step};
        }
        if (step->delayTicks > 0 && !spent.contains({_number, _step})) {
            if (++_delayed < step->delayTicks) return {Progress::Engaged, _step};
            spent.insert({_number, _step});
            _delayed = 0;
        }
        if (!step->hasTarget() && !row()) {
            if (step->effect) step->effect();
            ++_step;
            continue;
        }
        if (!_onScreen && step->shown) step->shown();
        _onScreen = true;
        return {Progress::Engaged, _step};
    }
    return {Progress::Finished, _finishedAs ? _finishedAs : _number};
}

void Chapter::take() {
    const Step* step = current();
    if (!step || !_onScreen) return;
    _onScreen = false;
    const int at = _step;
    if (step->effect) step->effect();
    // An effect may have sent the chapter elsewhere.
    if (_step == at) ++_step;
}

void Chapter::goTo(int step) {
    _step = step < 1 ? 1 : step;
    _onScreen = false;
    _finishedAs = 0;
    _delayed = 0;
}

void Chapter::reset() {
    goTo(1);
}

} // namespace velmora::guide
