#include "main/Guide/GuideChapter.h"

namespace velmora::guide {

Progress Chapter::update(const std::function<TargetState(const std::string&)>& target) {
    while (const Step* step = current()) {
        const bool first = _step == 1;
        if (step->condition && !step->condition()) return {first ? Progress::Trigger : Progress::Waiting, _step};
        if (step->target.empty()) {
            if (step->effect) step->effect();
            ++_step;
            continue;
        }
        _onScreen = target(step->target).ready();
        return _onScreen ? Progress{Progress::Engaged, _step}
                         : Progress{first ? Progress::Trigger : Progress::Waiting, _step};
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
}

} // namespace velmora::guide
