#pragma once

// Answering another lord's call to escort his convoy.

#include "main/ServerData/TalkDataManager.h"

namespace velmora {

/// Shows the call on a banner for ten seconds. One of an unknown convoy kind or level is ignored.
void createProtect(const TalkData& invitation);

/// Asks whether to escort, naming the reward; a yes asks for a team.
void showEscortDialog(const TalkData& invitation);

/// The reward of a convoy as a text: a share of its copper and of its items. `rewardIndex` is 1 to 3.
std::string getRunReward(int rewardIndex, double factor, int level);

/// Asks for a team, and sends it to the convoy.
void ShowGlobalFormation(int32_t requesterId, int msgType);

} // namespace velmora
