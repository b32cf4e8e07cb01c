// Chapter 6: a hero is lent for the third campaign stage; a lost battle runs the chapter again from the city.

#include "main/Guide/chapters/CampaignSteps.h"

namespace velmora::guide {
namespace {

constexpr int Number = 6;
/// The hero of this chapter's row among the lent heroes.
constexpr int LentRow = 6;
constexpr int StageWonNow = 4;
constexpr int CityWait = 5;

class GuideActor6 final : public LentBattleChapter {
public:
    GuideActor6() : LentBattleChapter(Number, steps(this), LentRow) {}

private:
    static std::vector<Step> steps(GuideActor6* self) {
        const std::string first = "_warriorListView[0].nameSpace._warriorImage",
                          second = "_warriorListView[1].nameSpace._warriorImage",
                          slot2 = "_items[2].nameSpace._headImage";
        const auto onBattle = [](std::string target, std::function<bool()> condition = {}) {
            return Step{.condition = std::move(condition), .target = std::move(target), .screen = UIType_BattleUI};
        };
        return stepsOfRows(
            Number,
            {
                {1,
                 {.condition = [] { return cityInFront() && waitTime(CityWait); },
                  .target = "_enterBattleButton",
                  .screen = UIType_MaincityUI,
                  .shown = [self] { self->_battle.lend(); }}},
                {2, campaignButtonStep()},
                {3, marchStep()},
                {4, onBattle(second, [first] { return targetOf(UIType_BattleUI, first) && checkBattleUIFinish(); })},
                {5, onBattle(second)},
                {6, onBattle(slot2)},
                {7, onBattle(slot2)},
                {9, onBattle(first)},
                {10,
                 {.condition = [self] { return self->resultReady(); },
                  .effect = [self] { self->leftResult(); },
                  .find = resultWayHome,
                  .shown = [self] { self->_battle.giveBack(); }}},
            });
    }

    bool resultReady() {
        towardsResult(_battle, Number, StageWonNow);
        return resultWired();
    }

    /// After a defeat the chapter runs again from the city, with the hero lent again.
    void leftResult() {
        if (!battleLost()) return;
        _battle.replay();
        goTo(1);
    }
};

} // namespace

std::unique_ptr<Chapter> makeGuideActor6() {
    return std::make_unique<GuideActor6>();
}

} // namespace velmora::guide
