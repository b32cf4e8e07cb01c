#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Pen.h"
#include "engine/render/SpriteFrame.h"

namespace velmora::engine {

/// Fills a local rectangle with a colour.
void paintColor(const Pen& pen, const Rect& area, Color color);

/// Stretches a frame over a local rectangle, as a nine-slice if it has borders.
void paintFrame(const Pen& pen, const SpriteFrame& frame, const Rect& area, Blend blend = Blend::Normal);

/// The same, but only what lies inside `window`.
void paintFramePart(const Pen& pen, const SpriteFrame& frame, const Rect& area, const Rect& window,
                    Blend blend = Blend::Normal);

/// The slice of a frame that a clock hand sweeps from twelve o'clock in `share` of a turn.
void paintFrameSector(const Pen& pen, const SpriteFrame& frame, const Rect& area, float share);

} // namespace velmora::engine
