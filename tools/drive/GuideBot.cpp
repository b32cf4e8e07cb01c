#include "tools/drive/GuideBot.h"

#include "engine/Engine.h"
#include "main/Guide/GuideLog.h"
#include "main/Utility/Animation.h"
#include "tools/drive/Finger.h"
#include "tools/drive/Rig.h"
#include "tools/drive/WayBack.h"

#include <charconv>
#include <optional>
#include <set>

namespace velmora::drive {
namespace {

using namespace engine;

constexpr int TicksPerSecond = Director::TicksPerSecond;
/// How long nothing of the tutorial may show before the player goes on by himself.
constexpr double IdleSeconds = 5;
/// How long the tutorial's layer may be gone, outside the loading screen, before the tutorial counts as ended: less
/// than the player's own patience, so that he does not set out once it has.
constexpr double EndedSeconds = 3;
/// After a tap, for the screen to answer it.
constexpr double TapPause = 0.5;
/// The effects that ask for a tap where they stand: the pointing finger, its second form, and a dialog's tap hint. The
/// arrow of a tip bubble, of the same family, only points at the target from afar.
constexpr std::string_view FingerEffects[] = {"T_u_xs_xinshoudianji", "T_u_xs_xinshoudianji_0",
                                              "T_u_xs_xinshoudianji2"};
/// The tutorial's layer on the running scene.
constexpr std::string_view OverlayName = "gGuideRoot";
/// After a chapter has begun, for its first step to come in before its shot.
constexpr double ShotPause = 0.4;

/// The chapter whose first step the line reports.
std::optional<int> chapterBegun(std::string_view line) {
    for (size_t at = line.find(guidelog::Chapter); at != std::string_view::npos;
         at = line.find(guidelog::Chapter, at + 1)) {
        const std::string_view rest = line.substr(at + guidelog::Chapter.size());
        if (rest.empty() || rest.front() < '0' || rest.front() > '9') continue;
        int chapter = 0;
        const auto [end, fault] = std::from_chars(rest.data(), rest.data() + rest.size(), chapter);
        if (fault == std::errc() && end != rest.data() &&
            std::string_view(end, rest.end()).starts_with(guidelog::BeginsAtStep))
            return chapter;
    }
    return std::nullopt;
}

Node* overlay() {
    for (const auto& child : director().scene().children())
        if (child->name() == OverlayName) return child.get();
    return nullptr;
}

/// Whether an effect file is one of the fingers, in every edition's form of its name.
bool isFinger(std::string_view file) {
    file = file.substr(file.rfind('/') + 1);
    if (file.ends_with(".csb")) file.remove_suffix(4);
    if (file.starts_with("tw_")) file.remove_prefix(3);
    return std::ranges::find(FingerEffects, file) != std::end(FingerEffects);
}

/// The bars beside or above the field among it, where a screen on a backdrop keeps its close button at the edge.
bool inWindow(Vec2 point) {
    return director().windowArea().contains(point);
}

struct FingerSeen {
    std::vector<Sighting>::const_iterator sighting;
    Vec2 point;
};

/// The front-most finger in the window, and where to tap what it points at: the node that plays it, or, for a finger
/// that the tutorial's layer holds over its target, the finger's own place.
std::optional<FingerSeen> frontFinger(const std::vector<Sighting>& seen, const Node* layer) {
    for (auto sighting = seen.rbegin(); sighting != seen.rend(); ++sighting) {
        const auto* effect = dynamic_cast<const Animation*>(sighting->node);
        if (!effect || !isFinger(effect->fileName())) continue;
        const Node* player = effect->parent();
        // The layer holds its fingers in the nodes of its steps, which have no size of their own.
        const Vec2 point =
            !player || (layer && isWithin(*effect, *layer)) ? effect->worldPosition() : player->worldBounds().center();
        if (inWindow(point)) return FingerSeen{std::prev(sighting.base()), point};
    }
    return std::nullopt;
}

std::optional<Vec2> fingerPoint(const std::vector<Sighting>& seen, const Node* layer) {
    const auto finger = frontFinger(seen, layer);
    return finger ? std::optional(finger->point) : std::nullopt;
}

/// A layer of the tutorial that takes touches, front-most first: a dialog, a tap anywhere, or a blocker.
std::optional<Vec2> layerPoint(const std::vector<Sighting>& seen, const Node* layer) {
    if (!layer) return std::nullopt;
    for (auto sighting = seen.rbegin(); sighting != seen.rend(); ++sighting) {
        const auto* widget = dynamic_cast<const Widget*>(sighting->node);
        if (widget && widget->touchable() && isWithin(*widget, *layer) && !sighting->area.empty())
            return sighting->area.center();
    }
    return std::nullopt;
}

/// A finger or a layer that takes touches: a dialog, a mask or a blocker. What only decorates does not count.
bool tutorialShows(const std::vector<Sighting>& seen, const Node* layer) {
    return layer && std::ranges::any_of(seen, [&](const Sighting& sighting) {
               const auto* widget = dynamic_cast<const Widget*>(sighting.node);
               return widget && widget->touchable() && isWithin(*widget, *layer) && !sighting.area.empty();
           });
}

/// A tap beside a pop-up, which a tap anywhere takes down.
Vec2 corner() {
    constexpr float Inset = 4;
    return director().scene().localBounds().origin + Vec2{Inset, Inset};
}

class GuideBot {
public:
    GuideBot(Rig& rig, const std::optional<Target>& until, const std::function<void(const std::string&)>& shot)
        : _rig(rig), _finger(rig), _until(until), _shot(shot) {}

