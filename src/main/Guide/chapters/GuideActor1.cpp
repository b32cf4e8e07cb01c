// Chapter 1: the first campaign battle, fought with five lent heroes, up to the way home from its result.

#include "main/Guide/GuideLending.h"
#include "main/Guide/chapters/CampaignSteps.h"
#include "main/Logic/LevelState.h"
#include "protocol/GuideSteps.h"

namespace velmora::guide {
namespace {

constexpr int FirstStage = 1;
constexpr int LentHeroes = 5;
/// The steps that send out a lent hero show his card, in the order of the battle's hero list.
constexpr std::pair<int, int> HeroCards[] = {{5, 0}, {7, 1}, {9, 2}, {10, 3}, {12, 4}};

BattleGuide* battle() {
    return guideScreen<BattleGuide>(UIType_BattleUI);
}

class GuideActor1 final : public Chapter {
public:
    GuideActor1() : Chapter(1, steps(this), guideRows(1)) {}

    void reset() override {
        Chapter::reset();
        _requested = false;
        _cardsHidden = false;
        _replay = false;
    }

private:
    static std::vector<Step> steps(GuideActor1* self) {
        StepsByRow byRow;
        byRow[1] = {.condition = [self] { return self->startFight(); }};
        byRow[2] = {.target = "_items[2].nameSpace._headImage", .screen = UIType_BattleUI};
        for (const std::pair<int, int>& entry : HeroCards)
            byRow[entry.first].shown = [card = entry.second] {
                if (BattleGuide* screen = battle()) screen->setHeroCardShown(card, true);
            };
        byRow[14] = {.target = "_warriorListView[0].nameSpace._warriorImage", .screen = UIType_BattleUI};
        byRow[16] = {.target = "_point", .screen = UIType_BattleUI, .shown = [] {
                         if (BattleGuide* screen = battle()) screen->setTouchPanelShown(true);
                     }};
        byRow[17] = {.condition = [self] { return self->resultReady(); },
                     .effect = [self] { self->leftResult(); },
                     .find = resultWayHome};
        return stepsOfRows(1, std::move(byRow));
    }

    /// Requests the battle once for each run of the chapter, and waits until it has started. After a defeat the
    /// request waits for the city that the defeat panel's way back leads to, so that the new battle does not open
    /// under the city while the old one is still being left.
    bool startFight() {
        if (_replay) {
            if (!cityInFront()) return false;
            _replay = false;
        }
        if (!std::exchange(_requested, true)) {
            lending().initFight();
            GlobalLevelState(fight::GlobalLevelState_Stage);
            guideOpeners().stageBattle(FirstStage, FirstBattleLevel, [] {});
        }
        BattleGuide* screen = battle();
        if (!screen || !focusOn(UIType_BattleUI) || !screen->battleStart()) return false;
        // The lent heroes come in one by one, each when his card shows.
        if (!std::exchange(_cardsHidden, true))
            for (int card = 0; card < LentHeroes; ++card)
                screen->setHeroCardShown(card, false);
        return noScreenAction();
    }

    bool resultReady() {
        // Once for the life of the game: the battlefield takes touches again.
        static bool restored = false;
        if (!std::exchange(restored, true))
            if (BattleGuide* screen = battle()) {
                screen->setTouchPanelShown(false);
                screen->setMapScrollEnabled(true);
            }
        // The first stage has just been won: this chapter must not run again.
        if (maxLevel() == FirstStage + 1 && guideStep() == FirstBattleChapter) reportGuide(TavernChapter);
        return battleResult() && waitTime(ResultWait);
    }

    /// After a defeat the battle is fought again, from the city.
    void leftResult() {
        if (!battleLost()) return;
        reset();
        _replay = true;
    }

    bool _requested = false;
    bool _cardsHidden = false;
    /// The battle was lost: the next one is requested once the city is in front. A reset (a new login, which opens
    /// the battle straight after loading) clears it.
    bool _replay = false;
};

} // namespace

std::unique_ptr<Chapter> makeGuideActor1() {
    return std::make_unique<GuideActor1>();
}

} // namespace velmora::guide
