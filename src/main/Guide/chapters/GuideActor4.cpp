// Chapter 4: into the second campaign stage, where the battle stands still while the battlefield is explained, then
// runs to its end.

#include "main/Guide/Presentation.h"
#include "main/Guide/chapters/CampaignSteps.h"

namespace velmora::guide {
namespace {

constexpr int Number = 4;
/// The stage won last before this chapter's: a highest stage of 3 means that it has just been won.
constexpr int StageWonNow = 3;
/// About three seconds after the march, whether or not the battle screen is up yet.
constexpr int BattlefieldWait = 90;
constexpr int CityWait = 5;

bool battleRunning() {
    const auto* battle = guideScreen<BattleGuide>(UIType_BattleUI);
    return battle && battle->battleStart() && noScreenAction();
}

Step onBattle(std::string target, std::function<bool()> condition = {}) {
    return {.condition = std::move(condition), .target = std::move(target), .screen = UIType_BattleUI};
}

class GuideActor4 final : public Chapter {
public:
    GuideActor4() : Chapter(Number, steps(this), guideRows(Number)) {}

private:
    static std::vector<Step> steps(GuideActor4* self) {
        const std::string slot3 = "_items[3].nameSpace._headImage", slot1 = "_items[1].nameSpace._headImage",
                          slot2 = "_items[2].nameSpace._headImage",
                          hero = "_warriorListView[0].nameSpace._warriorImage";
        return stepsOfRows(
            Number,
            {
                {1, {.condition = cityReady, .target = "_enterBattleButton", .screen = UIType_MaincityUI}},
                {2, campaignButtonStep()},
                {3, marchStep()},
                {4, {.condition = [] { return waitTime(BattlefieldWait); }}},
                {5, onBattle("_timerText", battleRunning)},
                {6, onBattle("_timerText")},
                {7, onBattle("_peopleAmountText")},
                {8, onBattle("_peopleAmountText")},
                // One troop of each slot, against the troop it counters; the slots' order decides the lines' order.
                {11, onBattle(slot3, checkBattleUIFinish)},
                {12, onBattle(slot3)},
                {13, onBattle(slot1)},
                {14, onBattle(slot1)},
                {15, onBattle(slot2)},
                {16, onBattle(slot2)},
                {17, onBattle(hero)},
                {18, onBattle(hero)},
                {19,
                 {.condition = [] { return resultReady(); },
                  .effect = [self] { self->leftResult(); },
                  .find = resultWayHome}},
            });
    }

    /// The campaign button has slid in with the city: right of 874.5 or left of 0 it still moves.
    static bool cityReady() {
        if (!cityInFront()) return false;
        const auto origin = originOf(UIType_MaincityUI, "_enterBattleButton");
        return origin && waitTime(CityWait) && origin->x >= 0 && origin->x <= CampaignButtonRest;
    }

    static bool resultReady() {
        // Whatever the rows before left paused, the battle runs to its end, and the counter table has served: what
        // stands over the battle's end (a rise of the lord's level) is the lord's to tap away.
        setBattlePause(false);
        removeCounterTable();
        // The stage has just been won: this chapter must not run again.
        if (maxLevel() == StageWonNow && guideStep() == Number) reportGuide(Number + 1);
        focusOn(UIType_BattleResUI);
        return battleResult() && waitTime(ResultWait);
    }

    /// After a defeat the chapter runs again from the city, as the first battle's does.
    void leftResult() {
        if (battleLost()) goTo(1);
    }
};

} // namespace

std::unique_ptr<Chapter> makeGuideActor4() {
    return std::make_unique<GuideActor4>();
}

} // namespace velmora::guide
