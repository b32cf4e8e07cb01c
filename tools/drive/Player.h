#pragma once

#include "tools/drive/Finger.h"
#include "tools/drive/Script.h"
#include "tools/drive/Target.h"

#include <deque>
#include <map>

namespace velmora::drive {

/// Carries out the steps of a journey on a rig. docs/JOURNEYS.md lists the commands.
class Player {
public:
    /// Screenshots with a relative name go into `shotFolder`.
    Player(Rig& rig, std::filesystem::path shotFolder) : _rig(rig), _finger(rig), _shotFolder(std::move(shotFolder)) {}

    /// Throws, saying what was not met.
    void play(const Step& step);
    /// After the last step: throws when a monkey's walk back stopped short of a start and nothing led on from there.
    void finish();

private:
    void tap(const Step& step);
    void hold(const Step& step);
    void drag(const Step& step);
    void type(const Step& step);
    void key(const Step& step);
    void until(const Step& step);
    void untilNot(const Step& step);
    void wait(const Step& step);
    void expect(const Step& step);
    void expectNot(const Step& step);
    void expectCovered(const Step& step);
    /// Both show, and neither covers any part of the other.
    void expectApart(const Step& step);
    void expectByEdge(const Step& step);
    void expectInside(const Step& step);
    /// Remembers where T's matches stand in the window, for `expect-unmoved` and `expect-moved`.
    void mark(const Step& step);
    bool whereMarked(const Step& step) const;
    void expectUnmoved(const Step& step);
    void expectMoved(const Step& step);
    void expectFilled(const Step& step);
    void expectCovering(const Step& step);
    void expectPlain(const Step& step);
    /// The pop-up that holds T shades the whole window evenly.
    void expectShaded(const Step& step);
    /// No piece of the world map's furniture covers another, of the fixed ones, all or those of the whole map.
    void expectUncluttered(const Step& step);
    void expectPlated(const Step& step);
    void open(const Step& step);
    void server(const Step& step);
    /// A line of the server's settings, with which server and client start again from what a restart keeps.
    void serverSetting(const Step& step);
    /// From here on time is the wall clock's.
    void wallClock(const Step& step);
    void restart(const Step& step);
    void edition(const Step& step);
    void background(const Step& step);
    void resize(const Step& step);
    /// How the payments of the stores and the publisher end from now on.
    void pay(const Step& step);
    /// Steps time until a call to the phone's native side, as the desktop forms record it, holds the text.
    void untilAsked(const Step& step);
    /// Steps time until a line of the log, since the last one matched so, holds the text.
    void untilLogged(const Step& step);
    /// No line of the log since the last one that `until-logged` matched holds the text.
    void expectNotLogged(const Step& step);
    void shot(const Step& step);
    /// Saves a screenshot, and fails on text that overflows or is in the wrong script.
    void shot(const std::filesystem::path& file);
    void dump(const Step& step);
    void monkey(const Step& step);
    void wayBack(const Step& step);
    void followGuide(const Step& step);
    /// Starts from a new lord who has followed the whole tutorial and come back: see PastTutorial.cpp.
    void pastTutorial(const Step& step);
    /// Fails unless a lord who has just followed the tutorial has what the console gives the lord of `past-tutorial`.
    void expectFollowed(const Step& step);
    /// Registers that lord, as the console makes him, and takes him to the main city.
    void makeFollowedLord();

    /// Steps time until the target is visible, uncovered and at rest.
    engine::Vec2 reach(const Target& target);
    void await(const Step& step, bool shown);

    Rig& _rig;
    Finger _finger;
    std::filesystem::path _shotFolder;
    /// The phone's calls not yet matched by `until-asked`.
    std::deque<std::string> _asked;
    /// The count of log lines when `until-logged` last matched.
    size_t _loggedSeen = 0;
    /// Where `mark` found each target's matches, by the target's text.
    std::map<std::string, std::vector<engine::Rect>> _marks;
    /// Where the last monkey stood whose walk back stopped while the server was offline, until a `way-back` reaches a
    /// start.
    std::optional<std::string> _shortOfStart;
};

} // namespace velmora::drive
