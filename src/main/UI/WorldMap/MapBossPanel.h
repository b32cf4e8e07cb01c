#pragma once

#include "main/UI/Framework/View.h"
#include "main/UI/Toolkit/Countdown.h"
#include "main/UI/WorldMap/MapContext.h"

// The boss at the map's edge: the count to its coming, then its health while it lives, then a reward button.

namespace velmora {

class MapBossPanel {
public:
    /// The city where the boss stands.
    static constexpr int32_t BossCity = 600099;

    MapBossPanel(MapContext& map, View& screen);

    void updateBossState();

private:
    MapContext& _map;
    View& _screen;
    Countdown _coming;
};

} // namespace velmora
