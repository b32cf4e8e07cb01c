#pragma once

#include "engine/scene/Node.h"

namespace velmora::engine {

/// Steps the nodes that have something to do, and frees dead nodes once nothing on the stack can refer to them.
class Animator {
public:
    ~Animator() { freeDeadNodes(); }

    void enlist(Node& node);
    void bury(Node* node) { _dead.push_back(node); }

    /// A node that starts to move during the call begins in the next frame.
    void update(float seconds);
    void freeDeadNodes();

    std::vector<Handle<>> pauseAll();

private:
    void dropIdleNodes();

    std::vector<Node*> _active;
    std::vector<Node*> _dead;
};

inline Animator& animator() {
    return service<Animator>();
}

} // namespace velmora::engine
