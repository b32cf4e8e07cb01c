#pragma once

#include "engine/scene/Handle.h"
#include "engine/widgets/Widget.h"

#include <string_view>

namespace velmora::guide {

/// What every screen of the tutorial answers. It stands beside the screen framework, so that the framework's own
/// screens, such as the shared dialog, answer as well as those above it.
class GuideScreen {
public:
    virtual ~GuideScreen() = default;
    /// The named control while it exists; empty otherwise.
    virtual engine::Handle<engine::Widget> guideTarget(std::string_view /*name*/) { return {}; }
};

} // namespace velmora::guide
