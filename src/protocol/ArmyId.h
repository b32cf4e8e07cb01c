#pragma once

#include <cstdint>

namespace velmora {

/// A lord's teams have the indices 0 to 2.
inline constexpr int TeamCount = 3;

/// The id under which the map server knows one team of one lord.
struct ArmyId {
    /// Player ids stay below this.
    static constexpr int32_t TeamStride = 100'000'000;

    int32_t value = 0;

    static constexpr ArmyId of(int32_t uid, int team) { return {int32_t(uid + int64_t{team} * TeamStride)}; }

    constexpr int32_t uid() const { return value % TeamStride; }
    constexpr int team() const { return value / TeamStride; }
    constexpr bool operator==(const ArmyId&) const = default;

    void fields(auto& io) { io(value); }
};

} // namespace velmora
