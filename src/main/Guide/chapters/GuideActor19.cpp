// Chapter 19: the second city of the novice map, marched on and attacked right after the first one fell.

#include "main/Guide/chapters/WarSteps.h"

namespace velmora::guide {

std::unique_ptr<Chapter> makeGuideActor19() {
    StepsByRow byRow;
    byRow[4] = replenishButton();
    byRow[5] = replenishConfirm();
    byRow[6] = noviceCity(2);
    byRow[7] = noviceMarch();
    byRow[9] = noviceCity(2);
    byRow[10] = noviceAttack();
    return std::make_unique<Chapter>(19, stepsOfRows(19, std::move(byRow)), guideRows(19));
}

} // namespace velmora::guide
