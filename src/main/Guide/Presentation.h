#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Lifetime.h"
#include "main/Config/rows/GuideRows.h"

// What the player sees of a step: the row of a chapter's table turned into a dialog, a mask with a finger, a bubble, an
// unlock, a pop-up or an animation, each ended as its type says.

namespace velmora::engine {
class Node;
}

namespace velmora::guide {

/// The step types of a row.
enum GuideType : int {
    GUIDE_TYPE_POINT = 1,
    GUIDE_TYPE_DIALOG = 2,
    GUIDE_TYPE_WARRIOR = 3,
    GUIDE_TYPE_TIP = 4,
    GUIDE_TYPE_INFO = 5,
    GUIDE_TYPE_OPEN = 6,
    GUIDE_TYPE_ENTER_BATTLE = 7,
    GUIDE_TYPE_ANI = 8,
    GUIDE_TYPE_ITEM = 9,
    GUIDE_TYPE_CLOSE_BATTLE = 10,
    GUIDE_TYPE_TIP_1 = 11,
    GUIDE_TYPE_MOVE = 12,
};

/// Shows a step's row on the overlay, over the focus's target; `next` continues the chapter when the step ends, once.
/// The driver calls it when a chapter puts a step on screen. False when the row cannot be shown.
bool createGuideStep(const GuideStepRecord& row, engine::Callback next, int step);
/// Takes down what the step on screen shows, without continuing: its target went away, or the run ended. A bubble of
/// an earlier step stays for the step that follows it.
void takeDownGuideStep();
/// Takes a bubble that still stands down: its chapter is over, and the step after it will not come.
void takeDownGuideTip();
/// The scale of a pointing finger whose tip stands on a point of the window: its hand reaches right and down, so near
/// the right edge it comes from the left and near the bottom from above, and is seen whole with its tip on the point.
engine::Vec2 fingerFacing(engine::Vec2 point, engine::Size window);
/// The same, turned where it can so that the hand leaves the texts that the target shows, as a cell its count.
engine::Vec2 fingerFacing(engine::Vec2 point, engine::Size window, const engine::Node& target);
/// Takes the counter table that an ANI step leaves on the overlay down, when it stands.
void removeCounterTable();

} // namespace velmora::guide
