#include "tools/drive/Monkey.h"

#include "engine/Engine.h"
#include "tools/drive/Finger.h"
#include "tools/drive/Rig.h"
#include "tools/drive/Survey.h"
#include "tools/drive/Target.h"
#include "tools/drive/WayBack.h"

namespace velmora::drive {
namespace {

using namespace engine;

/// How often, in game time, the player must find the way back from wherever the monkey has got to.
constexpr double WayBackEvery = 120;

/// By the names that the engine knows them by; Back the likeliest.
constexpr std::string_view Keys[] = {"Back", "Back", "Back", "Enter", "Backspace", "Left", "F1", "F2"};
constexpr std::string_view Texts[] = {"", "demo", "demo", "monkey01", "-1", "99999999999", "赵子龙", "%s%d{}@'\"<&"};

class Monkey {
public:
    Monkey(Rig& rig, uint64_t seed) : _rig(rig), _finger(rig), _dice(seed) {}

    /// Gives what it did, as in "tap 480,270".
    std::string act() {
        const int roll = _dice.between(1, 100);
        std::string what;
        if (input().focusedField() && roll <= 70) {
            const std::string_view text = _dice.pick(Texts);
            _finger.retype(text);
            what = fmt::format("type \"{}\"", text);
        } else if (roll <= 72)
            what = tap(aControl());
        else if (roll <= 80)
            what = tap(anywhere());
        else if (roll <= 83) {
            const Vec2 point = aControl();
            _finger.hold(point, 1);
            what = fmt::format("hold {:.0f},{:.0f}", point.x, point.y);
        } else if (roll <= 97)
            what = dragAControl();
        else {
            const std::string_view name = _dice.pick(Keys);
            _finger.press(*engine::keyNamed(name));
            what = fmt::format("key {}", name);
        }
        // Mostly too quick for transitions and replies, which is where screens break.
        _rig.wait(_dice.between(0, 9) == 0 ? 3 * _dice.unit() : 0.4 * _dice.unit());
        return what;
    }

private:
    std::string tap(Vec2 point) {
        _finger.tap(point);
        return fmt::format("tap {:.0f},{:.0f}", point.x, point.y);
    }

    std::string dragAControl() {
        const Vec2 from = aControl(), to = anywhere();
        _finger.drag(from, to);
        return fmt::format("drag {:.0f},{:.0f} {:.0f},{:.0f}", from.x, from.y, to.x, to.y);
    }

    Vec2 pointIn(const Rect& area) {
        const double x = _dice.unit(), y = _dice.unit();
        return area.origin + Vec2{area.size.width * x, area.size.height * y};
    }

    Vec2 anywhere() { return pointIn(director().scene().localBounds()); }

    Vec2 aControl() {
        auto controls = survey();
        std::erase_if(controls, [](const Sighting& seen) {
            const auto* widget = dynamic_cast<const Widget*>(seen.node);
            return !widget || !widget->touchable();
        });
        while (!controls.empty()) {
            const auto control = controls.begin() + _dice.between(0, int(controls.size()) - 1);
            const Vec2 point = pointIn(control->area);
            if (std::ranges::count(input().widgetsAt(point), control->node) > 0) return point;
            controls.erase(control);
        }
        return anywhere();
    }

    Rig& _rig;
    Finger _finger;
    Random _dice;
};

} // namespace

WayBackEnd playMonkey(Rig& rig, uint64_t seed, double seconds) {
    Monkey monkey(rig, seed);
    const double end = wallClock().preciseNow() + seconds;
    for (double check = wallClock().preciseNow() + WayBackEvery; wallClock().preciseNow() < end;) {
        const std::string move = monkey.act();
        // The player's own leaving the game, or his leaving after the server ended the session, counts as it does on
        // the way back: the login screen after the relaunch names what ended the session.
        if (director().quitting()) relaunchAfterLeaving(rig, "monkey", move);
        if (wallClock().preciseNow() >= check) {
            // While the server is offline the walk may stop short, and the monkey goes on from there.
            findWayBack(rig);
            check = wallClock().preciseNow() + WayBackEvery;
        }
    }
    const WayBackEnd ended = findWayBack(rig);
    if (ended == WayBackEnd::Start && Target("@UIType_LoginUI").shows() && !rig.sessionEndExplained())
        throw Error("the way back ended at the login screen after {}, which neither the player nor the server's "
                    "faults since the last login account for",
                    describe(rig.sessionEnd()));
    return ended;
}

} // namespace velmora::drive
