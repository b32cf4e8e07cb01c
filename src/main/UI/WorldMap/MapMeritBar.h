#pragma once

#include "main/UI/Framework/View.h"
#include "main/UI/WorldMap/EdgeSlide.h"
#include "protocol/messages/Map.h"

#include <optional>

// The lord's merit at the edge of the map: his points against the cap of his level's band, a mark while a reached
// chest waits to be opened, and the arrow that slides the bar out of the way and back.

namespace velmora {

/// The first of the five chests (from 1) that the points reach and that is not claimed yet.
std::optional<int> firstWaitingChest(int merit, int cap, const std::array<bool, msg::MexpOpen::BoxCount>& claimed);

class MapMeritBar {
public:
    explicit MapMeritBar(View& screen);

    /// Redraws the bar and asks which chests are claimed.
    void initFeatsValueText();
    /// The bar with its arrow, which slides it out of the way and back.
    EdgeSlide& slide() { return _slide; }

private:
    bool outOfView() const { return _slide.outOfView(); }
    void featMoveCallBack();

    View& _screen;
    engine::Node& _markHolder;
    EdgeSlide _slide;
};

} // namespace velmora
