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

/// Merit that a city battle earns, by kind, in hundredths.
struct MeritEarned {
    int32_t defence = 0;
    int32_t kills = 0;
    int32_t attack = 0;
    int32_t finalBlows = 0;
};

/// Adds a lord's merit by kind, as far as the cap of his band for the day leaves room (the kinds in the order of the
/// feats screen), and gives the hundredths added.
int32_t earnMerit(const Call& call, const MeritEarned& earned);

/// The merit boxes claimed today, bit i - 1 for box i.
int32_t meritBoxMask(const Call& call);

/// A lord's places by today's and by yesterday's merit, among all lords, bots too; 0 without merit.
struct MeritPlaces {
    int today = 0;
    int yesterday = 0;
};
MeritPlaces meritPlaces(const Call& call);

} // namespace velmora::server
