// Chapter 15: a second technology researched and sped up with gold, then a soldier advanced.

#include "main/Guide/Chapters.h"
#include "main/Guide/chapters/CampaignSteps.h"
#include "main/ServerData/PlayerSelfData.h"
#include "protocol/GuideSteps.h"

namespace velmora::guide {
namespace {

constexpr int LastStageBeforeResearch = firstStageOf(ResearchChapter) - 1;
/// The progress once the speed-up is offered: the chapter never runs again.
constexpr int SpeedUpOffered = ResearchChapter + 1;
/// What the research and its speed-up cost at least; with less the chapter ends early.
constexpr int ResearchCopper = 7000;
constexpr int SpeedUpGold = 2;
/// The technology building stands at the right end of the city.
constexpr float TechnologyPercent = 100;

TechnologyGuide* technology() {
    return guideScreen<TechnologyGuide>(UIType_Technology);
}

bool cityReady() {
    return cityShowsBuilding(LastStageBeforeResearch, TechnologyPercent, "_teachButton");
}

class GuideActor15 final : public Chapter {
public:
    // steps(this) runs before the base class and _reported are initialised, so steps() may only
    // store the pointer in its lambdas; reading a member or calling a method there would be
    // undefined behaviour.
    GuideActor15() : Chapter(15, steps(this), guideRows(15)) {}

    // Clears the flag so that another run of this same object can report again; left set, row 6
    // would pass without reporting.
    void reset() override {
        Chapter::reset();
        _reported = false;
    }

private:
    static std::vector<Step> steps(GuideActor15* self) {
        StepsByRow byRow;
        byRow[1] = {.condition = cityReady};
        byRow[2] = {.target = "_teachButton", .screen = UIType_MaincityUI};
        byRow[3] = {.condition = [] { return technology() && waitTime(30); },
                    .target = "_checkBox2",
                    .screen = UIType_Technology};
        // The wait stands first because canResearch() ends the chapter when it fails: asked too
        // early, it could judge a button that is not ready yet.
        byRow[4] = {.condition = [self] { return waitTime(30) && self->canResearch(); },
                    .target = "_items[_curTechType]._ns._touchPanel",
                    .screen = UIType_Technology};
        byRow[5] = {.target = "_researchBtn", .screen = UIType_Technology};
        byRow[6] = {.condition =
                        [self] {
                            // std::exchange returns the old value, so the first check reports and
                            // later checks of this condition do not. The report goes out before
                            // the speed-up is paid for, so ending at row 7 for lack of gold does
                            // not undo it.
                            if (!std::exchange(self->_reported, true)) reportGuide(SpeedUpOffered);
                            return true;
                        },
                    .target = "_speedupBtn",
                    .screen = UIType_Technology};
        // Gold is checked before the dialog: with 1 gold the chapter ends at once instead of
        // waiting for the dialog to open, with 2 it goes on.
        byRow[7] = {.condition = [self] { return self->canSpeedUp() && guideScreen(UIType_TipUI) && waitTime(30); },
                    .target = "_confirmButton",
                    .screen = UIType_TipUI};
        byRow[8] = {
            .condition = [] { return focusOn(UIType_Technology); }, .target = "_closeBtn", .screen = UIType_Technology};
        byRow[9] = {.condition = [] { return focusOn(UIType_BottomList) && barAtRest("_soliderButton"); }};
        byRow[10] = {.target = "_soliderButton", .screen = UIType_BottomList};
        byRow[11] = {.condition = [] { return guideScreen(UIType_SoldierUI) && waitTime(30); },
                     .target = "_advanceButton",
                     .screen = UIType_SoldierUI};
        byRow[12] = {.condition =
                         [] {
                             // Runs at every check of the condition, also while the screen is
                             // still missing.
                             Guide::getInstance()._simButton = {};
                             return guideScreen(UIType_AdvancedUI) != nullptr;
                         },
                     .target = "_advancedButton",
                     .screen = UIType_AdvancedUI};
        return stepsOfRows(15, std::move(byRow));
    }

    /// Too little copper, or nothing that can be researched: the chapter ends here.
    bool canResearch() {
        // This is the button row 5 points at, looked up one step ahead. A missing one gives null
        // and counts as nothing to research.
        const engine::Handle<engine::Widget> button = targetOf(UIType_Technology, "_researchBtn");
        const engine::Widget* research = button.get();
        // Exactly 7000 copper is enough, 6999 is not; the null test must precede the calls on the
        // button.
        if (GetPlayer()._Silver >= ResearchCopper && research && research->visible() && research->enabled())
            return true;
        finish();
        return false;
    }

    // Returning false after finish() also keeps the rest of row 7's condition from being
    // evaluated.
    bool canSpeedUp() {
        if (GetPlayer()._Gold >= SpeedUpGold) return true;
        finish();
        return false;
    }

    bool _reported = false;
};

} // namespace

std::unique_ptr<Chapter> makeGuideActor15() {
    return std::make_unique<GuideActor15>();
}

} // namespace velmora::guide
