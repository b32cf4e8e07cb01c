#pragma once

#include "main/Config/DataConstDefine.h"
#include "protocol/messages/Map.h"

#include <optional>
#include <string>

namespace velmora {

/// The demon king's own name, after his title "魔王".
inline constexpr const char* BossName = "蚩尤";
/// The city where the world boss stands.
inline constexpr int32_t BossCityId = ImperialCity;
inline constexpr int BossTeleports = msg::MapTeleport::Most;

/// What a place of the boss's damage ranking earns: the ten first an item and copper, the others copper alone.
struct BossRankReward {
    int row = 0; ///< of the event award table; 0 for no place
    int itemId = 0;
    int itemCount = 0;
    int copper = 0;
};
BossRankReward bossRankReward(int rank);

/// The copper of a place as the boss panel writes it: beyond the 31st always in ten-thousands, else from 100000 on.
std::string panelCopper(int rank, int copper);
/// As the ranking popup writes it: in ten-thousands only above 100000.
std::string rankingCopper(int copper);

/// Teleports left of the five, as the panel and the result popup say it.
std::string teleportsLeft(int used);

/// Why the lord may not fly to the boss after `used` flights, as the tip that tells him: the boss has fallen, or the
/// flights are spent. None while he may.
std::optional<std::string> flightBarred(int used);
/// Why the lord may not rally his teams against the boss, as the tip that tells him: the boss has fallen. None while
/// he may.
std::optional<std::string> buffBarred();
/// Why no fight against the boss can come any more, as the tip that tells him: the boss has fallen. None while one
/// can.
std::optional<std::string> fightBarred();
/// What the tip says of a rally that the server refused with `result`.
std::string buffRefused(int32_t result);
/// What the tip says of a flight to the boss that the server refused with `result`.
std::string flightRefused(int32_t result);

} // namespace velmora
