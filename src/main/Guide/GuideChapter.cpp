#include "main/Guide/GuideChapter.h"

#include "engine/base/Guard.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace velmora::guide {
namespace {

/// Half a pixel either way is no move: frames come from float sums.
bool near(engine::Vec2 a, engine::Vec2 b) {
    return std::abs(a.x - b.x) <= 0.5f && std::abs(a.y - b.y) <= 0.5f;
}

} // namespace

Chapter::Chapter(int number, std::vector<Step> steps, std::vector<GuideStepRecord> rows)
    : _number(number), _steps(std::move(steps)), _rows(std::move(rows)) {
    for (size_t k = 0; k < _steps.size() && k < _rows.size(); ++k)
        if (_steps[k].delayTicks == 0) _steps[k].delayTicks = int(std::lround(_rows[k].delaytime * TicksPerSecond));
}

Progress Chapter::updateGuide(const std::function<TargetState(const Step&)>& target, SpentDelays& spent) {
    while (const Step* step = current()) {
        const bool first = _step == 1;
        // Once on screen, a step stays while its target does: its condition may hold for one tick only.
        if (!_onScreen && step->condition && !step->condition()) {
            if (first && (step->quiet || replaying())) return {Progress::Nothing, _step};
            return {first ? Progress::Trigger : Progress::Waiting, _step};
        }
        if (step->hasTarget()) {
            const TargetState state = target(*step);
            if (!state.ready()) {
                _onScreen = false;
                _settling = false;
                _targetAt.reset();
                return {first ? Progress::Trigger : Progress::Waiting, _step};
            }
            // A finger stands where its target stood when it went up. A target that moves since takes it down, and
            // the step waits until the target keeps still for a tick: one that never comes to rest is a wait.
            const bool moved = _targetAt && !near(*_targetAt, state.centre);
            _targetAt = state.centre;
            if (moved && (_onScreen || _settling)) {
                _onScreen = false;
                _settling = true;
                return {first ? Progress::Trigger : Progress::Waiting, _step};
            }
            _settling = false;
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

void Chapter::nextGuide() {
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
    _targetAt.reset();
    _settling = false;
}

void Chapter::goToRow(int id) {
    const auto found = std::ranges::find(_rows, id, &GuideStepRecord::id);
    if (found != _rows.end()) return goTo(int(found - _rows.begin()) + 1);
    engine::reportFailure(fmt::format("chapter {} has no row {}", _number, id));
    finish();
}

void Chapter::reset() {
    goTo(1);
}

} // namespace velmora::guide
