#pragma once

#include "tools/drive/Target.h"

#include <chrono>
#include <functional>
#include <string>

namespace velmora::drive {

class Rig;

/// What a run of the tutorial took.
struct GuideRun {
    long ticks = 0; ///< of game time, at the director's 30 a second
    std::chrono::duration<double> wall{};

    /// "5431 ticks (3 min 01.0 s) of game time, 8.3 s of wall time"
    std::string text() const;
};

/// Plays the tutorial by what it shows: taps what a pointing finger plays on, taps a tutorial layer that waits for a
/// tap, and, when nothing of the tutorial has shown for a while, does what any player does to reach the next fight. It
/// knows no chapter or step. Returns once the tutorial has led to `until`, or, without it, once the tutorial has ended,
/// with the time it took. Throws when `until` shows after a move of its own with nothing of the tutorial shown since,
/// or where the tutorial no longer leads, when the tutorial ends before `until` shows, on a chapter that gave up, on
/// what reaches the guard, and when so many minutes of game time have passed, within its walks too. As each chapter
/// begins, as the client logs it, `shot` takes a screenshot of its first step, once for each chapter, as
/// "chapter-07.png".
GuideRun followGuide(Rig& rig, const std::optional<Target>& until, double minutes,
                     const std::function<void(const std::string& file)>& shot = {});

/// Whether the tutorial's layer stands on the running scene, as it does while a chapter runs.
bool tutorialRuns();

/// Where a player taps while the tutorial's pointing finger stands in the window: on what it points at.
std::optional<engine::Vec2> fingerTarget();
/// The same, unless a tap there would reach something drawn over the finger, as a screen opened over the tutorial's
/// step is: the player sees no finger then, and taps what he sees.
std::optional<engine::Vec2> reachableFingerTarget();

} // namespace velmora::drive
