// Chapter 19: the second city of the novice map, marched on and attacked right after the first one fell.

#include "main/Guide/chapters/WarSteps.h"

namespace velmora::guide {

std::unique_ptr<Chapter> makeGuideActor19() {
    std::vector<Step> steps(10);
    steps[3] = replenishButton();
    steps[4] = replenishConfirm();
    steps[5] = noviceCity(2);
    steps[6] = noviceMarch();
    steps[8] = noviceCity(2);
    steps[9] = noviceAttack();
    return std::make_unique<Chapter>(19, std::move(steps), guideRows(19));
}

} // namespace velmora::guide