    /// Returns the game and wall time that the run took.
    GuideRun play(double minutes) {
        _logged = _rig.linesLogged();
        const long start = _rig.ticks();
        const auto startedAt = std::chrono::steady_clock::now();
        // The pauses after taps count too: the bound is of game time, not of the bot's turns.
        _deadline = start + std::lround(minutes * 60 * TicksPerSecond);
        while (_rig.ticks() < _deadline) {
            _rig.tick();
            checkLog();
            const auto took = [&] {
                return GuideRun{.ticks = _rig.ticks() - start,
                                .wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt)};
            };
            // One look at the screen for the turn: nothing changes it between the stop's check and the move.
            const auto seen = survey();
            // Only where the tutorial leads: what the player reaches once it has let go of him is no stop it led to,
            // nor is what his own moves reach while it stands.
            if (_until && _until->shows(seen) && leads()) {
                if (_byHimself)
                    throw Error("{} was reached by his own moves: nothing of the tutorial has shown since he went on "
                                "by himself",
                                _until->text());
                return took();
            }
            if (tutorialShown(seen)) _byHimself = false;
            if (ended()) {
                // Only the stop itself counts as reaching it.
                if (_until) throw Error("the tutorial ended before {} showed", _until->text());
                return took();
            }
            act(seen);
        }
        throw Error("the tutorial has not {} after {} minutes", _until ? "led to " + _until->text() : "ended", minutes);
    }

private:
    /// While the tutorial's layer stands, or stood a moment ago, as between a step and the next.
    bool leads() {
        if (overlay()) _ledAt = _rig.ticks();
        return _ledAt && _rig.ticks() - *_ledAt < EndedSeconds * TicksPerSecond;
    }

    /// A finger, or a layer of the tutorial that takes touches.
    static bool tutorialShown(const std::vector<Sighting>& seen) {
        const Node* layer = overlay();
        return fingerPoint(seen, layer) || tutorialShows(seen, layer);
    }

    /// The walk that he sets out on is one of his turns: it ends where the stop shows, fails on a chapter that gave up,
    /// and ends when the minutes have run out, when the tutorial has told its end, or when the tutorial shows again,
    /// which leads on from there: so what the walk reaches after that is his own move's again.
    bool arrived() {
        checkLog();
        if (_rig.ticks() >= _deadline || _over) return true;
        const auto seen = survey();
        if (_until && _until->shows(seen)) return true;
        if (!tutorialShown(seen)) return false;
        _byHimself = false;
        return true;
    }

    void checkLog() {
        std::vector<int> begun;
        for (const std::string& line : _rig.loggedSince(std::exchange(_logged, _rig.linesLogged()))) {
            if (line.find(guidelog::GaveUpAtStep) != std::string::npos) throw Error("{}", line);
            if (line.find(guidelog::Over) != std::string::npos) _over = true;
            if (const auto chapter = chapterBegun(line)) begun.push_back(*chapter);
        }
        for (const int chapter : begun)
            shoot(chapter);
    }

    /// A shot of a chapter's first step, the first time that the chapter begins.
    void shoot(int chapter) {
        if (!_shot || !_shotsTaken.insert(chapter).second) return;
        _rig.wait(ShotPause);
        _shot(fmt::format("chapter-{:02}.png", chapter));
    }

    bool ended() {
        const bool loading = Target("@UIType_LoadingUI").shows();
        if (overlay()) {
            _ledAt = _rig.ticks();
            _goneTicks = 0;
        } else if (_ledAt && !loading && !isBusy() && (_over || Target("@UIType_WorldMap").shows())) {
            // Between a clear and the next loading screen the layer is gone as well, the city's included: its absence
            // means the end on the world map, where the last chapter leaves the player, and elsewhere once the client
            // has told that the tutorial is over, as after a skip.
            ++_goneTicks;
        } else {
            _goneTicks = 0;
        }
        return _goneTicks >= EndedSeconds * TicksPerSecond;
    }

