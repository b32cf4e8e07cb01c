#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Lifetime.h"
#include "main/Config/DataConstDefine.h"
#include "protocol/FightInfo.h"

namespace velmora {

/// The map events whose armies are fought where they stand.
inline constexpr int UprisingEvent = MapEventRow::Uprising, DemonStarEvent = MapEventRow::DemonStar;

/// Fights the uprising (kind 6) or the demon star (13) in a city, unless a fight there is under way. Once the server
/// has begun it, the map steps aside for the fight's view and `begun` gets the outcome, 1 for a win, and the record
/// that the server pushed before its answer (empty when none came first). A refusal, of any code, opens nothing.
///
/// The fight waits for its answer and its record while `waiting` stands: its starter keeps it and lets it go when he
/// goes, and a reconnection, which gives up the request, ends it too. A fight started again ends the earlier wait.
void startRefreshBattle(int kind, int32_t city, engine::Scope& waiting,
                        std::function<void(int outcome, const FightInfo& record)> begun);

} // namespace velmora
