#pragma once

#include <cstdint>
#include <functional>

#include "main/Config/DataConstDefine.h"
#include "protocol/FightInfo.h"

namespace velmora {

/// The map events whose armies are fought where they stand.
inline constexpr int UprisingEvent = MapEventRow::Uprising, DemonStarEvent = MapEventRow::DemonStar;

/// Fights the uprising (kind 6) or the demon star (13) in a city, unless a fight there is under way. Once the server
/// has begun it, the map steps aside for the fight's view and `begun` gets the outcome, 1 for a win, and the record
/// that the server pushed before its answer (empty when none came first). A refusal, of any code, opens nothing.
void startRefreshBattle(int kind, int32_t city, std::function<void(int outcome, const FightInfo& record)> begun);

} // namespace velmora
