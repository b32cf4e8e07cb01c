#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A tutorial chapter: a table of steps that the driver walks one tick at a time.

namespace velmora::guide {

/// How a named control of a screen stands for the tutorial. A step points at it only while it is ready.
struct TargetState {
    bool shown = false;
    bool enabled = false;
    /// A touch at its centre, the tutorial's layers aside, would land on its own screen or pop-up.
    bool reachable = false;

    bool ready() const { return shown && enabled && reachable; }
    friend bool operator==(const TargetState&, const TargetState&) = default;
};

/// One row of a chapter. With a target, the step waits for the player to take it; without one, its effect runs as
/// soon as its condition holds.
struct Step {
    std::function<bool()> condition; ///< none: at once
    std::string target;              ///< the name that the screens answer in `guideTarget`
    std::function<void()> effect;    ///< when the step is taken
    /// Logic ticks during which input is held before the step first shows, once per run of the game.
    int delayTicks = 0;
};

/// The pre-delays already spent, by chapter and step. The tables themselves stay as they were read.
using SpentDelays = std::set<std::pair<int, int>>;

/// What a chapter answers each tick.
struct Progress {
    enum Kind { Nothing, Trigger, Engaged, Waiting, Finished };
    Kind kind = Nothing;
    int number = 0; ///< the step waited at, or the chapter finished

    friend bool operator==(const Progress&, const Progress&) = default;
};

class Chapter {
public:
    Chapter(int number, std::vector<Step> steps) : _number(number), _steps(std::move(steps)) {}
    virtual ~Chapter() = default;

    int number() const { return _number; }
    /// Counted from 1; past the last when the chapter is done.
    int step() const { return _step; }
    const Step* current() const { return _step <= int(_steps.size()) ? &_steps[size_t(_step - 1)] : nullptr; }
    /// Whether the current step's finger is on screen.
    bool onScreen() const { return _onScreen; }

    /// One tick. `target` tells how a named control stands.
    Progress update(const std::function<TargetState(const std::string&)>& target, SpentDelays& spent);
    /// Whether input is held for the current step's pre-delay.
    bool delaying() const { return _delayed > 0; }
    /// The player took the step on screen. Does nothing when none is.
    void take();
    /// Back to the first step, with nothing on screen.
    void reset();
    /// The step on screen goes down, and the chapter shows it again when its target is ready.
    void takeDown() { _onScreen = false; }

private:
    int _number;
    std::vector<Step> _steps;
    int _step = 1;
    bool _onScreen = false;
    int _delayed = 0; ///< ticks of the current step's pre-delay so far
};

} // namespace velmora::guide
