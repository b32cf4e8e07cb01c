#pragma once

#include "main/Guide/GuideChapter.h"
#include "protocol/GuideSteps.h"

#include <memory>
#include <string>

// Runs the tutorial's chapters one tick at a time, reports the progress and stops waiting for what never comes.

namespace velmora::guide {

/// How long a chapter waits at one step after its first before it gives up.
constexpr int GiveUpTicks = 15 * TicksPerSecond;
/// How long the blocker stands that a chapter puts up when it starts to wait for its trigger.
constexpr int TriggerBlockerTicks = 36;

/// What the driver needs of the game around it.
class Surroundings {
public:
    virtual ~Surroundings() = default;
    /// Sends the progress to the server.
    virtual void report(int step) = 0;
    /// How the control of a step stands; by default, as its name tells.
    virtual TargetState target(const Step& step) { return target(step.target); }
    virtual TargetState target(const std::string& /*name*/) { return {}; }
    /// The battle and loading screens wait as long as they take.
    virtual bool inBattleOrLoading() const = 0;
    virtual bool replyAwaited() const = 0;
    virtual void log(const std::string& line) = 0;
    /// A chapter stopped waiting: whatever its steps held, as a paused battle, goes on.
    virtual void gaveUp() {}
    /// A run has ended or been reset: what a chapter locked on a screen is free again.
    virtual void runEnded() = 0;
};

class Driver {
public:
    explicit Driver(Surroundings& surroundings) : _surroundings(surroundings) {}

    /// Chapters are numbered from 0 to 22; a number without one finishes at once.
    void setChapter(std::unique_ptr<Chapter> chapter);
    Chapter* chapter(int number) const;

    /// The progress as the server last pushed it.
    void setStep(int value) { _step = clampStep(value); }
    int step() const { return _step; }

    /// Enters the chapter of the progress and reports it again. A start while a run is active takes down its step
    /// on screen, which its chapter shows again.
    void start();
    bool running() const { return _running; }
    /// Ends the run and sends each chapter back to its first step.
    void clear();
    /// Sends each chapter back to its first step.
    void resetGuide();
    /// Ends the tutorial for good.
    void skip();
    /// The player took the step on screen. Nothing after a run has ended.
    void take();

    void tick();
    /// The novice map's battle is over, so its chapter may go on.
    void battleEnded() { _battleEnded = true; }
    /// Whether the novice map's battle has ended since the chapter was entered.
    bool gBattleFlag() const { return _battleEnded; }

    /// The chapter of the run, which a push of the progress does not change; null outside a run.
    Chapter* entered() const { return current(); }

    /// The step whose finger is on screen: none while its target is not ready.
    const Step* shownStep() const;

    /// The blocker that stands while a chapter waits outside the battle screens.
    bool waitingBlocker() const { return _waitingBlocker; }
    /// The short blocker of a chapter's trigger, once for each time the chapter is entered.
    bool triggerBlocker() const { return _triggerTicks > 0; }
    /// Whether input is held for a step's pre-delay.
    bool delaying() const;
    /// Whether the current chapter has shown a step or waits after its first.
    bool gIsGuideEnd() const { return _engaged; }

private:
    void changeGuid(int id);
    void end();
    void finished(int number);
    void giveUp(const Chapter& chapter);
    /// The chapter entered last, which a push of the progress does not change.
    Chapter* current() const { return _running ? chapter(_entered) : nullptr; }

    Surroundings& _surroundings;
    std::unique_ptr<Chapter> _chapters[LastChapter + 1];
    int _step = 0;
    int _entered = 0;
    bool _running = false;
    bool _engaged = false;
    bool _battleEnded = false;
    bool _waitingBlocker = false;
    int _waited = 0;
    int _waitedAt = 0;
    bool _triggerShown = false;
    int _triggerTicks = 0;
    SpentDelays _spentDelays;
};

} // namespace velmora::guide
