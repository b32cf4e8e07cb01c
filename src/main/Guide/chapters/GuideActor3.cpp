// Chapter 3: the hired hero is set to fight on the hero screen.

#include "main/Guide/chapters/CampaignSteps.h"

namespace velmora::guide {
namespace {

/// The hero screen slides in before its buttons can be pressed.
constexpr int HeroScreenWait = 30;
/// The progress once the hero is set to fight: the chapter never runs again.
constexpr int HeroFights = HeroScreenChapter + 1;

std::vector<Step> steps() {
    return stepsOfRows(
        3, {
               {1, {.condition = [] { return focusOn(UIType_BottomList) && checkUIType(); }}},
               // The bar's bottom panel has come up from under the screen's edge.
               {2,
                {.condition =
                     [] {
                         const auto origin = originOf(UIType_BottomList, "_warriorButton");
                         return origin && origin->y >= 0;
                     },
                 .target = "_warriorButton",
                 .screen = UIType_BottomList}},
               {3,
                {.condition = [] { return screenInstance(UIType_WarriorUI) && waitTime(HeroScreenWait); },
                 .target = "_embattleButton",
                 .screen = UIType_WarriorUI}},
               // The hero fights now: this chapter must not run again.
               {4, {.target = "_closeBtn", .screen = UIType_WarriorUI, .shown = [] { reportGuide(HeroFights); }}},
           });
}

} // namespace

std::unique_ptr<Chapter> makeGuideActor3() {
    return std::make_unique<Chapter>(3, steps(), guideRows(3));
}

} // namespace velmora::guide
