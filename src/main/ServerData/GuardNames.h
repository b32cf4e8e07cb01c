#pragma once

#include "protocol/messages/Map.h"

#include <string_view>

namespace velmora {

/// The name that a city battle shows for a guard of this kind, whatever the wire names it; empty for any other
/// kind of entry.
constexpr std::string_view guardName(int kind) {
    switch (kind) {
    case armykind::Garrison: return "守城军";
    case armykind::CapitalGuard: return "禁卫军";
    case armykind::Sovereign: return "主公";
    case armykind::RoyalGuard: return "御林军";
    default: return {};
    }
}

} // namespace velmora
