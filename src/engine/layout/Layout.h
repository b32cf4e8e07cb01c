#pragma once

#include "engine/scene/Node.h"

namespace velmora::engine {

struct TimelineData;

/// A named range of a timeline's frames.
struct Clip {
    int startIndex = 0;
    int endIndex = 0;

    /// At speed 1.
    float seconds() const;
};

/// The root of a tree built from a layout file, and the player of that file's timeline.
class Layout : public Node {
public:
    static constexpr float FramesPerSecond = 60;

    explicit Layout(std::string file) : _file(std::move(file)) {}

    std::string_view kind() const override { return "Layout"; }
    const std::string& file() const { return _file; }

    std::optional<Clip> findClip(std::string_view name) const;
    /// Throws naming the file and the clip.
    Clip clip(std::string_view name) const;
    /// From frame 0 to the last key or clip end.
    Clip wholeTimeline() const;

    /// Shows the clip's first frame at once. `completion` runs when its end is first reached, unless another clip is
    /// started before that.
    void play(std::string_view name, bool loop = false, Callback completion = {}) {
        play(clip(name), loop, std::move(completion));
    }
    void play(Clip range, bool loop = false, Callback completion = {});
    void pauseTimeline() { setPlaying(false); }
    void resumeTimeline() { setPlaying(!_done); }
    /// Shows a frame; playing goes on from there.
    void seek(float frame);
    void setSpeed(float speed) { _speed = speed; }

    int currentFrame() const { return int(_frame); }
    /// The range last started.
    Clip currentClip() const { return _range; }
    bool playing() const { return _playing; }
    /// Whether the range last started plays again from its start at its end.
    bool loops() const { return _loops; }
    /// Whether a clip that does not loop has reached its end.
    bool done() const { return _done; }

    /// For the loader.
    void setTimeline(std::shared_ptr<const TimelineData> data);

protected:
    Layout(const Layout& other);

    Node* copy() const override { return new Layout(*this); }
    void copied() override { bindTracks(); }
    void update(float seconds) override;
    bool playsTimeline() const override { return _playing; }

private:
    struct Target {
        Handle<> node;
        size_t key = 0; ///< the key last used, from which the next search starts
    };

    void bindTracks();
    void setPlaying(bool playing);

    std::string _file;
    std::shared_ptr<const TimelineData> _data;
    std::vector<Target> _targets;
    Callback _completion;
    Clip _range;
    float _frame = 0;
    float _speed = 1;
    bool _loops = false;
    bool _playing = false;
    bool _done = false;
};

} // namespace velmora::engine
