#pragma once

#include "protocol/StateCodes.h"
#include "server/core/World.h"

// What the welfare pages, tasks and seven-day targets share with the rest of the server.

namespace velmora {
struct ShopRow;
}

namespace velmora::server {

/// Whether a server-timed window runs now.
bool isWindowOpen(World& world, ActivityWindowId window);

/// The festival's exchange, in the theme's currency or in gold.
void buyFestivalGoods(const Call& call, const ShopRow& goods, int count);

/// The kinds of seven-day target that a feature counts; lord level, stages and research follow the lord himself.
enum SevenTargetType : int {
    SevenStrengthen = 2,
    SevenForge = 4,
    SevenRecruit = 7,
    SevenMiddleRecruit = 8,
    SevenHighRecruit = 9,
    SevenSoldierAdvance = 10,
    SevenWarEvent = 11,
    SevenCityTaken = 13,
};

/// Moves the seven-day target counter of a task type, such as strengthening or forge runs.
void countSevenDayTarget(const Call& call, int taskType, int amount = 1);

/// The merit boxes claimed today, bit i - 1 for box i.
int32_t meritBoxMask(const Call& call);

/// A lord's places by today's and by yesterday's merit, among all lords, bots too; 0 without merit.
struct MeritPlaces {
    int today = 0;
    int yesterday = 0;
};
MeritPlaces meritPlaces(const Call& call);

} // namespace velmora::server
