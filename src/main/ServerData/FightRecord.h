#pragma once

#include "engine/base/Service.h"
#include "protocol/FightInfo.h"

namespace velmora {

/// The record of the fight that is being shown, or is about to be.
inline FightInfo& G_FightInfo() {
    return engine::service<FightInfo>();
}

} // namespace velmora
