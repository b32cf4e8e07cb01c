// Chapter 18: the city-attack feature, the way onto the world map, the novice map laid over it and the first of its
// cities attacked.

#include "main/Guide/chapters/CampaignSteps.h"
#include "main/Guide/chapters/WarSteps.h"
#include "protocol/GuideSteps.h"

namespace velmora::guide {
namespace {

/// The campaign stage after which the world map opens: the highest stage reached is above it.
constexpr int LastStageBeforeWar = firstStageOf(NoviceMapChapter) - 1;

bool cityReady() {
    MainCityGuide* city = mainCity();
    return city && focusOn(UIType_MaincityUI) && checkUIType() && maxLevel() > LastStageBeforeWar && city->exitBattle();
}

/// Lays a fresh novice map over the world map once it is up, removing one left from an earlier entry.
bool layNoviceMap() {
    WorldMapGuide* map = worldMap();
    if (!map || !screenShown(UIType_WorldMap) || !checkUIType()) return false;
    focusOn(UIType_WorldMap);
    return map->showNoviceMap([] { pvpBattleEnd(); }) != nullptr;
}

} // namespace

std::unique_ptr<Chapter> makeGuideActor18() {
    StepsByRow byRow;
    byRow[1] = {.condition = cityReady, .target = "_customMapButton", .screen = UIType_MaincityUI};
    // The tap unloads the city and leads through the loading screen to the world map.
    byRow[3] = {.target = "_customMapButton", .screen = UIType_MaincityUI};
    byRow[4] = {.condition = layNoviceMap};
    byRow[6] = replenishButton();
    byRow[7] = replenishConfirm();
    byRow[9] = noviceCity(1);
    byRow[10] = noviceMarch();
    // Once the lord stands before it, the city's panel offers the attack.
    byRow[12] = noviceCity(1);
    byRow[13] = noviceAttack();
    return std::make_unique<Chapter>(18, stepsOfRows(18, std::move(byRow)), guideRows(18));
}

} // namespace velmora::guide
