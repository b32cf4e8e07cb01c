#include "main/UI/War/WarMap.h"

#include "engine/base/Service.h"

namespace velmora {
namespace {

struct InstalledMap {
    WarMap* map = nullptr;
    engine::Lifetime lifetime;
};

} // namespace

void setWarMap(WarMap& map, engine::Lifetime lifetime) {
    engine::service<InstalledMap>() = {&map, std::move(lifetime)};
}

WarMap* warMap() {
    const auto& installed = engine::service<InstalledMap>();
    return installed.map && installed.lifetime.alive() ? installed.map : nullptr;
}

} // namespace velmora
