// Chapter 16: the formation unlocked; a hero placed on the grid, moved within its zone, given its soldiers, and the
// formation saved.

#include "main/Guide/Chapters.h"
#include "main/Guide/GuideHints.h"
#include "main/Guide/GuideTarget.h"
#include "main/UI/Framework/Touch.h"
#include "protocol/GuideSteps.h"

namespace velmora::guide {
namespace {

constexpr int LastStageBeforeFormation = firstStageOf(FormationChapter) - 1;
/// The hero list has slid in once its first card stands right of this x on its layout.
constexpr float ListSlidIn = 30;
/// How long the chapter looks for the save's confirmation before it takes it that the save asked none.
constexpr int ConfirmationTicks = TicksPerSecond;

bool barReady() {
    if (!focusOn(UIType_BottomList)) return false;
    if (maxLevel() > LastStageBeforeFormation && checkUIType()) return waitTime(5);
    // Before its stage is won the city's battle hint leads to the campaign.
    clearCheckMainUI();
    return false;
}

bool firstCardReady() {
    if (!guideScreen(UIType_BuZhen)) return false;
    const engine::Handle<engine::Widget> card = targetOf(UIType_BuZhen, "_WuJiangTableView[0].nameSpace._button");
    const engine::Widget* button = card.get();
    return button && button->visible() && layoutOrigin(*button).x > ListSlidIn;
}

class GuideActor16 final : public Chapter {
public:
    GuideActor16() : Chapter(16, steps(this), guideRows(16)) {}

    void reset() override {
        Chapter::reset();
        _lookedForConfirmation = 0;
    }

private:
    static std::vector<Step> steps(GuideActor16* self) {
        StepsByRow byRow;
        byRow[1] = {.condition = barReady, .target = "_fomationButton", .screen = UIType_BottomList};
        byRow[3] = {.target = "_fomationButton", .screen = UIType_BottomList};
        byRow[5] = {
            .condition = firstCardReady, .target = "_WuJiangTableView[0].nameSpace._button", .screen = UIType_BuZhen};
        // The placed unit may be dragged, though only within its zone, and a tap on it does nothing yet.
        byRow[6] = {.condition = [self] { return self->unitPlaced(); },
                    .target = "_guideNode",
                    .screen = UIType_BuZhen,
                    .shown = [] { gGuideTouchStop() = GuideTouchStop::DragOnly; }};
        byRow[7] = {.shown = [] { gGuideTouchStop() = GuideTouchStop::TapOnly; }};
        byRow[8] = {.target = "_guideNode", .screen = UIType_BuZhen};
        // The picker is open: the units are free again.
        byRow[9] = {.condition =
                        [] {
                            gGuideTouchStop() = GuideTouchStop::Anything;
                            return guideScreen(UIType_SoldierSelectListUI) && waitTime(30);
                        },
                    .target = "_gridView[2].nameSpace._button1",
                    .screen = UIType_SoldierSelectListUI};
        // The lesson leaves the formation no weaker than it found it: the lord's other heroes take the free places
        // before it is saved.
        byRow[10] = {.condition = [] { return guideScreen(UIType_BuZhen) != nullptr; },
                     .target = "Button_Save",
                     .screen = UIType_BuZhen,
                     .shown =
                         [] {
                             if (auto* formation = guideScreen<FormationGuide>(UIType_BuZhen))
                                 formation->fillFreePlaces();
                         }};
        byRow[11] = {.condition = [self] { return self->confirmationAsked(); },
                     .target = "_confirmButton",
                     .screen = UIType_TipUI};
        return stepsOfRows(16, std::move(byRow));
    }

    /// No unit was placed from the hero list: the chapter ends here.
    bool unitPlaced() {
        if (targetOf(UIType_BuZhen, "_guideNode").get()) return true;
        finish();
        return false;
    }

    /// The save asks for confirmation while the formation has room for more heroes; a full one saves at once, and the
    /// chapter is then done.
    bool confirmationAsked() {
        if (screenOpen(UIType_TipUI)) return waitTime(30);
        if (++_lookedForConfirmation > ConfirmationTicks) finish();
        return false;
    }

    int _lookedForConfirmation = 0;
};

} // namespace

std::unique_ptr<Chapter> makeGuideActor16() {
    return std::make_unique<GuideActor16>();
}

} // namespace velmora::guide
