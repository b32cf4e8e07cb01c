#pragma once

#include "engine/scene/Handle.h"
#include "engine/widgets/Widget.h"
#include "main/Guide/GuideChapter.h"

// How the control that a step names stands, from the handle that its screen answers.

namespace velmora::guide {

/// A control on display whose screen or pop-up would take a touch at its centre. The tutorial's own layer under
/// `overlay` is looked through, since its masks are what frame the control, and so is the layer that waits for a
/// reply, which is gone within a round trip and takes every touch while it stands: a finger stays up through it.
TargetState targetState(const engine::Handle<engine::Widget>& control, engine::Node* overlay);

/// Where a point of the window, on `node` or its place, would lie in a window of the layouts' own shape: the chapters
/// give the places where controls come to rest so, and a window taller or wider than the layout moves the field and
/// its edge panels apart.
engine::Vec2 onLayout(const engine::Node& node, engine::Vec2 world);

/// A control's bottom-left corner as `onLayout` has it, which the chapters compare with where it comes to rest.
engine::Vec2 layoutOrigin(const engine::Widget& control);

} // namespace velmora::guide
