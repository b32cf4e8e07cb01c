#pragma once

#include "engine/base/Lifetime.h"
#include "main/Config/DataConstDefine.h"

#include <optional>
#include <string>
#include <vector>

// The checks that the world map and the country war make before the lord acts: which team acts, whether it may, what a
// convene, a borrow, a flight or a rallying costs, and whether two cities are neighbours. A refusal shows its own tip
// or dialog; a check that lets the lord act sends the request itself, unless it hands over to a callback.

namespace velmora {

/// Makes a team, counted from 1, the active one: its city, soldiers, battle, duel and prison.
void changeTeam(int team);

/// True, with a tip, when the team (the active one by default) may not act: it fights, is captive, or duels.
bool checkPvpAction(std::optional<int> team = {});
/// True, with the tip that `checkPvpAction` gives, while the active team is held in a prison: it neither moves nor
/// takes soldiers there.
bool refuseCaptive();

/// True when the active team lacks soldiers and a refill can be had, so that the caller refills. Without a free refill
/// it asks whether to spend a recruit order, and without either it offers to buy one.
bool checkMapMove(const engine::Callback& refill);
/// Refills at once with a free refill; otherwise as `checkMapMove`.
void checkMapMove1(const engine::Callback& refill);
/// Only for a team without any soldier: refills without asking, or offers to buy a recruit order.
void checkMapMove2(const engine::Callback& refill);

/// Convenes the country's lords to the active team's city, after asking when it costs gold.
void checkConvene();
/// The free convenes left over the free convenes ("1/3"), or the gold price.
std::string getConveneCost();
/// The gold price of the next convene, 0 while one is free.
int conveneCost();

/// Borrows soldiers for the active team's city battle.
void checkShadow();
/// The gold price of the next borrow, 0 while one is free.
int getShadowCost();
/// The free borrows left over the free borrows, or the gold price.
std::string getShadowShow();

/// Flies a team that the lord picks to the boss city. `picked` runs with the team's index before the flight is sent.
void checkBossTeleport(int32_t city, std::function<void(int team)> picked, int teleportsUsed);
int bossTeleportCost(int teleportsUsed);

/// Pays for rallying the troops at the boss; `paid` sends the request.
void checkBossAttackBuff(int buffPercent, engine::Callback paid);
int bossAttackBuffCost(int buffPercent);

/// The neighbours of a city; with another city above 0, none unless that one is among them.
std::optional<std::vector<int32_t>> checkMapCity(int32_t city, int32_t other = -1);

} // namespace velmora
