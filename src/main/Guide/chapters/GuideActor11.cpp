// Chapter 11: once stage 4 is won, a strong hero is lent for the fifth stage, whose panel's first stage-clear box is
// claimed on the way; a lost battle runs the chapter again from the city.

#include "main/Guide/chapters/CampaignSteps.h"

#include <fmt/format.h>

namespace velmora::guide {
namespace {

constexpr int Number = 11;
constexpr int LentRow = 1;
constexpr int AfterStage4 = 5;
constexpr int StageWonNow = 6;
constexpr int CityWait = 5;
constexpr int PanelWait = 30;
/// The march that follows the box.
constexpr int MarchRow = 6;

class GuideActor11 final : public LentBattleChapter {
public:
    GuideActor11() : LentBattleChapter(Number, steps(this), LentRow) {}

private:
    static std::vector<Step> steps(GuideActor11* self) {
        const auto onPanel = [](std::string_view name, std::function<bool()> condition = {}) {
            return Step{.condition = std::move(condition),
                        .target = fmt::format("_customSelectUI.{}", name),
                        .screen = UIType_CustomMap};
        };
        return stepsOfRows(
            Number,
            {
                {1,
                 {.condition = [] { return cityInFront() && maxLevel() >= AfterStage4 && waitTime(CityWait); },
                  .target = "_enterBattleButton",
                  .screen = UIType_MaincityUI,
                  .shown = [self] { self->_battle.lend(); }}},
                {2, campaignButtonStep()},
                {3, onPanel("_marchButton", [] { return screenInstance(UIType_CustomMap) && waitTime(PanelWait); })},
                {4, onPanel("_boxBtn2", [self] { return self->boxToClaim(); })},
                // The box is claimed: this chapter must not run again.
                {5, {.find = receivedItemsButton, .shown = [] { reportGuide(Number + 1); }}},
                {MarchRow, onPanel("_marchButton")},
                {7,
                 {.condition = [self] { return self->resultReady(); },
                  .target = std::string(HomeButton),
                  .screen = UIType_BattleResUI}},
            });
    }

    /// A box already claimed, or of a stage not won yet, is passed by.
    bool boxToClaim() {
        const auto* campaign = guideScreen<CustomMapGuide>(UIType_CustomMap);
        const auto box = campaign ? campaign->firstBox() : std::nullopt;
        if (!box) return false;
        if (box->state == 0 && box->lIndex < maxLevel()) return true;
        goToRow(MarchRow);
        return false;
    }

    bool resultReady() {
        towardsResult(_battle, Number, StageWonNow);
        const auto result = battleResult();
        if (!result) return false;
        // The lent hero goes home after every battle of the chapter.
        _battle.giveBack();
        if (!waitTime(ResultWait)) return false;
        if (*result == 0) {
            // The defeat panel's own way back leads to the city, where the hero is lent again.
            _battle.replay();
            goTo(1);
            return false;
        }
        return true;
    }
};

} // namespace

std::unique_ptr<Chapter> makeGuideActor11() {
    return std::make_unique<GuideActor11>();
}

} // namespace velmora::guide
