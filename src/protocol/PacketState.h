#pragma once

#include <cstdint>

/// The result code that starts every reply. A code is never renumbered.
namespace velmora::PacketState {

inline constexpr int32_t Success = 0;

// Any request. These stay clear of 1 and of 256 and up, which single messages use.
inline constexpr int32_t GX_EFAIL = 2;     ///< not possible now, or not affordable
inline constexpr int32_t GX_EPARAM = 3;    ///< a field is wrong; at the login, the password
inline constexpr int32_t GX_ENOTEXIST = 4; ///< no such account or thing
inline constexpr int32_t GX_EBUSY = 5;
inline constexpr int32_t GX_EDUP = 6;  ///< already done or already there
inline constexpr int32_t GX_EMORE = 7; ///< over a limit
inline constexpr int32_t GX_EAGAIN = 8;

// Registration
inline constexpr int32_t LordNameTaken = 257;
inline constexpr int32_t AccountTaken = 258;
inline constexpr int32_t AccountReserved = 259;

// Main city

// Formations

// Campaign stages

// Arena and battle reports

// Shops, VIP and recharge

} // namespace velmora::PacketState
