#pragma once

#include <cstdint>

// What the features whose play moves a seven-day target, and the map's merit page, ask of the tasks.

namespace velmora::server {

struct Call;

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
