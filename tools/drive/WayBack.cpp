#include "tools/drive/WayBack.h"

#include "app/config/BuildSettings.h"
#include "engine/Engine.h"
#include "main/GameEvent/EventBus.h"
#include "main/GameEvent/NetEvents.h"
#include "main/UI/Framework/Popup.h"
#include "main/UI/Framework/UISystem.h"
#include "main/UI/Framework/WaitingIndicator.h"
#include "platform/Host.h"
#include "tools/drive/EditionText.h"
#include "tools/drive/Finger.h"
#include "tools/drive/GuideBot.h"
#include "tools/drive/Rig.h"
#include "tools/drive/Survey.h"

#include <set>

namespace velmora::drive {
namespace {

using namespace engine;

/// Enough to leave the deepest chain of screens and dialogs, with room for the controls that lead nowhere.
constexpr int MostMoves = 100;
/// While the tutorial runs, its chapters lead, as far as the whole tutorial takes.
constexpr int MostTutorialMoves = 3000;
/// A move has taken effect when its transitions have played.
constexpr double SettleSeconds = 1;
/// How long a reply, the loading screen or a launch may keep the player waiting; beyond it the player is stuck.
constexpr double BusyPatience = 60;
/// How long a screen where no control leads anywhere may take to move on by itself, as a battle does.
constexpr double SelfPatience = 240;
/// How often one move may be played again from one situation, so that no circle of situations goes on for ever.
constexpr int MostRetries = 3;
/// How often one move may turn the page in one situation: a story is shorter, a clock that ticks on is not.
constexpr int MostPageTurns = 30;
/// A tap beside a pop-up lands this far inside a corner of the window.
constexpr float CornerInset = 4;

constexpr UIType AllTypes[] = {
#define SCREEN(type, number, Class, roles) type,
#include "main/UI/Navigation/ScreenList.h"
#undef SCREEN
};

/// Names and titles of the controls that close a screen or a dialog, or leave it.
constexpr std::string_view LeavingNames[] = {"close", "back",     "return",  "cancel",
                                             "home",  "huicheng", "confirm", "quit"};
constexpr std::string_view LeavingTitles[] = {"关闭", "返回", "取消", "确定", "确认", "回城", "离开", "知道了", "退出"};

bool isShown(UIType type) {
    const UIBase* screen = uiSystem().find(type);
    if (!screen || !screen->isOpen() || !screen->inScene()) return false;
    for (const Node* node = screen; node; node = node->parent())
        if (!node->visible()) return false;
    return true;
}

std::vector<UIType> shownScreens() {
    std::vector<UIType> shown;
    std::ranges::copy_if(AllTypes, std::back_inserter(shown), isShown);
    return shown;
}

std::string screensText(const std::vector<UIType>& types) {
    std::vector<std::string_view> names;
    std::ranges::transform(types, std::back_inserter(names), screenName);
    return names.empty() ? std::string("no screen") : fmt::format("{}", fmt::join(names, ", "));
}

/// Whether a touch at the point is taken by something outside the given screens.
bool takenOutside(Vec2 point, const std::vector<UIType>& screens) {
    const auto hits = input().widgetsAt(point);
    if (hits.empty() || !hits.back()->swallowsTouches()) return false;
    return std::ranges::none_of(screens, [&](UIType type) { return isWithin(*hits.back(), *uiSystem().find(type)); });
}

bool uncovered(const std::vector<UIType>& screens) {
    const Rect window = director().scene().localBounds();
    constexpr int Steps = 4;
    for (int column = 0; column <= Steps; ++column)
        for (int row = 0; row <= Steps; ++row) {
            const Vec2 inside = {float(column) / Steps, float(row) / Steps};
            const Vec2 point = window.origin + Vec2{CornerInset, CornerInset} +
                               Vec2{(window.size.width - 2 * CornerInset) * inside.x,
                                    (window.size.height - 2 * CornerInset) * inside.y};
            if (takenOutside(point, screens)) return false;
        }
    return true;
}

bool busy() {
    return waitingIndicator().blocking() || isShown(UIType_LoadingUI) || shownScreens().empty();
}

std::string lowered(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string titleOf(Node& control) {
    std::string title;
    control.forEach([&](Node& node) {
        if (const auto* text = dynamic_cast<const Text*>(&node); text && title.empty() && node.visible())
            title = text->string();
    });
    return title;
}

/// The leaving titles as the running edition shows them.
const std::vector<std::string>& leavingTitles() {
    static std::map<bool, std::vector<std::string>> byScript;
    auto& titles = byScript[isTwEdition()];
    if (titles.empty()) std::ranges::transform(LeavingTitles, std::back_inserter(titles), inEdition);
    return titles;
}

bool leaves(Node& control) {
    const std::string name = lowered(control.name());
    std::string title = titleOf(control);
    std::erase(title, ' '); // "返 回"
    return std::ranges::any_of(LeavingNames, [&](auto word) { return name.find(word) != name.npos; }) ||
           std::ranges::find(leavingTitles(), title) != leavingTitles().end();
}

struct Move {
    std::string name;
    std::function<void(Finger&)> play;
    /// Whether it taps where the tutorial's finger points.
    bool followsFinger = false;
};

/// The controls and fields that a touch on their middle would reach, front-most first.
std::vector<Sighting> reachableSightings() {
    auto all = survey();
    std::erase_if(all, [](const Sighting& seen) {
        const auto* widget = dynamic_cast<const Widget*>(seen.node);
        return !widget || !widget->touchable() || !widget->enabled() ||
               std::ranges::count(input().widgetsAt(seen.area.center()), seen.node) == 0;
    });
    std::ranges::reverse(all);
    return all;
}

/// Those of them that do something when tapped.
std::vector<Sighting> reachableControls() {
    auto controls = reachableSightings();
    std::erase_if(controls, [](const Sighting& seen) { return dynamic_cast<const TextField*>(seen.node); });
    return controls;
}

Move tapOn(const Sighting& control) {
    const Vec2 point = control.area.center();
    // Without its digits, which the move itself may change, as a purchase does to an offer of the next VIP level.
    std::string title = titleOf(*control.node);
    std::erase_if(title, [](char letter) { return letter >= '0' && letter <= '9'; });
    const std::string label = control.node->name().empty() ? "a control" : control.node->name();
    return {fmt::format("tap {}{} at {:.0f},{:.0f}", label, title.empty() ? "" : fmt::format(" \"{}\"", title), point.x,
                        point.y),
            [point](Finger& finger) { finger.tap(point); }};
}

/// In the order a player would try them: the tutorial's finger, what says it leaves, a tap beside, Back, and then
/// whatever can be touched.
std::vector<Move> movesHere() {
    const auto controls = reachableControls();
    std::vector<Move> moves;
    // The tutorial's finger comes before all else, as it does for a player: its mask lets nothing else through.
    if (const auto finger = reachableFingerTarget())
        moves.push_back({fmt::format("tap the finger's target at {:.0f},{:.0f}", finger->x, finger->y),
                         [point = *finger](Finger& finger) { finger.tap(point); }, true});
    for (const Sighting& control : controls)
        if (leaves(*control.node)) moves.push_back(tapOn(control));
    const Rect window = director().scene().localBounds();
    for (const Vec2 corner : {Vec2{CornerInset, CornerInset}, Vec2{CornerInset, window.size.height - CornerInset}})
        moves.push_back({fmt::format("tap beside at {:.0f},{:.0f}", corner.x, corner.y),
                         [corner](Finger& finger) { finger.tap(corner); }});
    // On a phone Back leaves the game, which is no way back into it.
    if (platform::isWindows()) moves.push_back({"key Back", [](Finger& finger) { finger.press(Key::Back); }});
    for (const Sighting& control : controls)
        if (!leaves(*control.node)) moves.push_back(tapOn(control));
    return moves;
}

/// What the player faces: the screens on display, and the controls and fields within reach with what the fields hold;
/// no other texts, which may tick on.
std::string situation() {
    std::vector<std::string> reachable;
    for (const Sighting& seen : reachableSightings()) {
        const auto* field = dynamic_cast<const TextField*>(seen.node);
        reachable.push_back(field ? fmt::format("{}={}", field->name(), field->string()) : seen.node->name());
    }
    std::ranges::sort(reachable);
    // Each step of the tutorial points somewhere else.
    const auto finger = fingerTarget();
    return fmt::format("{} | {}{}", screensText(shownScreens()), fmt::join(reachable, " "),
                       finger ? fmt::format(" | finger at {:.0f},{:.0f}", finger->x, finger->y) : "");
}

/// The texts that nothing covers, without their digits, which clocks and countdowns change on their own.
std::string shownTexts() {
    std::string texts;
    const auto all = survey();
    for (const Sighting& seen : all)
        if (!seen.text().empty() && !isCovered(seen, all)) texts += fmt::format("{}\n", seen.text());
    std::erase_if(texts, [](char letter) { return letter >= '0' && letter <= '9'; });
    return texts;
}

/// Tells the pop-ups apart by their lives rather than their looks: a move that closes one over its twin, or puts a new
/// one in the place of an identical one, has turned the page.
class PopupLives {
public:
    /// The pop-ups that stand now, each by the number of its life.
    std::vector<int> standing() {
        std::erase_if(_known, [](const auto& known) { return !known.first; });
        std::vector<int> lives;
        for (const auto& child : director().scene().children()) {
            if (!dynamic_cast<const Popup*>(child.get())) continue;
            const auto known =
                std::ranges::find(_known, child.get(), [](const auto& seen) { return seen.first.get(); });
            lives.push_back(known != _known.end() ? known->second : _known.emplace_back(*child, ++_born).second);
        }
        return lives;
    }

private:
    std::vector<std::pair<Handle<Node>, int>> _known;
    int _born = 0;
};

/// A walk through the situations, which remembers where each move has led. A move is tried again only while the
/// situation it leads to has moves left, so a dialog that was cancelled once is confirmed the next time.
class WayBack {
public:
    WayBack(Rig& rig, const std::function<bool()>& arrived) : _rig(rig), _finger(rig), _arrived(arrived) {}

    WayBackEnd find() {
        settle();
        for (int moves = 0, tutorialMoves = 0; !atStart() && !arrived();) {
            hearLosses();
            const std::string here = situation();
            const auto move = nextMove(here);
            // A control may answer only a while after it shows, as the result screen's way home does: before the
            // walk gives up on a situation, it plays its moves once more.
            if (!move && _replayed.insert(here).second) {
                _led.erase(here);
                _turnsPages.erase(here);
                continue;
            }
            if (!move && !changesByItself(here)) fail(leadsSomewhere(here) ? "no way back" : "no way out");
            // Waiting counts as a move, so that two situations that give way to each other do not go on for ever.
            if (tutorialRuns() ? ++tutorialMoves > MostTutorialMoves : ++moves > MostMoves)
                fail(fmt::format("no start within {} moves and {} in the tutorial", MostMoves, MostTutorialMoves));
            if (!move) continue;
            _steps.push_back(move->name);
            const auto livesBefore = _lives.standing();
            const std::string pageBefore = page(livesBefore);
            const int lostBefore = _losses;
            const size_t logMark = _rig.linesLogged();
            move->play(_finger);
            settle();
            if (foundedLord(logMark)) fail(fmt::format("no way back but founding a lord by \"{}\"", move->name));
            // A move that only turns the page, as in a story, may be played again; one that brings back a page seen
            // here before, as tabs do, leads nowhere new.
            _pages[here].insert(pageBefore);
            const auto livesAfter = _lives.standing();
            const std::string there = situation();
            // The client tried to reach the server, which is offline, and told the player that the network is lost: the
            // second time that this brings back the same situation, only the server can lead on.
            if (_losses > lostBefore && !_rig.serverOnline() && !_lostAt.insert(there).second) {
                fmt::print("way back: the server is offline, and \"{}\" brings back {} at each try to reach it; it "
                           "stops there after {}\n",
                           move->name, screensText(shownScreens()), fmt::join(_steps, ", "));
                return WayBackEnd::ServerOffline;
            }
            if (there == here && _pages[here].insert(page(livesAfter)).second) {
                _turnsPages[here].insert(move->name);
                // A move that closes a pop-up leads on however many stand beneath: a stack is no story that runs on.
                if (std::ranges::any_of(
                        livesBefore, [&](int life) { return std::ranges::find(livesAfter, life) == livesAfter.end(); }))
                    _pageTurns.erase({here, move->name});
            } else {
                _led[here][move->name] = there;
                _turnsPages[here].erase(move->name);
            }
        }
        return WayBackEnd::Start;
    }

private:
    bool hasMovesLeft(const std::string& situation) const {
        const auto led = _led.find(situation);
        return led == _led.end() || led->second.size() < _moveCount.at(situation);
    }

    bool leadsSomewhere(const std::string& situation) const {
        const auto led = _led.find(situation);
        return led != _led.end() &&
               std::ranges::any_of(led->second, [&](const auto& edge) { return edge.second != situation; });
    }

    /// The first move that is untried; else one that turns the page here; else one that leads on to a situation with
    /// moves left.
    std::optional<Move> nextMove(const std::string& here) {
        auto moves = movesHere();
        _moveCount[here] = moves.size();
        const auto& led = _led[here];
        const auto& turners = _turnsPages[here];
        const auto untried = [&](const Move& move) { return !led.contains(move.name) && !turners.contains(move.name); };
        const auto turns = [&](const Move& move) {
            return turners.contains(move.name) && ++_pageTurns[{here, move.name}] <= MostPageTurns;
        };
        const auto leadsOn = [&](const Move& move) {
            const auto edge = led.find(move.name);
            if (edge == led.end()) return false;
            const std::string& there = edge->second;
            return there != here && hasMovesLeft(there) && ++_retries[{here, move.name}] <= MostRetries;
        };
        // The finger is followed again and again, as long as it leads anywhere: its steps come round again in a
        // battle, and a chapter may point at the same control twice.
        const auto followsFinger = [&](const Move& move) {
            const auto edge = led.find(move.name);
            return move.followsFinger && (edge == led.end() || edge->second != here) &&
                   ++_fingerTaps[{here, move.name}] <= MostPageTurns;
        };
        using Choice = std::function<bool(const Move&)>;
        for (const Choice& wanted : {Choice(followsFinger), Choice(untried), Choice(turns), Choice(leadsOn)})
            if (const auto found = std::ranges::find_if(moves, wanted); found != moves.end()) return std::move(*found);
        return std::nullopt;
    }

    /// A quit is seen in the frame that raises it, whether the move raised it or what followed while it settled.
    void step() {
        leaveIfQuitting();
        _rig.tick();
        leaveIfQuitting();
    }

    /// Leaving the game and starting it again is no way back into it: the login screen it leads to is a start only
    /// where the server or the network has ended the session already.
    void leaveIfQuitting() {
        if (!director().quitting()) return;
        if (!_rig.serverEndedSession()) fail("no way back but leaving the game");
        relaunchAfterLeaving(_rig, "way back", _steps.empty() ? "waiting" : _steps.back());
    }

    void settle() {
        for (int tick = 0; tick < SettleSeconds * Director::TicksPerSecond; ++tick)
            step();
        for (int tick = 0; busy(); ++tick, step())
            if (tick > BusyPatience * Director::TicksPerSecond)
                fail(fmt::format("still waiting after {:.0f} s", BusyPatience));
    }

    bool changesByItself(const std::string& here) {
        for (int tick = 0; tick < SelfPatience * Director::TicksPerSecond; ++tick, step())
            if (situation() != here || arrived()) {
                // A reply awaited for a while, as the heartbeat's, shows the waiting indicator and then gives the
                // same situation back: only what stays changed once the wait is over is a move on.
                settle();
                if (situation() != here || arrived()) return true;
            }
        return false;
    }

    [[noreturn]] void fail(std::string_view what) {
        throw Error("{} from {}; tried {}", what, screensText(shownScreens()),
                    _steps.empty() ? std::string("nothing") : fmt::format("{}", fmt::join(_steps, ", ")));
    }

    bool arrived() const { return _arrived && _arrived(); }

    /// Whether the server made a lord since the mark: a way back that takes the account typed, mistyped perhaps, for
    /// a new one and plays on as him has left the player's own lord behind.
    bool foundedLord(size_t mark) const {
        return std::ranges::any_of(_rig.loggedSince(mark),
                                   [](const std::string& line) { return line.find(" registered as ") != line.npos; });
    }

    /// What a page shows: its texts, and which pop-ups stand.
    static std::string page(const std::vector<int>& lives) {
        return fmt::format("{}| {}", shownTexts(), fmt::join(lives, " "));
    }

    /// Counts the client's losses of the network; again after a relaunch, which starts its events afresh.
    void hearLosses() {
        if (!_hearing.registration.expired()) return;
        _listening.reset();
        _hearing = AddEvent(GameEvent_NetLost, _listening, [this] { ++_losses; });
    }

    Rig& _rig;
    Finger _finger;
    const std::function<bool()>& _arrived;
    /// For each situation, where each of its moves has led.
    std::map<std::string, std::map<std::string, std::string>> _led;
    /// For each situation, the moves that changed only its texts, and the texts that it has shown.
    std::map<std::string, std::set<std::string>> _turnsPages, _pages;
    /// The situations whose moves have been played once more.
    std::set<std::string> _replayed;
    std::map<std::string, size_t> _moveCount;
    std::map<std::pair<std::string, std::string>, int> _retries, _pageTurns, _fingerTaps;
    std::vector<std::string> _steps;
    PopupLives _lives;
    engine::Scope _listening;
    EventHandle _hearing;
    int _losses = 0;
    /// Where a move that lost the network has led while the server was offline.
    std::set<std::string> _lostAt;
};

} // namespace

bool isBusy() {
    return busy();
}

bool atStart() {
    const auto shown = shownScreens();
    const auto hub = uiSystem().managerType();
    const bool inCity = hub == UIType_MaincityUI.number && isShown(UIType_MaincityUI);
    const bool atLogin = isShown(UIType_LoginUI);
    const auto isStartScreen = [](UIType type) {
        return type == UIType_MaincityUI || type == UIType_BottomList || type == UIType_LoginUI;
    };
    return (inCity || atLogin) && !busy() && std::ranges::all_of(shown, isStartScreen) && uncovered(shown);
}

void relaunchAfterLeaving(Rig& rig, std::string_view who, std::string_view move) {
    const std::string from = screensText(shownScreens());
    if (rig.serverEndedSession())
        fmt::print("{}: the session has ended, and \"{}\" leaves the game from {}, which starts again\n", who, move,
                   from);
    else
        fmt::print("{}: \"{}\" leaves the game from {} while the session goes on, and the player starts it again\n",
                   who, move, from);
    rig.restart();
}

WayBackEnd findWayBack(Rig& rig, const std::function<bool()>& arrived) {
    return WayBack(rig, arrived).find();
}

} // namespace velmora::drive
