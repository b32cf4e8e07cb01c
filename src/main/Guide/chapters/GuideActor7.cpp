// Chapter 7: once stage 3 is won, the forge is unlocked, and its first smelt is bought.

#include "main/Guide/chapters/CampaignSteps.h"

namespace velmora::guide {
namespace {

constexpr int Number = 7;
/// The highest stage reached once stage 3 is won.
constexpr int AfterStage3 = 4;
/// Where the forge's first smelt order rests.
constexpr float SmeltOrderRest = 799.5f;

bool forgeReady() {
    return cityInFront() && maxLevel() >= AfterStage3;
}

/// The forge that the unlock greyed takes touches again, in its own colours.
bool forgeLit() {
    const engine::Handle<engine::Widget> forge = targetOf(UIType_MaincityUI, "_smeltButton");
    if (engine::Widget* button = forge.get()) {
        button->setEnabled(true);
        button->setTint(engine::color::White);
    }
    return true;
}

bool smeltOrderAtRest() {
    if (!screenShown(UIType_UISmelt) || !controlShown(UIType_UISmelt, "_smeltBtn1")) return false;
    const auto origin = originOf(UIType_UISmelt, "_smeltBtn1");
    return origin && origin->x == SmeltOrderRest;
}

std::vector<Step> steps() {
    return stepsOfRows(Number,
                       {
                           {1, {.condition = forgeReady, .target = "_smeltButton", .screen = UIType_MaincityUI}},
                           {3, {.condition = forgeLit, .target = "_smeltButton", .screen = UIType_MaincityUI}},
                           {4, {.condition = smeltOrderAtRest, .target = "_smeltBtn1", .screen = UIType_UISmelt}},
                           {5, {.target = "_gridView[0].nameSpace._button", .screen = UIType_UISmelt}},
                           // The offer is bought: this chapter must not run again.
                           {6, {.shown = [] { reportGuide(Number + 1); }}},
                           {8, {.target = "_closeButton", .screen = UIType_UISmelt}},
                       });
}

} // namespace

std::unique_ptr<Chapter> makeGuideActor7() {
    return std::make_unique<Chapter>(Number, steps(), guideRows(Number));
}

} // namespace velmora::guide
