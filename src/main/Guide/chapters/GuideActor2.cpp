// Chapter 2: the lent heroes go home, and the lord hires his first hero at the tavern.

#include "main/Guide/GuideLending.h"
#include "main/Guide/chapters/CampaignSteps.h"

namespace velmora::guide {
namespace {

/// The recruit screen lays out its orders before they can be pressed.
constexpr int RecruitWait = 10;
/// The recruit order, where a lord who has gone into the tavern already is met.
constexpr int RecruitOrderRow = 8;

class GuideActor2 final : public Chapter {
public:
    GuideActor2() : Chapter(2, steps(this), guideRows(2)) {}

private:
    static std::vector<Step> steps(GuideActor2* self) {
        StepsByRow byRow;
        // The city is in front and visible, not behind another screen, and the bar has come up.
        byRow[1] = {.condition = [] { return cityInFront() && screenShown(UIType_MaincityUI); },
                    .shown = [] { lending().clearFightHero(); }};
        // The tavern is shown, then pressed. A lord who has gone in already is met at the recruit order.
        for (const int row : {6, 7})
            byRow[row] = {.condition = [self] { return self->outsideTheTavern(); },
                          .target = "_recruitButton",
                          .screen = UIType_MaincityUI};
        byRow[RecruitOrderRow] = {.condition = [] { return screenInstance(UIType_UIRecruit) && waitTime(RecruitWait); },
                                  .target = "_recruitBtn1",
                                  .screen = UIType_UIRecruit};
        byRow[9] = {.target = "_recruitButton", .screen = UIType_UIRecruit};
        // The hero is hired: the recruit must not be offered again.
        byRow[10] = {.shown = [] { reportGuide(HeroScreenChapter); }};
        byRow[11] = {.condition =
                         [] {
                             const auto* recruit = guideScreen<RecruitGuide>(UIType_UIRecruit);
                             return recruit && recruit->revealShown();
                         },
                     .target = "_nameSpace._confirmButton",
                     .screen = UIType_UIRecruit};
        byRow[12] = {.target = "_closeButton", .screen = UIType_UIRecruit};
        return stepsOfRows(2, std::move(byRow));
    }

    bool outsideTheTavern() {
        if (!screenOpen(UIType_UIRecruit)) return true;
        goToRow(RecruitOrderRow);
        return false;
    }
};

} // namespace

std::unique_ptr<Chapter> makeGuideActor2() {
    return std::make_unique<GuideActor2>();
}

} // namespace velmora::guide
