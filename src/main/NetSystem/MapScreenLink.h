#pragma once

#include "engine/base/Lifetime.h"

#include <cstdint>

namespace velmora {

/// What the city push tells the world-map screen at once, before any event: the screen draws a city's holder and
/// battle the moment they change. The screen installs itself from its opening to its closing.
class MapCityBoard {
public:
    /// Whether the screen draws this city.
    virtual bool hasCityView(int32_t city) const = 0;
    /// 0 at peace, 1 at war, as the screen draws it.
    virtual int cityViewState(int32_t city) const = 0;
    /// `side` counts from 1, as the world-map table does.
    virtual void updateCitySide(int32_t city, int side) = 0;
    virtual void updateCityState(int32_t city, int state) = 0;

protected:
    ~MapCityBoard() = default;
};

void setMapCityBoard(MapCityBoard& board, engine::Lifetime lifetime);
/// None while the world map is not open.
MapCityBoard* mapCityBoard();

} // namespace velmora
