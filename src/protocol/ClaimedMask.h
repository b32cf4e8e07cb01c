#pragma once

#include <cstdint>

// A mask of claimed rewards, as the lord's values and the replies carry it: bit N is set once reward N is claimed.

namespace velmora {

/// Whether bit `bit` of the mask is set. A bit that the mask cannot hold never is.
constexpr bool hasBit(int32_t mask, int bit) {
    return bit >= 0 && bit < 32 && (uint32_t(mask) >> bit & 1);
}

/// The mask with bit `bit`, from 0 to 31, set too.
constexpr int32_t withBit(int32_t mask, int bit) {
    return int32_t(uint32_t(mask) | 1u << bit);
}

} // namespace velmora
