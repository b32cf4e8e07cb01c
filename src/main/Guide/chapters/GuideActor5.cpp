// Chapter 5: the soldier feature is unlocked on the bar, and the soldier screen is shown.

#include "main/Guide/chapters/CampaignSteps.h"

namespace velmora::guide {
namespace {

std::vector<Step> steps() {
    StepsByRow byRow;
    byRow[1] = {.condition = [] { return focusOn(UIType_BottomList) && checkUIType(); }};
    // Rows 2 to 4 (the unlock among them) show at once.
    byRow[5] = {.target = "_soliderButton", .screen = UIType_BottomList};
    byRow[8] = {.target = "_closeButton", .screen = UIType_SoldierUI};
    return stepsOfRows(5, std::move(byRow));
}

} // namespace

std::unique_ptr<Chapter> makeGuideActor5() {
    return std::make_unique<Chapter>(5, steps(), guideRows(5));
}

} // namespace velmora::guide
