/*
 * Tweens another node's size from this node's own action sequence, then removes itself.
 */
#include "main/Utility/SizeTo.h"

#include <cmath>

namespace velmora {

void SizeTo::actionFor(engine::Node& target, engine::Callback completion) {
    // The starting size is captured once, and the handle lets each step skip a target that is
    // gone.
    const auto resize = [target = engine::Handle<>(target), from = target.size(), to = _targetSize](float progress) {
        if (target)
            target->setSize({std::lerp(from.width, to.width, progress), std::lerp(from.height, to.height, progress)});
    };
    const auto finish = [this, completion = std::move(completion)] {
        stop();
        if (completion) completion();
    };
    // Drops an earlier sequence together with its completion.
    stopActions();
    run(engine::act::sequence(engine::act::tween(_duration, resize), engine::act::call(finish)));
}

} // namespace velmora
