#pragma once

#include "engine/scene/Node.h"

namespace velmora {

/// How a node comes in. Centre panels pop or fade, backgrounds fade, and edge panels come from their edge.
enum class UIActionType { Pop, Fade, FromRight, FromLeft, FromBelow, FromAbove };

/// The opening motions of one view, kept so that its close can play them backwards.
class Transitions {
public:
    /// Only the last node that came from the left, from below or from above leaves that way again.
    void start(engine::Node& node, UIActionType kind);

    /// Starts the reverses on the next frame. When they have ended, and `atLeast` seconds have passed, resets the
    /// nodes and calls `completion`.
    void playBack(engine::Callback completion, float atLeast = 0);

    /// Stops the motions and puts the nodes back as they were. A playback under way never completes.
    void resetAction();

    bool empty() const { return _motions.empty(); }

private:
    struct Motion {
        engine::Handle<> node;
        UIActionType kind;
        engine::Vec2 position;
        engine::Vec2 scale;
        uint8_t opacity;
        engine::ActionHandle action = {};
        bool reverses = true;

        engine::Action enter() const;
        engine::Action leave() const;
        void restore();
    };

    /// Returns how long they take.
    float startReverses();

    std::vector<Motion> _motions;
    engine::Scope _playback;
};

} // namespace velmora
