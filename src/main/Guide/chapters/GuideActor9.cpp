// Chapter 9: inside the fourth campaign stage, the lent hero is sent out; the way home follows after a defeat too.

#include "main/Guide/chapters/CampaignSteps.h"

namespace velmora::guide {
namespace {

constexpr int Number = FourthStageChapter;
/// The lent hero's row, lent by the loading screen as it prepares the stage.
constexpr int LentRow = stageLoanOf(Number);
constexpr int StageWonNow = 5;

class GuideActor9 final : public LentBattleChapter {
public:
    GuideActor9() : LentBattleChapter(Number, steps(this), LentRow) {}

private:
    static std::vector<Step> steps(GuideActor9* self) {
        return stepsOfRows(
            Number, {
                        {1, {.condition = battleUnderWay}},
                        // The battle lists its heroes highest level first, so the lent one leads.
                        {2, {.target = "_warriorListView[0].nameSpace._warriorImage", .screen = UIType_BattleUI}},
                        {3,
                         {.condition = [self] { return self->resultReady(); },
                          .find = resultWayHome,
                          .shown = [self] { self->_battle.giveBack(); }}},
                    });
    }

    bool resultReady() {
        // The first rows left the battle paused.
        towardsResult(_battle, Number, StageWonNow);
        return resultWired();
    }
};

} // namespace

std::unique_ptr<Chapter> makeGuideActor9() {
    return std::make_unique<GuideActor9>();
}

} // namespace velmora::guide
