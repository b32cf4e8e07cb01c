/*
 * Keeps the last registered world-map context together with its lifetime, so a lookup after that
 * context has ended returns null, not a dangling pointer.
 */
#include "main/UI/WorldMap/WorldMapContext.h"

#include "engine/base/Service.h"

namespace velmora {
namespace {

struct OpenMap {
    WorldMapContext* map = nullptr;
    engine::Lifetime lifetime;
};

} // namespace

void setOpenMapContext(WorldMapContext& map) {
    engine::service<OpenMap>() = {&map, map.lifetime()};
}

WorldMapContext* openMapContext() {
    const auto& open = engine::service<OpenMap>();
    return open.map && open.lifetime.alive() ? open.map : nullptr;
}

} // namespace velmora
