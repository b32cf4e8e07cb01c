#pragma once

#include "engine/scene/Node.h"

namespace velmora::engine {

/// Steps the nodes that have something to do, and frees dead nodes once nothing on the stack can refer to them.
class Animator {
public:
    ~Animator() { freeDeadNodes(); }

    void enlist(Node& node);
    void bury(Node* node) { _dead.push_back(node); }

    /// A node that starts to move during the call begins in the next frame. With `endsFrame` the calls asked for late
    /// in the frame run too; else they wait for `finishFrame`, as where a frame of several ticks is drawn after them.
    void update(float seconds, bool endsFrame = true);
    /// Runs the calls asked for late in the frame and settles the nodes that they changed.
    void finishFrame();
    /// Runs `callback` once, late in the frame: after the actions and updates of all nodes, before the nodes settle and
    /// the frame draws. What many of them change in a frame is so done once for all, and shows in that very frame. One
    /// asked outside the update, or from inside another such call, runs late in the next frame; it ends with its
    /// owner.
    void late(Lifetime owner, Callback callback);
    /// Whether the calls asked for late in the frame are running now.
    bool runningLate() const { return _runningLate; }
    void freeDeadNodes();

    std::vector<Handle<>> pauseAll();

private:
    void runLate();
    void settle();
    void dropIdleNodes();

    std::vector<Node*> _active;
    std::vector<Node*> _dead;
    std::vector<std::pair<Lifetime, Callback>> _late;
    bool _runningLate = false;
};

inline Animator& animator() {
    return service<Animator>();
}

} // namespace velmora::engine
