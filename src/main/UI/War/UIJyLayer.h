#pragma once

#include "protocol/messages/War.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

/// An army in a prison, its release time in device seconds.
struct PrisonerEntry {
    int32_t id = 0; ///< `ArmyId`
    std::string name;
    int level = 0;
    int vip = 0;
    int side = 0;
    int32_t appearance = 0;
    int32_t offical = PalaceRankCount;
    int64_t time = 0;
};

struct UIJyLayerArgs {
    std::vector<PrisonerEntry> data;
    int side = 0; ///< whose prison it is
};

/// The gold that buys a team out with so many seconds left: one for every ten seconds begun.
int jailbreakPrice(int64_t secondsLeft);

/// Asks for a country's prisoners, and shows them when the server answers.
void openPrison(int side);

} // namespace velmora
