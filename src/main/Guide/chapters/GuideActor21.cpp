// Chapter 21: the fourth and last city of the novice map, taken by a battle; the novice map then removes itself.

#include "main/Guide/chapters/WarSteps.h"

namespace velmora::guide {

std::unique_ptr<Chapter> makeGuideActor21() {
    std::vector<Step> steps(8);
    steps[2] = noviceCity(4);
    steps[3] = noviceMarch();
    steps[4] = noviceCity(4);
    steps[5] = noviceAttack();
    // The leader's last words wait for the end of the battle, however long it lasts.
    steps[6] = {.condition = [] { return gBattleFlag(); }};
    return std::make_unique<Chapter>(21, std::move(steps), guideRows(21));
}

} // namespace velmora::guide
