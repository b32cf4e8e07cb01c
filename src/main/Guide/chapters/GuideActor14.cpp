// Chapter 14: the drill ground unlocked in the main city, and a first hero sent to drill.

#include "main/Guide/Chapters.h"
#include "main/Guide/chapters/CampaignSteps.h"

namespace velmora::guide {
namespace {

constexpr int LastStageBeforeDrill = 6;
/// The progress once the drill has started: the chapter never runs again.
constexpr int DrillStarted = DrillChapter + 1;
/// Where the drill ground stands on the city's scroll view.
constexpr float DrillGroundPercent = 50;

TrainGuide* drill() {
    return guideScreen<TrainGuide>(UIType_TrainUI);
}

bool cityReady() {
    return cityShowsBuilding(LastStageBeforeDrill, DrillGroundPercent, "_trainButton");
}

bool reportDrill() {
    reportGuide(DrillStarted);
    return true;
}

class GuideActor14 final : public Chapter {
public:
    GuideActor14() : Chapter(14, steps(this), guideRows(14)) {}

private:
    static std::vector<Step> steps(GuideActor14* self) {
        StepsByRow byRow;
        byRow[1] = {.condition = cityReady, .target = "_trainButton", .screen = UIType_MaincityUI};
        byRow[3] = {.target = "_trainButton", .screen = UIType_MaincityUI};
        byRow[4] = {.condition = [] { return waitTime(10); }};
        byRow[5] = {.condition = [self] { return self->slotFree(); },
                    .target = "_warriors[1]._shadomBtn",
                    .screen = UIType_TrainUI};
        byRow[6] = {.condition =
                        [] {
                            TrainGuide* screen = drill();
                            return screen && screen->choicesShown() && waitTime(30);
                        },
                    .target = "_items[getIds()[1]]._ns._touchPanel",
                    .screen = UIType_TrainUI};
        byRow[7] = {.target = "_trainNs._trainBtn1", .screen = UIType_TrainUI};
        byRow[8] = {.condition = reportDrill};
        byRow[9] = {.condition = reportDrill};
        return stepsOfRows(14, std::move(byRow));
    }

    /// A hero already drills in the first slot: the chapter ends without the choice dialog.
    bool slotFree() {
        TrainGuide* screen = drill();
        if (!screen) return false;
        if (screen->firstSlotBusy()) {
            finish();
            return false;
        }
        return true;
    }
};

} // namespace

std::unique_ptr<Chapter> makeGuideActor14() {
    return std::make_unique<GuideActor14>();
}

} // namespace velmora::guide
