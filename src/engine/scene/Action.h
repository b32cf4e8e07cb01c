#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Lifetime.h"
#include "engine/scene/Ease.h"

#include <memory>
#include <vector>

namespace velmora::engine {

class Node;
struct ActionRun;

/// A change of a node over time. Make one with the functions of `act` and hand it to `Node::run`.
class Action {
public:
    class Step {
    public:
        virtual ~Step() = default;
        /// Returns the seconds left over once it has finished. It then starts afresh when advanced again.
        virtual std::optional<float> advance(ActionRun& run, float seconds) = 0;
    };

    explicit Action(std::unique_ptr<Step> step) : _step(std::move(step)) {}

    std::optional<float> advance(ActionRun& run, float seconds) { return _step->advance(run, seconds); }

private:
    std::unique_ptr<Step> _step;
};

/// An action at work on a node.
struct ActionRun {
    Node& node;
    Action action;
    bool stopped = false;
};

/// Refers to a running action. Dropping it does not stop the action.
class ActionHandle {
public:
    ActionHandle() = default;
    explicit ActionHandle(std::weak_ptr<ActionRun> run) : _run(std::move(run)) {}

    /// Safe at any time, also from inside the action.
    void stop();
    bool running() const;

private:
    std::weak_ptr<ActionRun> _run;
};

/// Every change starts from the value that the node has when its turn comes, and ends exactly on its target.
namespace act {

Action moveTo(float seconds, Vec2 position, Ease ease = {});
Action moveBy(float seconds, Vec2 offset, Ease ease = {});
Action bezierTo(float seconds, Vec2 firstControl, Vec2 secondControl, Vec2 end, Ease ease = {});
Action scaleTo(float seconds, float scale, Ease ease = {});
Action scaleTo(float seconds, Vec2 scale, Ease ease = {});
Action rotateTo(float seconds, float degrees, Ease ease = {});
Action rotateBy(float seconds, float degrees, Ease ease = {});
Action fadeTo(float seconds, uint8_t opacity, Ease ease = {});
Action fadeIn(float seconds, Ease ease = {});
Action fadeOut(float seconds, Ease ease = {});
Action tintTo(float seconds, Color tint, Ease ease = {});
/// Any other change: `apply` gets the eased progress, from 0 to 1.
Action tween(float seconds, std::function<void(float progress)> apply, Ease ease = {});

Action delay(float seconds);
Action call(Callback callback);
Action show();
Action hide();
/// Destroys the node.
Action remove();

Action sequence(std::vector<Action> actions);
/// Ends with the longest.
Action parallel(std::vector<Action> actions);
Action repeat(int times, Action action);
Action forever(Action action);

namespace detail {
template <class... Actions>
std::vector<Action> listOf(Actions... actions) {
    std::vector<Action> list;
    (list.push_back(std::move(actions)), ...);
    return list;
}
} // namespace detail

template <class... More>
Action sequence(Action first, More... more) {
    return sequence(detail::listOf(std::move(first), std::move(more)...));
}

template <class... More>
Action parallel(Action first, More... more) {
    return parallel(detail::listOf(std::move(first), std::move(more)...));
}

} // namespace act

} // namespace velmora::engine
