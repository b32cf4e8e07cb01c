#pragma once

#include "engine/base/Service.h"

#include <cstdint>
#include <iterator>

namespace velmora::engine {

/// A small seeded generator (SplitMix64) that gives the same numbers everywhere.
class Random {
public:
    explicit Random(uint64_t seed = 0) : _state(seed) {}

    void seed(uint64_t seed) { _state = seed; }

    uint64_t next() {
        uint64_t z = _state += 0x9e3779b97f4a7c15;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }

    /// From `low` to `high`, both included.
    int between(int low, int high) {
        return high <= low ? low : int(low + int64_t(next() % (int64_t(high) - low + 1)));
    }

    /// From 0 up to, but not including, 1.
    double unit() { return double(next() >> 11) * 0x1p-53; }

    /// One element of a list that is not empty.
    template <class Range>
    const auto& pick(const Range& range) {
        return *std::next(std::begin(range), between(0, int(std::size(range)) - 1));
    }

private:
    uint64_t _state;
};

/// The generator for everything but battles, which own theirs.
inline Random& rng() {
    return service<Random>();
}

} // namespace velmora::engine
