#include "main/NetSystem/MapScreenLink.h"

#include "engine/base/Service.h"

namespace velmora {
namespace {

struct InstalledBoard {
    MapCityBoard* board = nullptr;
    engine::Lifetime lifetime;
};

} // namespace

void setMapCityBoard(MapCityBoard& board, engine::Lifetime lifetime) {
    engine::service<InstalledBoard>() = {&board, std::move(lifetime)};
}

MapCityBoard* mapCityBoard() {
    const auto& installed = engine::service<InstalledBoard>();
    return installed.board && installed.lifetime.alive() ? installed.board : nullptr;
}

} // namespace velmora
