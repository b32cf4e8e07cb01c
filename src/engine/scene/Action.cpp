/*
 * Builds changes of a node from steps that are fed time, and joins them into larger ones. A step
 * returns nothing while it needs more time, or the unused seconds once it has ended, and
 * `Sequence` and `Repeat` pass that rest on within the same frame. Each step here resets itself on
 * ending, which lets `Repeat` run it again. Stopping only sets a flag in the shared `ActionRun`,
 * which the combining steps check between their members.
 */
#include "engine/scene/Action.h"

#include "engine/render/Mix.h"
#include "engine/scene/Node.h"

namespace velmora::engine {

void ActionHandle::stop() {
    // Does nothing once the run is gone. Otherwise `Node::animate` drops the marked run after its
    // walk, so an action may stop itself while it is being advanced.
    if (auto run = _run.lock()) run->stopped = true;
}

bool ActionHandle::running() const {
    const auto run = _run.lock();
    return run && !run->stopped;
}

namespace act {
namespace {

/// Fifteen ticks of 1/30 s must count as half a second, whatever their sum rounds to.
constexpr float Rounding = 1e-4f;

/// `begin` reads the node when the change starts, and returns what applies a progress to it.
template <class Begin>
class Change final : public Action::Step {
public:
    Change(float seconds, Ease ease, Begin begin) : _seconds(seconds), _ease(ease), _begin(std::move(begin)) {}

    std::optional<float> advance(ActionRun& run, float seconds) override {
        if (!_apply) _apply.emplace(_begin(run.node));
        _elapsed += seconds;
        const bool finished = _elapsed >= _seconds - Rounding;
        (*_apply)(finished ? 1 : _ease(float(_elapsed / _seconds)));
        if (!finished) return std::nullopt;
        // Makes the next round call `_begin` again: `moveBy` by 10, repeated three times, moves 30
        // only because each round reads the node anew.
        _apply.reset();
        // 0.7 s spent on a change of 0.5 s leaves 0.2 s. One that `Rounding` ends at 0.49995 s
        // would leave less than nothing, hence the floor of 0.
        return std::max(0.f, float(std::exchange(_elapsed, 0) - _seconds));
    }

private:
    float _seconds;
    double _elapsed = 0;
    Ease _ease;
    Begin _begin;
    std::optional<std::invoke_result_t<Begin, Node&>> _apply;
};

template <class Begin>
Action change(float seconds, Ease ease, Begin begin) {
    return Action(std::make_unique<Change<Begin>>(seconds, ease, std::move(begin)));
}

/// Takes a property to what `target` makes of its starting value.
template <class T, class Target>
Action changeProperty(float seconds, Ease ease, T (Node::*get)() const, void (Node::*set)(T), Target target) {
    return change(seconds, ease, [=](Node& node) {
        const T from = (node.*get)();
        return [&node, set, from, to = T(target(from))](float progress) { (node.*set)(mix(from, to, progress)); };
    });
}

template <class T>
auto to(T value) {
    return [value](T) { return value; };
}

template <class T>
auto by(T offset) {
    return [offset](T from) { return from + offset; };
}

// With zero seconds the first advance applies the change once and hands back all of the time. The
// inner lambda can refer to `apply` because the outer one, which holds it, stays in the `Change`
// as `_begin`.
Action instant(std::function<void(Node&)> apply) {
    return change(0, {}, [apply](Node& node) { return [&node, &apply](float) { apply(node); }; });
}

class Sequence final : public Action::Step {
public:
    explicit Sequence(std::vector<Action> actions) : _actions(std::move(actions)) {}

    std::optional<float> advance(ActionRun& run, float seconds) override {
        for (; _current < _actions.size(); ++_current) {
            const auto left = _actions[_current].advance(run, seconds);
            // A member may have stopped the run, for instance by ending the node, and the actions
            // after it must then not start.
            if (!left || run.stopped) return std::nullopt;
            // If a delay needs only 0.04 s of a 0.1 s frame, the next action gets the other 0.06 s
            // at once.
            seconds = *left;
        }
        _current = 0;
        return seconds;
    }

private:
    std::vector<Action> _actions;
    size_t _current = 0;
};

class Parallel final : public Action::Step {
public:
    explicit Parallel(std::vector<Action> actions) : _actions(std::move(actions)), _finished(_actions.size()) {}

