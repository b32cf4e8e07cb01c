// Chapter 12: the bag unlocked, the parting gift of the hero who fought beside the lord opened in it, a hero made from
// the gift's fragments and sent into battle.

#include "main/Guide/Chapters.h"
#include "main/Guide/chapters/CampaignSteps.h"
#include "main/UI/Toolkit/RewardPopup.h"

namespace velmora::guide {
namespace {

constexpr int LastStageBeforeBag = 5;
/// The progress once the gift is open: the chapter never runs again.
constexpr int GiftOpened = BagChapter + 1;

BagGuide* bag() {
    return guideScreen<BagGuide>(UIType_BagUI);
}

class GuideActor12 final : public Chapter {
public:
    GuideActor12() : Chapter(12, steps(this), guideRows(12)) {}

    void reset() override {
        Chapter::reset();
        _reported = false;
    }

private:
    static std::vector<Step> steps(GuideActor12* self) {
        StepsByRow byRow;
        byRow[1] = {.condition =
                        [] {
                            return focusOn(UIType_BottomList) && checkUIType() && maxLevel() > LastStageBeforeBag &&
                                   waitTime(5);
                        },
                    .target = "_bagBottom",
                    .screen = UIType_BottomList};
        byRow[8] = {.target = "_bagBottom", .screen = UIType_BottomList};
        byRow[9] = {.condition = [] { return bag() && waitTime(40); },
                    .target = "_gridView[0].nameSpace._btn1",
                    .screen = UIType_BagUI};
        byRow[10] = {
            .condition = [self] { return !self->endsWithoutGift(); }, .target = "_commandBtn", .screen = UIType_BagUI};
        byRow[11] = {.condition =
                         [self] {
                             if (!std::exchange(self->_reported, true)) reportGuide(GiftOpened);
                             return true;
                         },
                     .find = [] { return rewardPopupTarget("_commitBtn"); }};
        byRow[13] = {
            .condition = [] { return focusOn(UIType_BagUI); }, .target = "_tabButtons[3]", .screen = UIType_BagUI};
        byRow[14] = {.target = "_gridView[0].nameSpace._btn1", .screen = UIType_BagUI};
        byRow[15] = {.target = "_commandBtn", .screen = UIType_BagUI};
        byRow[16] = {.condition = [self] { return self->heroMade(); },
                     .target = "_nameSpace._confirmButton",
                     .screen = UIType_BagUI};
        byRow[17] = {.target = "_closeButton", .screen = UIType_BagUI};
        byRow[18] = {.condition = [] { return waitTime(10); }};
        byRow[19] = {.condition = [] { return barAtRest("_warriorButton"); },
                     .target = "_warriorButton",
                     .screen = UIType_BottomList};
        byRow[20] = {.condition = [] { return guideScreen(UIType_WarriorUI) && waitTime(20); },
                     .target = "_nameSpace._button",
                     .screen = UIType_WarriorUI};
        byRow[21] = {.target = "_embattleButton", .screen = UIType_WarriorUI};
        return stepsOfRows(12, std::move(byRow));
    }

    /// The first item is no gift to open: the chapter ends rather than open it.
    bool endsWithoutGift() {
        BagGuide* screen = bag();
        if (!screen || !screen->guideTarget("_commandBtn").get() || screen->isMoneyGift()) return false;
        Guide::getInstance()._simButton = {};
        finish();
        return true;
    }

    /// The hero card is up; a refusal to make the hero ends the chapter instead.
    bool heroMade() {
        BagGuide* screen = bag();
        if (!screen) return false;
        if (screen->useFail()) {
            finish();
            return false;
        }
        return screen->heroShown();
    }

    bool _reported = false;
};

} // namespace

std::unique_ptr<Chapter> makeGuideActor12() {
    return std::make_unique<GuideActor12>();
}

} // namespace velmora::guide
