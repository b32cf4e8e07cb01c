// Chapter 20: the third city of the novice map surrenders; its acceptance takes it without a battle.

#include "main/Guide/chapters/WarSteps.h"

namespace velmora::guide {

std::unique_ptr<Chapter> makeGuideActor20() {
    StepsByRow byRow;
    byRow[4] = replenishButton();
    byRow[5] = replenishConfirm();
    byRow[6] = noviceCity(3);
    byRow[7] = noviceMarch();
    byRow[8] = {.target = "_eventButton3", .screen = UIType_WorldMap};
    // The novice map reports the city taken at once, so the next chapter follows on the next tick.
    byRow[9] = {.target = "_eventcommitButton", .screen = UIType_WorldMap};
    return std::make_unique<Chapter>(20, stepsOfRows(20, std::move(byRow)), guideRows(20));
}

} // namespace velmora::guide
