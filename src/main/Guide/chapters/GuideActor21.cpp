// Chapter 21: the fourth and last city of the novice map, taken by a battle; the novice map then removes itself.

#include "main/Guide/chapters/WarSteps.h"

namespace velmora::guide {

std::unique_ptr<Chapter> makeGuideActor21() {
    StepsByRow byRow;
    byRow[3] = noviceCity(4);
    byRow[4] = noviceMarch();
    byRow[5] = noviceCity(4);
    byRow[6] = noviceAttack();
    // The leader's last words wait for the end of the battle, however long it lasts.
    byRow[7] = {.condition = [] { return gBattleFlag(); }};
    return std::make_unique<Chapter>(21, stepsOfRows(21, std::move(byRow)), guideRows(21));
}

} // namespace velmora::guide
