/*
 * Publishes the world-map screen's board for a given lifetime, so that callers reach it without
 * owning it.
 */
#include "main/NetSystem/MapScreenLink.h"

#include "engine/base/Installed.h"

namespace velmora {

void setMapCityBoard(MapCityBoard& board, engine::Lifetime lifetime) {
    engine::install(board, std::move(lifetime));
}

MapCityBoard* mapCityBoard() {
    return engine::installed<MapCityBoard>();
}

} // namespace velmora
