/*
 * Loads a layout as a child node and drives its timeline, with waits measured from the clip's
 * length standing in for an end-of-clip signal.
 */
#include "main/Utility/Animation.h"

#include "engine/layout/Layouts.h"

namespace velmora {

Animation::Animation(std::string_view fileName) : _animTimeLine(addChild(engine::layouts().load(fileName))) {
    setSize(_animTimeLine.size());
}

Animation& Animation::playAt(engine::Node& parent, std::string_view fileName, std::string_view clip,
                             Placement placement) {
    auto& animation = parent.addChild(engine::make<Animation>(fileName), placement.zOrder);
    animation.setTimeSpeed(placement.speed);
    animation.setPosition(placement.position);
    animation.play(clip, placement.loop);
    // The wait is one pass of the clip even when it loops, so a looping animation also runs its
    // completion once.
    if (placement.completion) animation.after(animation.secondsOf(clip), std::move(placement.completion));
    return animation;
}

void Animation::play(std::string_view clip, bool loop) {
    engine::guarded([&] { _animTimeLine.play(clip, loop); });
}

void Animation::palyAndRemove(std::string_view clip, engine::Callback completion) {
    play(clip);
    after(secondsOf(clip), [this, completion = std::move(completion)] {
        remove();
        if (completion) completion();
    });
}

// An unknown clip falls back to a default Clip, so callers can still schedule their wait.
float Animation::secondsOf(std::string_view clip) const {
    return getAnimationInfo(clip).value_or(engine::Clip{}).seconds();
}

} // namespace velmora
