#pragma once

// The ways into a campaign stage, which the stage select and the result screen share.

namespace velmora {

/// Whether the lord has the orders for a stage. Offers to buy some when he has not.
bool checkOrders();
/// Whether the lord's level opens the stage. Tells him the level when it does not.
bool checkLordLevel(int stageIndex);

/// Loads a normal stage, asks the server for it, and opens its battle.
void enterLiveStage(int stageIndex);
/// Loads a boss stage and opens its fight with formation 1 to 3.
void enterBossStage(int stageIndex, int formation);

/// Tells the player that the server has refused a stage, and takes him back to the campaign map.
void returnFromRefusedStage();

} // namespace velmora
