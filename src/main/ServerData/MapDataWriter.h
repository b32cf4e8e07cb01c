#pragma once

#include "main/ServerData/GuoZhanServerDataManager.h"

namespace velmora {

/// The war model as its packet classes change it. Only the network layer and the model's resets include this;
/// screens read the model through `GetMapData()`.
inline WorldMapDataManager& writeMapData() {
    return engine::service<WorldMapDataManager>();
}

} // namespace velmora
