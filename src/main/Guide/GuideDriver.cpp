#include "main/Guide/GuideDriver.h"

#include "main/Guide/GuideLog.h"

#include <fmt/format.h>

#include <utility>

namespace velmora::guide {
namespace {

/// A player who leaves among the novice map's battles, `FirstNoviceBattle` to `LastNoviceBattle`, resumes before them.
constexpr bool isNoviceChapter(int number) {
    return number >= NoviceMapChapter && number <= LastNoviceBattle;
}

} // namespace

void Driver::setChapter(std::unique_ptr<Chapter> chapter) {
    const int number = chapter->number();
    if (number >= 0 && number <= LastChapter) _chapters[number] = std::move(chapter);
}

Chapter* Driver::chapter(int number) const {
    return number >= 0 && number <= LastChapter ? _chapters[number].get() : nullptr;
}

void Driver::start() {
    if (_running)
        if (Chapter* chapter = current()) chapter->takeDown();
    _running = true;
    changeGuid(_step);
}

void Driver::changeGuid(int id) {
    const bool wasOver = tutorialOver(_step);
    _step = clampStep(id);
    _entered = _step;
    _engaged = false;
    _battleEnded = false;
    _waitingBlocker = false;
    _waited = 0;
    _waitedAt = 0;
    _triggerShown = false;
    _triggerTicks = 0;
    _surroundings.report(_step >= FirstNoviceBattle && _step <= LastNoviceBattle ? LastChapter : _step);
    if (!tutorialOver(_step)) return;
    // Wherever it ends: the last chapter leaves the player on the world map, a skip where he stands.
    if (!wasOver) _surroundings.log(std::string(guidelog::Over));
    end();
}

void Driver::end() {
    if (Chapter* chapter = current()) chapter->takeDown();
    const bool wasRunning = std::exchange(_running, false);
    _engaged = false;
    _waitingBlocker = false;
    _triggerTicks = 0;
    if (wasRunning) _surroundings.runEnded();
}

void Driver::clear() {
    // Also when no run was active: a lock left by an earlier one goes as well.
    if (!_running) _surroundings.runEnded();
    end();
    resetGuide();
}

void Driver::resetGuide() {
    for (auto& chapter : _chapters)
        if (chapter) chapter->reset();
}

void Driver::skip() {
    if (!tutorialOver(_step)) changeGuid(FinishedStep);
}

bool Driver::delaying() const {
    const Chapter* chapter = current();
    return chapter && chapter->delaying();
}

const Step* Driver::shownStep() const {
    const Chapter* chapter = current();
    return chapter && chapter->onScreen() ? chapter->current() : nullptr;
}

void Driver::take() {
    if (Chapter* chapter = current()) chapter->nextGuide();
}

void Driver::tick() {
    if (!_running) return;
    Chapter* chapter = current();
    if (!chapter) return finished(_entered);

    bool absent = false, underScreen = false;
    const Progress progress = chapter->updateGuide(
        [&](const Step& step) {
            const TargetState state = _surroundings.target(step);
            absent = state.absent;
            underScreen = state.underScreen;
            return state;
        },
        _spentDelays);
    _waitingBlocker = false;
    if (_triggerTicks > 0) --_triggerTicks;
    if (progress.kind == Progress::Trigger && !std::exchange(_triggerShown, true)) _triggerTicks = TriggerBlockerTicks;
    if (progress.kind == Progress::Finished) {
        // The novice map's chapters go on only once their battle is over.
        if (isNoviceChapter(progress.number) && !_battleEnded) return;
        return finished(progress.number);
    }

    if (progress.kind == Progress::Waiting || progress.kind == Progress::Engaged) _engaged = true;
    // A pop-up over the step's control, as an award that a late credit brings, is the player's to answer, and a screen
    // over it, as the settlement that a war's fight brings, his to close: a blocker over it would leave him nothing to
    // tap.
    if (progress.kind == Progress::Waiting) _waitingBlocker = !_surroundings.inBattleOrLoading() && !underScreen;

    // Only a step after the first is bounded, and only while nothing of it shows: a chapter may wait for its trigger,
    // and a finger for its tap, as long as the player likes, and so for him to answer or close what covers it. A
    // battle takes as long as it takes, except for a control that its screen does not have at all, as a troop line
    // that the lord's team lacks: a battle the step paused would stand for ever.
    const bool counts = progress.kind == Progress::Waiting && !_surroundings.replyAwaited() && !underScreen &&
                        (!_surroundings.inBattleOrLoading() || absent);
    if (progress.number != _waitedAt) {
        _waitedAt = progress.number;
        _waited = 0;
    }
    if (counts && ++_waited >= GiveUpTicks) giveUp(*chapter);
}

void Driver::giveUp(const Chapter& chapter) {
    const Step* step = chapter.current();
    _surroundings.log(fmt::format("{}{}{} {}, waiting for '{}'", guidelog::Chapter, chapter.number(),
                                  guidelog::GaveUpAtStep, chapter.step(), step ? step->target : std::string()));
    _surroundings.gaveUp();
    // The novice map's chapters resume at the last one, which needs no novice map.
    if (isNoviceChapter(chapter.number())) return changeGuid(LastChapter);
    finished(chapter.number());
}

void Driver::finished(int number) {
    // A push after an early report may have moved the progress on already, and the novice map's chapters hear their
    // report of the last one come back.
    if (_step == number + 1 || (isNoviceChapter(number) && number < _step)) _step = number;
    changeGuid(_step + 1);
}

} // namespace velmora::guide
