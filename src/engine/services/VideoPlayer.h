#pragma once

#include "engine/scene/Node.h"

namespace velmora::engine {

/// Shows a video within its size, keeping the aspect ratio. A phone's port overrides `play`; on the desktop nothing
/// is shown and the video is over on the next frame.
class VideoPlayer : public Node {
public:
    std::string_view kind() const override { return "VideoPlayer"; }

    virtual void play(std::string_view /*file*/, Callback onCompleted) { after(0, std::move(onCompleted)); }
};

} // namespace velmora::engine
