#pragma once

#include "server/core/World.h"

#include <array>
#include <set>

// The welfare pages' shared pieces: a lord's welfare record, the day on which the pages start afresh, and the money
// that a recharge adds to their counters.

namespace velmora {
struct RechargeRow;
}

namespace velmora::server::welfare {

using namespace PacketState;

inline constexpr int SevenDays = 7;

/// What a lord's welfare needs beyond his values.
struct Welfare {
    static constexpr std::string_view key = "welfare";

    int32_t day = 0; ///< the server day of the last reset
    uint8_t onlineId = 0;
    double onlineReadyAt = 0;
    uint8_t holidayId = 0;
    double holidayReadyAt = 0;
    std::set<int32_t> codeKinds;                 ///< of the gift codes redeemed
    std::array<int32_t, SevenDays> sevenMoney{}; ///< recharged on each of the first seven days

    void fields(auto& io) { io(day, onlineId, onlineReadyAt, holidayId, holidayReadyAt, keyed(codeKinds), sevenMoney); }
};

/// Told on a lord's first catch-up of each server day, for the pages that start it afresh.
struct WelfareDay {
    Hook<Call&> turned;
};

/// The money a product adds to the recharge counters, in the unit that the edition's thresholds and price texts
/// use: yuan by default; in "tw" a fifth of its MyCard points, whatever road paid for it.
int32_t rechargedMoney(const World& world, const RechargeRow& product);

} // namespace velmora::server::welfare
