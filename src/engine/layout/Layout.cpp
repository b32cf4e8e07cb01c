/*
 * Plays a timeline on the nodes of a layout. The track data is shared and constant, while each
 * layout has its own targets, range and frame. play sets the range, update advances the frame and
 * handles the end, and both go through seek, which applies the tracks to the nodes.
 */
#include "engine/layout/Layout.h"

#include "engine/base/Signal.h"
#include "engine/layout/TimelineData.h"

namespace velmora::engine {

float Clip::seconds() const {
    return float(endIndex - startIndex) / Layout::FramesPerSecond;
}

// The targets are not copied, as they belong to the other layout's nodes; seek moves nothing in
// the copy until bindTracks has run. The completion stays behind too.
Layout::Layout(const Layout& other)
    : Node(other), _file(other._file), _data(other._data), _range(other._range), _frame(other._frame),
      _speed(other._speed), _loops(other._loops), _playing(other._playing), _done(other._done) {}

void Layout::setTimeline(std::shared_ptr<const TimelineData> data) {
    _data = std::move(data);
    _range = wholeTimeline();
    bindTracks();
    seek(0);
}

void Layout::bindTracks() {
    if (!_data) return;
    _targets.clear();
    _targets.reserve(_data->tracks.size());
    // One target for each track in the same order, since seek pairs them by index.
    for (const Track& track : _data->tracks)
        _targets.push_back({findTrackTarget(*this, track.node)});
}

std::optional<Clip> Layout::findClip(std::string_view name) const {
    if (_data)
        if (const auto found = _data->clips.find(name); found != _data->clips.end()) return found->second;
    return std::nullopt;
}

Clip Layout::clip(std::string_view name) const {
    if (const auto found = findClip(name)) return *found;
    throw Error("missing clip '{}' in {}", name, _file);
}

Clip Layout::wholeTimeline() const {
    return {0, _data ? _data->lastFrame : 0};
}

void Layout::play(Clip range, bool loop, Callback completion) {
    _range = range;
    _loops = loop;
    // Replaces a pending completion without calling it.
    _completion = std::move(completion);
    _done = false;
    seek(float(range.startIndex));
    setPlaying(true);
}

void Layout::setPlaying(bool playing) {
    _playing = playing;
    setUpdating(playing);
}

void Layout::seek(float frame) {
    _frame = frame;
    for (size_t i = 0; i < _targets.size(); ++i)
        if (Node* node = _targets[i].node.get()) _data->tracks[i].apply(*node, frame, _targets[i].key);
}

void Layout::update(float seconds) {
    // Rounded, so that ticks add up to whole frames.
    const float frame = _frame + std::round(seconds * FramesPerSecond * _speed * 1024) / 1024;
    const auto start = float(_range.startIndex), end = float(_range.endIndex);
    if (frame < end) return seek(frame);

    // With a range of 10 to 40, frame 42 loops to 10 + 32 mod 30 = 12. An empty range goes to its
    // end, as fmod by zero gives no number.
    seek(_loops && end > start ? start + std::fmod(frame - start, end - start) : end);
    _done = !_loops;
    if (_done) setPlaying(false);
    // Taken out first, so it is passed on once, at the first end even when looping, and a play
    // from the callback keeps its own completion.
    notify(std::exchange(_completion, nullptr));
}

} // namespace velmora::engine
