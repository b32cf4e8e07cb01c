#include "tools/drive/Monkey.h"

#include "engine/Engine.h"
#include "tools/drive/Finger.h"
#include "tools/drive/Rig.h"
#include "tools/drive/Survey.h"
#include "tools/drive/WayBack.h"

namespace velmora::drive {
namespace {

using namespace engine;

/// How often, in game time, the player must find the way back from wherever the monkey has got to.
constexpr double WayBackEvery = 120;

constexpr Key Keys[] = {Key::Back, Key::Back, Key::Back, Key::Enter, Key::Backspace, Key::Left, Key::F1, Key::F2};
constexpr std::string_view Texts[] = {"", "demo", "demo", "monkey01", "-1", "99999999999", "赵子龙", "%s%d{}@'\"<&"};

class Monkey {
public:
    Monkey(Rig& rig, uint64_t seed) : _rig(rig), _finger(rig), _dice(seed) {}

    void act() {
        const int roll = _dice.between(1, 100);
        if (input().focusedField() && roll <= 70)
            _finger.retype(_dice.pick(Texts));
        else if (roll <= 72)
            _finger.tap(aControl());
        else if (roll <= 80)
            _finger.tap(anywhere());
        else if (roll <= 83)
            _finger.hold(aControl(), 1);
        else if (roll <= 97)
            dragAControl();
        else
            _finger.press(_dice.pick(Keys));
        // Mostly too quick for transitions and replies, which is where screens break.
        _rig.wait(_dice.between(0, 9) == 0 ? 3 * _dice.unit() : 0.4 * _dice.unit());
    }

private:
    void dragAControl() {
        const Vec2 from = aControl();
        _finger.drag(from, anywhere());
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
        monkey.act();
        if (director().quitting()) rig.restart();
        if (wallClock().preciseNow() >= check) {
            // While the server is offline the walk may stop short, and the monkey goes on from there.
            findWayBack(rig);
            check = wallClock().preciseNow() + WayBackEvery;
        }
    }
    return findWayBack(rig);
}

} // namespace velmora::drive
