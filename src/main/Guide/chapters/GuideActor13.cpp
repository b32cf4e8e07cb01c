// Chapter 13: inside the stage after the bag's chapter, the second lent hero is sent out; the result leads home.

#include "main/Guide/GuideLending.h"
#include "main/Guide/chapters/CampaignSteps.h"

namespace velmora::guide {
namespace {

constexpr int Number = SixthStageChapter;
/// The row of the lent heroes that fights in this stage, lent by the loading screen as it prepares it.
constexpr int LentRow = stageLoanOf(Number);
/// The highest stage reached once this chapter's stage is won.
constexpr int StageWon = 7;

class GuideActor13 final : public Chapter {
public:
    GuideActor13() : Chapter(Number, steps(this), guideRows(Number)) {}

    void reset() override {
        Chapter::reset();
        _resumed = false;
    }

private:
    static std::vector<Step> steps(GuideActor13* self) {
        StepsByRow byRow;
        byRow[1] = {.condition = battleUnderWay};
        byRow[2] = {.condition = checkBattleUIFinish,
                    .target = "_warriorListView[0].nameSpace._warriorImage",
                    .screen = UIType_BattleUI};
        // After a defeat as after a victory the chapter ends on the way home.
        byRow[3] = {.condition = [self] { return self->resultReady(); },
                    .find = resultWayHome,
                    .shown = [] { lending().giveBack(LentRow); }};
        return stepsOfRows(Number, std::move(byRow));
    }

    bool resultReady() {
        // The first two steps held the battle; it goes on, once for each run of the chapter.
        if (!std::exchange(_resumed, true)) setBattlePause(false);
        // The stage is won: this chapter must not run again.
        if (maxLevel() == StageWon && guideStep() == Number) reportGuide(Number + 1);
        return screenOpen(UIType_BattleResUI) && waitTime(ResultWait) && battleResult();
    }

    bool _resumed = false;
};

} // namespace

std::unique_ptr<Chapter> makeGuideActor13() {
    return std::make_unique<GuideActor13>();
}

} // namespace velmora::guide
