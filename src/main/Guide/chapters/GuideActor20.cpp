// Chapter 20: the third city of the novice map surrenders; its acceptance takes it without a battle.

#include "main/Guide/chapters/WarSteps.h"

namespace velmora::guide {

std::unique_ptr<Chapter> makeGuideActor20() {
    std::vector<Step> steps(9);
    steps[3] = replenishButton();
    steps[4] = replenishConfirm();
    steps[5] = noviceCity(3);
    steps[6] = noviceMarch();
    steps[7] = {.target = "_eventButton3", .screen = UIType_WorldMap};
    // The novice map reports the city taken at once, so the next chapter follows on the next tick.
    steps[8] = {.target = "_eventcommitButton", .screen = UIType_WorldMap};
    return std::make_unique<Chapter>(20, std::move(steps), guideRows(20));
}

} // namespace velmora::guide
