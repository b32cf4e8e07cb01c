/*
 * Builds the country-war steps as plain Step values that name controls of the world map screen.
 * Conditions look the map up again on each call instead of keeping a pointer, so a step made
 * before the map opens can still find it.
 */
#include "main/Guide/chapters/WarSteps.h"

#include <fmt/format.h>

namespace velmora::guide {

WorldMapGuide* worldMap() {
    return guideScreen<WorldMapGuide>(UIType_WorldMap);
}

NoviceMapGuide* gMapView() {
    WorldMapGuide* map = worldMap();
    return map ? map->noviceMap() : nullptr;
}

Step replenishButton() {
    return {.condition = [] { return worldMap() != nullptr; }, .target = "_addButton1", .screen = UIType_WorldMap};
}

Step replenishConfirm() {
    return {.condition =
                [] {
                    WorldMapGuide* map = worldMap();
                    return map && map->hasTip();
                },
            .target = "_teamSpcace._team1",
            .screen = UIType_WorldMap};
}

// The world map answers for the controls of the novice map over it.
Step noviceCity(int city) {
    // City 3 targets _level2003: the number is appended as it is, without padding.
    return {.condition = [] { return gMapView() != nullptr; },
            .target = fmt::format("_level200{}", city),
            .screen = UIType_WorldMap};
}

Step noviceMarch() {
    return {.target = "_build.nameSpace._buildButton_3", .screen = UIType_WorldMap};
}

Step noviceAttack() {
    return {.target = "_build.nameSpace._buildButton_1", .screen = UIType_WorldMap};
}

} // namespace velmora::guide