    void act(const std::vector<Sighting>& seen) {
        // Every battle starts by hand, so each is turned to automatic once.
        if (!Target("@UIType_BattleUI").shows()) _automatic = false;
        const Node* layer = overlay();
        if (const auto point = fingerPoint(seen, layer)) return tap(*point);
        if (tutorialShows(seen, layer)) {
            _idleTicks = 0;
            if (const auto point = layerPoint(seen, layer)) tap(*point);
            return;
        }
        if (++_idleTicks < IdleSeconds * TicksPerSecond) return;
        _idleTicks = 0;
        if (_until && _until->shows(seen))
            throw Error("{} shows where the tutorial does not lead: nothing of it has shown for {} s", _until->text(),
                        IdleSeconds);
        goOn();
    }

    void tap(Vec2 point) {
        _idleTicks = 0;
        _finger.tap(point);
        _rig.wait(TapPause);
    }

    /// A tap of his own, not one that the tutorial asked for.
    void ownTap(Vec2 point) {
        _byHimself = true;
        tap(point);
    }

    /// What any player does to reach the next fight.
    void goOn() {
        // A rise of the lord's level stands over the battle's end until a tap anywhere: its panel covers its caption.
        if (Target("\"点击屏幕继续\"").shows()) {
            const engine::Size window = director().visibleSize();
            return ownTap({window.width / 2, window.height / 2});
        }
        if (Target("@UIType_BattleResUI").shows()) {
            for (const char* home : {"_homeButton", "_homeButton1", "Button_3"})
                if (const auto button = Target(home).touchPoint()) return ownTap(*button);
            return ownTap(corner());
        }
        // A battle of formations plays by itself, and leaving it would lose it.
        if (Target("@UIType_BattleUI_PVP").shows() || Target("@UIType_BattleUI_PVE_PVP").shows()) return;
        if (Target("@UIType_BattleUI").shows()) {
            const auto button = Target("_autoButton").touchPoint();
            if (!button) return ownTap(corner());
            if (!std::exchange(_automatic, true)) ownTap(*button);
            return;
        }
        if (const auto march = Target("_marchButton").touchPoint()) return ownTap(*march);
        // From the city the next fight lies in the campaign.
        if (atStart() && Target("@UIType_MaincityUI").shows())
            if (const auto campaign = Target("_enterBattleButton").touchPoint()) return ownTap(*campaign);
        if (Target("@UIType_CustomFormation").shows()) {
            if (const auto team = Target("_zhenxingButton1").touchPoint()) return ownTap(*team);
        }
        // Not while the game keeps him waiting, nor on the world map, where the novice map's chapters lead.
        // The walk ends where the stop shows, which it may pass on its way.
        if (!isBusy() && !atStart() && !Target("@UIType_WorldMap").shows()) {
            _byHimself = true;
            findWayBack(_rig, [this] { return arrived(); });
        }
    }

    Rig& _rig;
    Finger _finger;
    const std::optional<Target>& _until;
    const std::function<void(const std::string&)>& _shot;
    std::set<int> _shotsTaken;
    size_t _logged = 0;
    std::optional<long> _ledAt; ///< the last tick at which the tutorial's layer stood
    long _goneTicks = 0;
    bool _over = false; ///< the client told that the tutorial is over
    long _idleTicks = 0;
    long _deadline = 0;
    bool _automatic = false;
    /// His own moves have led on, and nothing of the tutorial has shown since: what shows now, the tutorial did not
    /// lead to.
    bool _byHimself = false;
};

} // namespace

GuideRun followGuide(Rig& rig, const std::optional<Target>& until, double minutes,
                     const std::function<void(const std::string& file)>& shot) {
    return GuideBot(rig, until, shot).play(minutes);
}

bool tutorialRuns() {
    return overlay() != nullptr;
}

std::optional<Vec2> fingerTarget() {
    return fingerPoint(survey(), overlay());
}

std::optional<Vec2> reachableFingerTarget() {
    const auto seen = survey();
    const auto finger = frontFinger(seen, overlay());
    if (!finger) return std::nullopt;
    // What takes a touch there is drawn before the finger, as its target is, or belongs to the tutorial's layer, as a
    // short blocker does; unless a screen has opened over both.
    const auto hits = input().widgetsAt(finger->point);
    const Node* layer = overlay();
    if (hits.empty() || (layer && isWithin(*hits.back(), *layer))) return finger->point;
    const auto taker = std::ranges::find(seen, static_cast<Node*>(hits.back()), &Sighting::node);
    return taker != seen.end() && taker > finger->sighting ? std::nullopt : std::optional(finger->point);
}

std::string GuideRun::text() const {
    const double seconds = double(ticks) / TicksPerSecond;
    return fmt::format("{} ticks ({:.0f} min {:04.1f} s) of game time, {:.1f} s of wall time", ticks,
                       std::floor(seconds / 60), std::fmod(seconds, 60), wall.count());
}

} // namespace velmora::drive
