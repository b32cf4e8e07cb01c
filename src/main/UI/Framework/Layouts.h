#pragma once

#include "engine/layout/Layout.h"

namespace velmora {

/// Builds a layout file, such as "csb/texiao/ui/T_u_dengdaiquan.csb". Labels of size 18 are set in 16.
engine::Owned<engine::Layout> createCsbBind(std::string_view file);

struct ClipOptions {
    bool isloop = false;
    float speed = 1;
    /// Postpones `onComplete`, and not the clip.
    float delay = 0;
    /// Runs once, after the clip's length, also when it loops or another clip has been started.
    engine::Callback onComplete = {};
};

/// Plays a clip, or with an empty name the whole timeline.
void playClip(engine::Layout& layout, std::string_view clip = {}, ClipOptions options = {});

/// The nodes below `root` that `filter` accepts, depth first.
std::vector<engine::Node*> FindNodes(engine::Node& root, const std::function<bool(engine::Node&)>& filter = {});

enum class Axis { X, Y };

} // namespace velmora
