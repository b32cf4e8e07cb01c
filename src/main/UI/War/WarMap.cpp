/*
 * Publishes a WarMap through the engine for a given lifetime and looks it up again.
 */
#include "main/UI/War/WarMap.h"

#include "engine/base/Installed.h"

namespace velmora {

void setWarMap(WarMap& map, engine::Lifetime lifetime) {
    engine::install(map, std::move(lifetime));
}

WarMap* warMap() {
    return engine::installed<WarMap>();
}

} // namespace velmora
