// Chapter 17: the arena building of the main city.

#include "main/Guide/chapters/CampaignSteps.h"
#include "main/UI/Framework/Touch.h"
#include "protocol/GuideSteps.h"

namespace velmora::guide {
namespace {

constexpr int LastStageBeforeArena = firstStageOf(ArenaChapter) - 1;
/// The arena stands at the right end of the city.
constexpr float ArenaPercent = 100;

bool cityReady() {
    // A lock that the formation's chapter left, when it gave up between its steps, goes with it.
    gGuideTouchStop() = GuideTouchStop::Anything;
    MainCityGuide* city = mainCity();
    if (!city || !focusOn(UIType_MaincityUI) || screenOpen(UIType_BuZhen) || maxLevel() <= LastStageBeforeArena)
        return false;
    if (!city->rootShown() || !checkUIType()) return false;
    showBuilding(ArenaPercent, "_ShaChangButton");
    return true;
}

} // namespace

std::unique_ptr<Chapter> makeGuideActor17() {
    StepsByRow byRow;
    // The dialog waits for the arena building without pointing at it, and without a blocker over the screens that
    // keep the player from the city meanwhile.
    byRow[1] = {.condition = cityReady, .target = "_ShaChangButton", .screen = UIType_MaincityUI, .quiet = true};
    byRow[2] = {.target = "_ShaChangButton", .screen = UIType_MaincityUI};
    byRow[3] = {.shown = [] {
        if (MainCityGuide* city = mainCity()) city->setScrollEnabled(true);
    }};
    byRow[4] = {.effect = [] { Guide::getInstance()._simButton = {}; }};
    return std::make_unique<Chapter>(17, stepsOfRows(17, std::move(byRow)), guideRows(17));
}

} // namespace velmora::guide
