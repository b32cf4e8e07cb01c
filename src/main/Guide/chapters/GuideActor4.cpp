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
        return {
            {.condition = cityReady, .target = "_enterBattleButton", .screen = UIType_MaincityUI},
            campaignButtonStep(),
            marchStep(),
            {.condition = [] { return waitTime(BattlefieldWait); }},
            onBattle("_timerText", battleRunning),
            onBattle("_timerText"),
            onBattle("_peopleAmountText"),
            onBattle("_peopleAmountText"),
            {},
            {},
            // One troop of each slot, against the troop it counters; the slots' order decides the lines' order.
            onBattle(slot3, checkBattleUIFinish),
            onBattle(slot3),
            onBattle(slot1),
            onBattle(slot1),
            onBattle(slot2),
            onBattle(slot2),
            onBattle(hero),
            onBattle(hero),
            {.condition = [] { return resultReady(); },
             .effect = [self] { self->leftResult(); },
             .find = resultWayHome},
        };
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
