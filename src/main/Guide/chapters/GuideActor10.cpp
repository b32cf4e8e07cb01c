// Chapter 10: once stage 4 is won, technology is unlocked and a first research is started and sped up; then the fourth
// soldier line goes into battle.

#include "main/Guide/GuideTarget.h"
#include "main/Guide/chapters/CampaignSteps.h"
#include "main/ServerData/PlayerSelfData.h"

namespace velmora::guide {
namespace {

constexpr int Number = 10;
constexpr int AfterStage4 = 5;
/// The copper of the first research on the fourth tab, and the gold of its speed-up.
constexpr int ResearchCopper = 12000;
constexpr int SpeedUpGold = 2;
/// The technology screen, its tabs and the confirm dialog settle first.
constexpr int ScreenWait = 30;
/// The technology building stands at the right end of the city.
constexpr float TechnologyPercent = 100;

/// The chapter's early end leaves the lord where the next chapter but one would, once its report has come back.
constexpr int EarlyEnd = Number + 1;

bool researchOffered() {
    const TargetState research = targetState(targetOf(UIType_Technology, "_researchBtn"), gGuideRoot());
    return research.shown && research.enabled;
}

/// The confirm dialog that the speed-up asks.
engine::Handle<engine::Widget> speedUpConfirm() {
    return targetOf(UIType_TipUI, "_confirmButton");
}

class GuideActor10 final : public Chapter {
public:
    GuideActor10() : Chapter(Number, steps(this), guideRows(Number)) {}

private:
    static std::vector<Step> steps(GuideActor10* self) {
        const auto onTechnology = [](std::string target, std::function<bool()> condition = {}) {
            return Step{.condition = std::move(condition), .target = std::move(target), .screen = UIType_Technology};
        };
        const auto onSoldiers = [](std::string target, std::function<bool()> condition = {}) {
            return Step{.condition = std::move(condition), .target = std::move(target), .screen = UIType_SoldierUI};
        };
        return stepsOfRows(
            Number,
            {
                {1, {.condition = cityShowsTechnology, .target = "_teachButton", .screen = UIType_MaincityUI}},
                {3, {.target = "_teachButton", .screen = UIType_MaincityUI}},
                {4,
                 onTechnology("_checkBox4", [] { return screenInstance(UIType_Technology) && waitTime(ScreenWait); })},
                // The entry of the technology that the tab has selected.
                {5,
                 onTechnology("_items[_curTechType]._ns._touchPanel", [self] { return self->researchAffordable(); })},
                {6, onTechnology("_researchBtn")},
                // The research runs and its speed-up is offered: this chapter must not run again.
                {8, {.target = "_speedupBtn", .screen = UIType_Technology, .shown = [] { reportGuide(Number + 1); }}},
                {9, {.condition = [self] { return self->speedUpAffordable(); }, .find = speedUpConfirm}},
                {10, onTechnology("_closeBtn", [] { return focusOn(UIType_Technology); })},
                {11, {.condition = soldierButtonAtRest}},
                {12, {.target = "_soliderButton", .screen = UIType_BottomList}},
                {13, onSoldiers("_gridView[3].nameSpace._button",
                                [] { return screenInstance(UIType_SoldierUI) && waitTime(ScreenWait); })},
                {14, onSoldiers("_battleButton")},
                {15, onSoldiers("_closeButton")},
            });
    }

    static bool cityShowsTechnology() {
        if (!cityInFront() || maxLevel() < AfterStage4) return false;
        showBuilding(TechnologyPercent, "_teachButton");
        return true;
    }

    /// No research is led that the lord cannot pay, or that runs already.
    bool researchAffordable() {
        if (!waitTime(ScreenWait)) return false;
        if (GetPlayer()._Silver < ResearchCopper || !researchOffered()) {
            finishAs(EarlyEnd);
            return false;
        }
        return true;
    }

    bool speedUpAffordable() {
        if (GetPlayer()._Gold < SpeedUpGold) {
            finishAs(EarlyEnd);
            return false;
        }
        return screenInstance(UIType_TipUI) && waitTime(ScreenWait);
    }

    /// The bar's bottom panel is at rest, or its soldier button not shown.
    static bool soldierButtonAtRest() {
        return focusOn(UIType_BottomList) &&
               (!controlShown(UIType_BottomList, "_soliderButton") || barAtRest("_soliderButton"));
    }
};

} // namespace

std::unique_ptr<Chapter> makeGuideActor10() {
    return std::make_unique<GuideActor10>();
}

} // namespace velmora::guide
