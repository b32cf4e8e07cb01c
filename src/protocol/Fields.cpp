/*
 * Guards wire fields being read or written, throwing when a number leaves its range.
 */
#include "protocol/Fields.h"

namespace velmora::protocol {

void checkRange(int64_t value, int64_t low, int64_t high) {
    if (value < low || value > high) throw WireError("{} is outside {} to {}", value, low, high);
}

} // namespace velmora::protocol
