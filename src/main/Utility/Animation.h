#pragma once

#include "engine/layout/Layout.h"

namespace velmora {

/// An effect or a figure: the tree of a layout file with its timeline. `get<T>(name)` reaches the layout's nodes.
///
/// A clip that the timeline lacks is reported and nothing plays; what waits for its end runs on the next frame. Such
/// waits count the clip at speed 1, and end with the node.
class Animation : public engine::Node {
public:
    struct Placement {
        engine::Vec2 position = {};
        bool loop = false;
        int zOrder = 0;
        float speed = 1;
        engine::Callback completion = {};
    };

    explicit Animation(std::string_view fileName);

    /// Builds an animation in `parent` and plays a clip.
    static Animation& playAt(engine::Node& parent, std::string_view fileName, std::string_view clip,
                             Placement placement);

    std::string_view kind() const override { return "Animation"; }
    const std::string& fileName() const { return _animTimeLine.file(); }

    std::optional<engine::Clip> getAnimationInfo(std::string_view clip) const { return _animTimeLine.findClip(clip); }

    void play(std::string_view clip, bool loop = false);
    /// Plays once, removes the node, and then runs `completion`.
    void palyAndRemove(std::string_view clip, engine::Callback completion = {});
    /// Plays the whole timeline.
    void gotoPlay(bool loop) { _animTimeLine.play(_animTimeLine.wholeTimeline(), loop); }

    void setCurrentFrame(int frame) { _animTimeLine.seek(float(frame)); }
    int getCurrentFrame() const { return _animTimeLine.currentFrame(); }
    int getStartFrame() const { return _animTimeLine.currentClip().startIndex; }
    int getEndFrame() const { return _animTimeLine.currentClip().endIndex; }
    void setTimeSpeed(float speed) { _animTimeLine.setSpeed(speed); }
    bool isDone() const { return _animTimeLine.done(); }
    void pause() { _animTimeLine.pauseTimeline(); }
    void resume() { _animTimeLine.resumeTimeline(); }

private:
    float secondsOf(std::string_view clip) const;

    engine::Layout& _animTimeLine;
};

} // namespace velmora
