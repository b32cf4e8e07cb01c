/*
 * Answers the chapters' polls by looking up screens and controls afresh on each call, with no
 * state kept here. What is not loaded yet reads as false or empty. Some polls also act: they move
 * the focus, resume a held battle, report a chapter or scroll the city.
 */
#include "main/Guide/chapters/CampaignSteps.h"

#include "main/Guide/GuideHints.h"
#include "main/Guide/GuideTarget.h"
#include "main/UI/Toolkit/RewardPopup.h"

namespace velmora::guide {
std::optional<engine::Vec2> originOf(UIType screen, std::string_view name) {
    const engine::Handle<engine::Widget> control = targetOf(screen, name);
    if (const engine::Widget* widget = control.get()) return layoutOrigin(*widget);
    return std::nullopt;
}

bool controlShown(UIType screen, std::string_view name) {
    return targetState(targetOf(screen, name), gGuideRoot()).shown;
}

MainCityGuide* mainCity() {
    return guideScreen<MainCityGuide>(UIType_MaincityUI);
}

bool cityInFront() {
    return focusOn(UIType_MaincityUI) && checkUIType();
}

bool marchButtonAtRest() {
    const auto origin = originOf(UIType_CustomMap, MarchButton);
    // The match is exact: at x 688.5 the button still counts as moving.
    return origin && origin->x == MarchButtonRest;
}

bool battleUnderWay() {
    const auto* battle = guideScreen<BattleGuide>(UIType_BattleUI);
    return battle && battle->battleStart() && checkBattleUIFinish();
}

std::optional<int> battleResult() {
    const auto* result = guideScreen<BattleResultGuide>(UIType_BattleResUI);
    return result ? result->result() : std::nullopt;
}

bool battleLost() {
    // An empty result does not equal 0, so before the result is known this is false and
    // resultWayHome picks the home button.
    return battleResult() == 0;
}

engine::Handle<engine::Widget> resultWayHome() {
    return targetOf(UIType_BattleResUI, battleLost() ? ReturnButton : HomeButton);
}

void towardsResult(LentBattle& battle, int chapter, int stageWon) {
    battle.resume();
    // The guideStep test keeps a chapter that the lord has already passed from being reported
    // again.
    if (maxLevel() == stageWon && guideStep() == chapter) reportGuide(chapter + 1);
    focusOn(UIType_BattleResUI);
}

bool resultWired() {
    // The wait is reached only with the screen open. The result is tested for presence, so a
    // defeat, 0, passes too.
    return screenOpen(UIType_BattleResUI) && waitTime(ResultWait) && battleResult();
}

engine::Handle<engine::Widget> receivedItemsButton() {
    return rewardPopupTarget("_commitBtn");
}

Step campaignButtonStep() {
    return {.target = "_enterBattleButton", .screen = UIType_MaincityUI};
}

Step marchStep() {
    return {.condition = marchButtonAtRest, .target = std::string(MarchButton), .screen = UIType_CustomMap};
}

bool cityShowsBuilding(int lastStageBefore, float percent, std::string_view building) {
    if (!mainCity() || !focusOn(UIType_MaincityUI) || !checkUIType()) return false;
    // With lastStageBefore 4, a maxLevel of 4 stops here and 5 goes on.
    if (maxLevel() <= lastStageBefore) {
        clearCheckMainUI();
        return false;
    }
    if (!waitTime(5)) return false;
    showBuilding(percent, building);
    return true;
}

void showBuilding(float percent, std::string_view building) {
    if (MainCityGuide* city = mainCity()) {
        city->scrollTo(percent);
        city->swallowTouches(building);
    }
}

bool barAtRest(std::string_view name) {
    const engine::Handle<engine::Widget> button = targetOf(UIType_BottomList, name);
    const engine::Widget* widget = button.get();
    // A missing button is not at rest; a hidden one is, wherever it stands.
    return widget && (!widget->visible() || layoutOrigin(*widget).y == 0);
}

} // namespace velmora::guide