    std::optional<float> advance(ActionRun& run, float seconds) override {
        // Every member gets the same seconds, so the smallest rest belongs to the one that ended
        // last: 0.06 and 0.02 give 0.02. An empty list hands back all of the time.
        std::optional<float> leastLeft = seconds;
        for (size_t i = 0; i < _actions.size() && !run.stopped; ++i) {
            if (_finished[i]) continue;
            const auto left = _actions[i].advance(run, seconds);
            _finished[i] = left.has_value();
            leastLeft = std::min(leastLeft, left); // an empty optional is less than any time
        }
        // Cleared only when the whole group is done; until then the flags keep members that ended
        // in earlier frames from starting over.
        if (leastLeft) _finished.assign(_finished.size(), false);
        return leastLeft;
    }

private:
    std::vector<Action> _actions;
    std::vector<bool> _finished;
};

class Repeat final : public Action::Step {
public:
    Repeat(std::optional<int> times, Action action) : _action(std::move(action)), _times(times) {}

    std::optional<float> advance(ActionRun& run, float seconds) override {
        // A limit of zero or less skips the loop and hands back all of the time.
        while (!_times || _round < *_times) {
            const auto left = _action.advance(run, seconds);
            if (!left || run.stopped) return std::nullopt;
            if (_times) ++_round;
            // An endless action that takes no time runs once a frame.
            if (!_times && *left >= seconds) return std::nullopt;
            seconds = *left;
        }
        _round = 0;
        return seconds;
    }

private:
    Action _action;
    std::optional<int> _times;
    int _round = 0;
};

} // namespace

Action moveTo(float seconds, Vec2 position, Ease ease) {
    return changeProperty(seconds, ease, &Node::position, &Node::setPosition, to(position));
}

Action moveBy(float seconds, Vec2 offset, Ease ease) {
    return changeProperty(seconds, ease, &Node::position, &Node::setPosition, by(offset));
}

Action bezierTo(float seconds, Vec2 firstControl, Vec2 secondControl, Vec2 end, Ease ease) {
    return change(seconds, ease, [=](Node& node) {
        return [=, &node, start = node.position()](float t) {
            // The control points are positions, not offsets from the start. Repeated mixing gives
            // the cubic curve: for x values 0, 0, 10, 10 and t = 0.5 the first mixes are 0, 5, 10,
            // the next 2.5 and 7.5, the last 5.
            const Vec2 middle = mix(firstControl, secondControl, t);
            node.setPosition(
                mix(mix(mix(start, firstControl, t), middle, t), mix(middle, mix(secondControl, end, t), t), t));
        };
    });
}

Action scaleTo(float seconds, float scale, Ease ease) {
    return scaleTo(seconds, Vec2{scale, scale}, ease);
}

Action scaleTo(float seconds, Vec2 scale, Ease ease) {
    return changeProperty<Vec2>(seconds, ease, &Node::scale, &Node::setScale, to(scale));
}

// Mixes the plain numbers and does not seek the shorter way round: from 350 to 10 the node turns
// back through 180.
Action rotateTo(float seconds, float degrees, Ease ease) {
    return changeProperty(seconds, ease, &Node::rotation, &Node::setRotation, to(degrees));
}

Action rotateBy(float seconds, float degrees, Ease ease) {
    return changeProperty(seconds, ease, &Node::rotation, &Node::setRotation, by(degrees));
}

Action fadeTo(float seconds, uint8_t opacity, Ease ease) {
    return changeProperty(seconds, ease, &Node::opacity, &Node::setOpacity, to(opacity));
}

Action fadeIn(float seconds, Ease ease) {
    return fadeTo(seconds, 255, ease);
}

Action fadeOut(float seconds, Ease ease) {
    return fadeTo(seconds, 0, ease);
}

Action tintTo(float seconds, Color tint, Ease ease) {
    return changeProperty(seconds, ease, &Node::tint, &Node::setTint, to(tint));
}

Action tween(float seconds, std::function<void(float)> apply, Ease ease) {
    // Passing a reference saves copying the function at each start. It stays valid because the
    // lambda that owns `apply` is kept in the `Change`.
    return change(seconds, ease, [apply = std::move(apply)](Node&) { return std::cref(apply); });
}

Action delay(float seconds) {
    return change(seconds, {}, [](Node&) { return [](float) {}; });
}

Action call(Callback callback) {
    // Guarded on its own, so that the rest of a sequence still puts the node where it belongs.
    return instant([callback = std::move(callback)](Node&) {
        if (callback) guarded(callback);
    });
}

Action show() {
    return instant([](Node& node) { node.setVisible(true); });
}

Action hide() {
    return instant([](Node& node) { node.setVisible(false); });
}

Action remove() {
    return instant([](Node& node) { node.remove(); });
}

Action sequence(std::vector<Action> actions) {
    return Action(std::make_unique<Sequence>(std::move(actions)));
}

Action parallel(std::vector<Action> actions) {
    return Action(std::make_unique<Parallel>(std::move(actions)));
}

Action repeat(int times, Action action) {
    return Action(std::make_unique<Repeat>(times, std::move(action)));
}

Action forever(Action action) {
    return Action(std::make_unique<Repeat>(std::nullopt, std::move(action)));
}

} // namespace act
} // namespace velmora::engine
