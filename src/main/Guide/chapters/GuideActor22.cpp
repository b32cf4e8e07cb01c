// Chapter 22, the last: team 1 replenished on the real world map, and its mini map opened and closed.

#include "main/Guide/GuideTarget.h"
#include "main/Guide/chapters/WarSteps.h"

namespace velmora::guide {
namespace {

/// The team panel's button has its place at this x on its layout once the panel has slid in.
constexpr float TeamPanelAtRest = 19;

bool panelSlidIn() {
    WorldMapGuide* map = worldMap();
    if (!map) return false;
    const engine::Handle<engine::Widget> button = map->guideTarget("_addButton");
    return button.get() && onLayout(*button.get(), button.get()->worldPosition()).x >= TeamPanelAtRest;
}

bool worldMapReady() {
    WorldMapGuide* map = worldMap();
    if (!map || !focusOn(UIType_WorldMap)) return false;
    // A chapter of the novice map that gave up left its map behind; this one works on the world itself.
    if (map->noviceMap()) map->removeNoviceMap();
    return screenShown(UIType_WorldMap) && panelSlidIn();
}

} // namespace

std::unique_ptr<Chapter> makeGuideActor22() {
    StepsByRow byRow;
    // The dialog waits for the replenish button without pointing at it.
    byRow[1] = {.condition = worldMapReady, .target = "_addButton1", .screen = UIType_WorldMap};
    byRow[2] = {.condition = panelSlidIn, .target = "_addButton1", .screen = UIType_WorldMap};
    byRow[3] = replenishConfirm();
    byRow[6] = {.target = "_smallMapButton", .screen = UIType_WorldMap};
    // The mini map pops in: its close button is pointed at once it has come to rest.
    byRow[7] = {.condition = [] { return focusOn(UIType_MiniMap) && noScreenAction() && waitTime(30); }};
    byRow[8] = {.condition = noScreenAction, .target = "_closeButton", .screen = UIType_MiniMap};
    return std::make_unique<Chapter>(22, stepsOfRows(22, std::move(byRow)), guideRows(22));
}

} // namespace velmora::guide
