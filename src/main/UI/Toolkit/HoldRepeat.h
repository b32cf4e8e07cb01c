#pragma once

#include "engine/base/Scheduler.h"
#include "engine/widgets/Widget.h"

namespace velmora {

class View;

/// A button that acts again and again while it is held: the strengthen buttons, the bag's count picker and the buy
/// dialog's.
///
/// Every event of the touch reaches it. A release, a cancel, `stop` and the close of the owning view end the repeat,
/// and a press while a repeat runs starts no second one.
///
///     _plus.emplace(*this, bind<Button>("_addButton"), HoldRepeat::Pace{.after = 0.1, .every = 0},
///                   [this](double held) { step(held > 1 ? 11 : 1); });
class HoldRepeat {
public:
    struct Pace {
        double after = 0.25;     ///< from the press to the first repeat
        double every = 0.25;     ///< between repeats; 0 for once a frame
        bool stepOnPress = true; ///< one step at once on the press
    };
    /// `step` gets the seconds since the press.
    using Step = std::function<void(double held)>;

    HoldRepeat(const View& owner, engine::Widget& button, Pace pace, Step step);
    HoldRepeat(const HoldRepeat&) = delete;

    /// Asked on each press: false holds nothing back but starts no repeat.
    std::function<bool()> mayRepeat;
    /// Every release and cancel, told whether it was a tap.
    std::function<void(bool tap)> released;

    void stop();
    /// A timer that ended with its owner ends the repeat too.
    bool running() const { return _holding && _timer.active(); }

private:
    void press();
    void tick();

    const View& _owner;
    Pace _pace;
    Step _step;
    double _pressedAt = 0;
    bool _holding = false;
    engine::TimerHandle _timer;
};

} // namespace velmora
