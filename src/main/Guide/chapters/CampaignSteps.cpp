#include "main/Guide/chapters/CampaignSteps.h"

#include "main/Guide/GuideTarget.h"
#include "main/UI/Toolkit/RewardPopup.h"

namespace velmora::guide {
std::optional<engine::Vec2> originOf(UIType screen, std::string_view name) {
    const engine::Handle<engine::Widget> control = targetOf(screen, name);
    if (const engine::Widget* widget = control.get()) return worldOrigin(*widget);
    return std::nullopt;
}

bool controlShown(UIType screen, std::string_view name) {
    return targetState(targetOf(screen, name), gGuideRoot()).shown;
}

bool cityInFront() {
    return focusOn(UIType_MaincityUI) && checkUIType();
}

bool marchButtonAtRest() {
    const auto origin = originOf(UIType_CustomMap, MarchButton);
    return origin && origin->x == MarchButtonRest;
}

std::optional<int> battleResult() {
    const auto* result = guideScreen<BattleResultGuide>(UIType_BattleResUI);
    return result ? result->result() : std::nullopt;
}

bool battleLost() {
    return battleResult() == 0;
}

engine::Handle<engine::Widget> resultWayHome() {
    return targetOf(UIType_BattleResUI, battleLost() ? ReturnButton : HomeButton);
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

} // namespace velmora::guide
