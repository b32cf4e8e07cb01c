/*
 * Records a node's resting position, scale and opacity as it enters, and works from that record
 * both to play the opposite motion and to put the node back. A showing calls start for each node
 * and ends with playBack, which finishes in resetAction, or with resetAction alone. The main
 * motions also raise the shared gActionTime, which falls when their entrance ends or a playback
 * cuts it short.
 */
#include "main/UI/Framework/Transitions.h"

#include "engine/base/Scheduler.h"
#include "main/UI/Framework/ScreenState.h"

namespace velmora {

using namespace engine;
using enum UIActionType;

namespace {

constexpr float MotionSeconds = 0.3f;
constexpr float PopSeconds = 0.25f;
/// The end of a pop or a sideways slide, in which the node comes back from overshooting.
constexpr float SettleSeconds = 0.05f;
constexpr float PopStart = 0.2f, PopOvershoot = 1.05f;
constexpr float SideDistance = 600, SideOvershoot = 20, EdgeDistance = 200;

/// Where a slide starts, from the node's own place.
Vec2 startOffset(UIActionType kind) {
    switch (kind) {
    case FromRight: return {SideDistance, 0};
    case FromLeft: return {-SideDistance, 0};
    case FromBelow: return {0, -EdgeDistance};
    case FromAbove: return {0, EdgeDistance};
    default: return {};
    }
}

Vec2 overshoot(UIActionType kind) {
    // Scales the start offset to a small step past the resting place: from the right, 600 * (-20 /
    // 600) = -20, so the node runs 20 too far to the left before it settles.
    return startOffset(kind) * (-SideOvershoot / SideDistance);
}

/// Any number of these may be recorded, and the tutorial waits for them.
bool isMainMotion(UIActionType kind) {
    return kind == Pop || kind == Fade || kind == FromRight;
}

void anchorAtCenter(Node& node) {
    // The centre is read before the anchor changes, so the node stays where it was and then scales
    // about its middle.
    const Vec2 center = node.bounds().center();
    node.setAnchor(anchor::Center);
    node.setPosition(center);
}

} // namespace

Action Transitions::Motion::enter() const {
    switch (kind) {
    case Pop:
        // The start value is set at once and not by the action. A node of scale 1 begins at 0.2,
        // reaches 1.05 after 0.2 s and is back at 1 after 0.25 s.
        node->setScale(scale * PopStart);
        return act::sequence(act::scaleTo(PopSeconds - SettleSeconds, scale * PopOvershoot, ease::sineOut),
                             act::scaleTo(SettleSeconds, scale, ease::quadIn));
    case Fade: node->setOpacity(0); return act::fadeTo(MotionSeconds, opacity);
    case FromRight:
    case FromLeft:
        node->setPosition(position + startOffset(kind));
        return act::sequence(act::moveTo(MotionSeconds - SettleSeconds, position + overshoot(kind), ease::sineOut),
                             act::moveTo(SettleSeconds, position));
    default:
        node->setPosition(position + startOffset(kind));
        return act::moveTo(MotionSeconds, position, ease::expoOut);
    }
}

Action Transitions::Motion::leave() const {
    switch (kind) {
    case Pop:
        return act::sequence(act::scaleTo(SettleSeconds, scale * PopOvershoot),
                             act::scaleTo(PopSeconds - SettleSeconds, 0.0f));
    case Fade: node->setOpacity(opacity); return act::fadeOut(MotionSeconds);
    case FromRight:
    case FromLeft:
        return act::sequence(act::moveTo(SettleSeconds, position + overshoot(kind)),
                             act::moveTo(MotionSeconds - SettleSeconds, position + startOffset(kind), ease::sineIn));
    default: return act::moveTo(MotionSeconds, position + startOffset(kind), ease::expoIn);
    }
}

void Transitions::Motion::restore() {
    action.stop();
    if (!node) return;
    if (kind == Pop)
        node->setScale(scale);
    else if (kind == Fade)
        node->setOpacity(opacity);
    else
        node->setPosition(position);
}

void Transitions::start(Node& node, UIActionType kind) {
    const auto repeated = [&](const Motion& motion) { return motion.kind == kind && motion.node.get() == &node; };
    for (Motion& motion : _motions) {
        // A node that enters again in the same way is first put at rest. Otherwise the record made
        // below would take a place halfway through the slide for the node's own, and each later
        // restore would leave it there.
        if (repeated(motion)) motion.restore();
        // Earlier nodes of an edge kind stay in the list although they no longer leave, so that
        // resetAction still restores them.
        if (motion.kind == kind && !isMainMotion(kind)) motion.reverses = false;
    }
    std::erase_if(_motions, [&](const Motion& motion) { return !motion.node || repeated(motion); });

    if (kind == Pop) anchorAtCenter(node);
    Motion& motion = _motions.emplace_back(Motion{node, kind, node.position(), node.scale(), node.opacity()});
    Action entrance = motion.enter();
    if (isMainMotion(kind)) {
        screenState().gActionTime = true;
        entrance = act::sequence(std::move(entrance), act::call([] { screenState().gActionTime = false; }));
    }
    motion.action = node.run(std::move(entrance));
}

void Transitions::playBack(Callback completion, float atLeast) {
    const Callback finish = [this, completion = std::move(completion)] {
        // The nodes are at rest and the list is empty before the completion runs, so it may start
        // new motions.
        resetAction();
        completion();
    };
    scheduler().nextFrame(_playback, [this, finish, atLeast] {
        // The longer of the two times counts: a pop and a fade with atLeast at 0 take 0.3 s. With
        // nothing to reverse and no minimum, the completion runs in this same call.
        if (const float seconds = std::max(startReverses(), atLeast); seconds > 0)
            scheduler().after(seconds, _playback, finish);
        else
            finish();
    });
}

float Transitions::startReverses() {
    float longest = 0;
    for (Motion& motion : _motions) {
        if (!motion.node || !motion.reverses) continue;
        if (motion.kind == FromRight) screenState().gActionTime = false;
        // Stopping an unfinished entrance also drops its last step, the one that lowers the flag,
        // so the flag has to be lowered here.
        if (motion.action.running() && isMainMotion(motion.kind)) screenState().gActionTime = false;
        motion.action.stop();
        motion.action = motion.node->run(motion.leave());
        longest = std::max(longest, motion.kind == Pop ? PopSeconds : MotionSeconds);
    }
    return longest;
}

void Transitions::resetAction() {
    _playback.reset();
    for (Motion& motion : _motions)
        motion.restore();
    _motions.clear();
}

} // namespace velmora
