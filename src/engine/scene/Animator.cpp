/*
 * Advances the enlisted nodes, then runs the late calls, then settles the nodes that update. Nodes
 * leave `_active` only in `dropIdleNodes`, so the walks by index stay valid while callbacks change
 * the tree; `freeDeadNodes` must therefore not run during one of them.
 */
#include "engine/scene/Animator.h"

#include "engine/base/Guard.h"

namespace velmora::engine {

void Animator::enlist(Node& node) {
    if (!node._enlisted && node._inScene && node.animated()) {
        node._enlisted = true;
        _active.push_back(&node);
    }
}

void Animator::update(float seconds, bool endsFrame) {
    // By index: the list grows while it is walked.
    for (size_t i = 0, count = _active.size(); i < count; ++i)
        _active[i]->animate(seconds);
    if (endsFrame) runLate();
    settle();
}

void Animator::finishFrame() {
    if (_late.empty()) return;
    runLate();
    settle();
}

void Animator::runLate() {
    // Each call is guarded: none leaves it with the flag still up.
    const bool outer = std::exchange(_runningLate, true);
    // The list is taken out first, so a call added meanwhile waits for the next run. Each owner is
    // checked just before its call, since an earlier one may have ended it.
    for (auto& [owner, callback] : std::exchange(_late, {}))
        if (owner.alive()) guarded(callback);
    _runningLate = outer;
}

void Animator::settle() {
    // The size is read anew each time, so nodes enlisted while others settle are settled too.
    for (size_t i = 0; i < _active.size(); ++i)
        if (Node& node = *_active[i]; node._inScene && node._state.updating) node.settle();
}

void Animator::late(Lifetime owner, Callback callback) {
    _late.emplace_back(std::move(owner), std::move(callback));
}

void Animator::freeDeadNodes() {
    // Freeing a node drops its children and its callbacks, which may own further nodes.
    do {
        // Must come before the deletion: dead nodes are out of the scene, so this takes their
        // pointers out of `_active`.
        dropIdleNodes();
        // Deleting a node buries its children in the new `_dead`, so a tree three levels deep
        // takes three rounds.
        for (Node* node : std::exchange(_dead, {}))
            delete node;
    } while (!_dead.empty());
}

void Animator::dropIdleNodes() {
    std::erase_if(_active, [](Node* node) {
        node->_enlisted = node->_inScene && node->animated();
        return !node->_enlisted;
    });
}

std::vector<Handle<>> Animator::pauseAll() {
    std::vector<Handle<>> paused;
    for (Node* node : _active) {
        // Nodes that were already paused are left out, so that `resumeActions` does not wake them.
        if (!node->_inScene || node->_paused || !(node->hasActions() || node->playsTimeline())) continue;
        node->_paused = true;
        paused.emplace_back(node);
    }
    return paused;
}

std::vector<Handle<>> pauseAllActions() {
    return animator().pauseAll();
}

void resumeActions(const std::vector<Handle<>>& nodes) {
    for (const auto& node : nodes)
        if (node) node->setPaused(false);
}

void lateInFrame(Lifetime owner, Callback callback) {
    animator().late(std::move(owner), std::move(callback));
}

bool runningLateInFrame() {
    return animator().runningLate();
}

} // namespace velmora::engine
