#pragma once

#include "engine/scene/Handle.h"
#include "engine/widgets/Widget.h"
#include "main/Config/rows/GuideRows.h"
#include "main/UI/Navigation/UIType.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A tutorial chapter: a table of steps that the driver walks one tick at a time.

namespace velmora::guide {

/// The tutorial counts the logic ticks of the game.
constexpr int TicksPerSecond = 30;

/// How a named control of a screen stands for the tutorial. A step points at it only while it is ready.
struct TargetState {
    bool shown = false;
    bool enabled = false;
    /// A touch at its centre, the tutorial's layers aside, would land on its own screen or pop-up.
    bool reachable = false;
    /// The centre of its frame in the window, where a finger over it stands.
    engine::Vec2 centre;
    /// Its screen is in front and has no control of that name: nothing the player does there brings it.
    bool absent = false;
    /// What a touch at its centre lands on instead is a pop-up, as the award of a late credit, or another screen of the
    /// game's, as the settlement of a war's fight: only his answer or his close takes it away.
    bool underScreen = false;

    bool ready() const { return shown && enabled && reachable; }
    friend bool operator==(const TargetState&, const TargetState&) = default;
};

/// One step of a chapter. Step k shows row k of the chapter's table. With a row or a target, the step waits for the
/// player to take it (as the row's type says: a tap on the target, a tap anywhere, the end of an animation); without
/// either, its effect runs as soon as its condition holds.
struct Step {
    std::function<bool()> condition; ///< none: at once
    std::string target;              ///< the name that the screen answers in `guideTarget`
    std::function<void()> effect;    ///< when the step is taken
    /// Logic ticks during which input is held before the step first shows, once per run of the game. A chapter made
    /// with its rows takes it from the row's `delaytime` when none is given.
    int delayTicks = 0;
    /// The screen whose instance answers for `target`.
    std::optional<UIType> screen;
    /// Finds the control instead, where no screen answers for it (the novice map, a pop-up) or where its name depends
    /// on the state (the result screen's panels).
    std::function<engine::Handle<engine::Widget>()> find;
    /// Runs each time the step goes on screen, before its row is shown.
    std::function<void()> shown;
    /// A first step whose condition fails reports nothing, as while a step is on screen: no blocker comes up.
    bool quiet = false;

    bool hasTarget() const { return !target.empty() || bool(find); }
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
    Chapter(int number, std::vector<Step> steps, std::vector<GuideStepRecord> rows = {});
    virtual ~Chapter() = default;

    int number() const { return _number; }
    /// Counted from 1; past the last when the chapter is done.
    int step() const { return _step; }
    const Step* current() const { return _step <= int(_steps.size()) ? &_steps[size_t(_step - 1)] : nullptr; }
    /// The row of the current step, when the chapter has one for it.
    const GuideStepRecord* row() const { return _step <= int(_rows.size()) ? &_rows[size_t(_step - 1)] : nullptr; }
    int stepCount() const { return int(_steps.size()); }
    /// Whether the current step's finger is on screen.
    bool onScreen() const { return _onScreen; }

    /// One tick. `target` tells how the control of a step stands.
    Progress updateGuide(const std::function<TargetState(const Step&)>& target, SpentDelays& spent);
    /// Whether input is held for the current step's pre-delay.
    bool delaying() const { return _delayed > 0; }
    /// The player took the step on screen. Does nothing when none is.
    void nextGuide();
    /// Back to the first step, with nothing on screen. A chapter also clears its own flags.
    virtual void reset();
    /// The chapter runs again after a lost battle: its first step waits quietly, as a `quiet` one does.
    virtual bool replaying() const { return false; }
    /// Moves on to a step, from 1, without taking the current one; past the last finishes the chapter.
    void goTo(int step);
    /// Moves on to the step that shows the row of that id. A chapter without the row reports it and finishes.
    void goToRow(int id);
    /// Ends the chapter early, as when a precondition fails: the next tick reports it finished.
    void finish() { goTo(stepCount() + 1); }
    /// Ends the chapter early as if another one had finished, so that the driver goes on after that one.
    void finishAs(int number) {
        finish();
        _finishedAs = number;
    }
    /// The step on screen goes down, and the chapter shows it again when its target is ready.
    void takeDown() {
        _onScreen = false;
        _settling = false;
    }

private:
    int _number;
    std::vector<Step> _steps;
    std::vector<GuideStepRecord> _rows;
    int _step = 1;
    bool _onScreen = false;
    int _delayed = 0;    ///< ticks of the current step's pre-delay so far
    int _finishedAs = 0; ///< the number it ends with, when not its own
    /// Where the current step's target stood at the last tick, and whether the step waits for it to keep still.
    std::optional<engine::Vec2> _targetAt;
    bool _settling = false;
};

} // namespace velmora::guide
