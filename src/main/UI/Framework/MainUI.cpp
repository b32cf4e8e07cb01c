/*
 * Slides the edge panels of several screens out of and into view together, driven by one table.
 * Hiding and showing walk the same rows and skip screens that are not open. The shared screen
 * state holds whether the panels count as visible and whether the slide in has ended, and both
 * functions consult it first, so repeated calls do nothing.
 */
#include "main/UI/Framework/MainUI.h"

#include "main/UI/Framework/ScreenState.h"
#include "main/UI/Framework/UISystem.h"

namespace velmora {

using namespace engine;

namespace {

struct SlidingPanel {
    UIType screen;
    std::string_view name;
    Vec2 hiddenOffset;
    float hideSeconds;
};

constexpr SlidingPanel Panels[] = {
    {UIType_BottomList, "_panelBottom", {0, -300}, 0.5f},     {UIType_BottomList, "_panelTop", {0, 200}, 0.5f},
    {UIType_MaincityUI, "Panel_RightTop", {0, 200}, 0.2f},    {UIType_MaincityUI, "Panel_LeftBottom", {-200, 0}, 0.2f},
    {UIType_MaincityUI, "Panel_RightBottom", {200, 0}, 0.2f}, {UIType_MaincityUI, "_panelBottom", {0, -200}, 0.5f},
    {UIType_WorldMap, "Panel_RightTop", {0, 200}, 0.2f},      {UIType_WorldMap, "Panel_LeftTop", {-200, 0}, 0.2f},
    {UIType_WorldMap, "Panel_RightCenter", {200, 0}, 0.2f},   {UIType_WorldMap, "Panel_RightBottom", {200, 0}, 0.2f},
    {UIType_WorldMap, "_panelBottom", {0, -200}, 0.5f}};

constexpr float ShowSeconds = 0.4f;

} // namespace

void hideMainUI() {
    if (!screenState().gMainUIVisible) return;
    // With the bottom list closed the flag stays true, so the panels below still slide and a later
    // call slides them again.
    if (isUIOpen(UIType_BottomList)) screenState().gMainUIVisible = false;
    for (const auto& [screen, name, hiddenOffset, seconds] : Panels)
        if (isUIOpen(screen)) uiSystem().find(screen)->slideEdgePanel(name, std::nullopt, hiddenOffset, seconds);
}

void showMainUI(bool force) {
    if ((screenState().gMainUIVisible && !force) || !isUIOpen(UIType_BottomList)) return;
    screenState().gMainUIVisible = true;
    screenState().gIsMainActionEnd = false;
    // Each panel comes in over `ShowSeconds`, whatever its `hideSeconds`, so one timer of that
    // length serves them all.
    scheduler().after(ShowSeconds, Lifetime::forever(), [] { screenState().gIsMainActionEnd = true; });
    for (const SlidingPanel& panel : Panels)
        if (isUIOpen(panel.screen))
            uiSystem().find(panel.screen)->slideEdgePanel(panel.name, panel.hiddenOffset, {}, ShowSeconds);
}

} // namespace velmora
