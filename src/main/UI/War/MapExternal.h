#pragma once

#include <array>
#include <string>

// The panels of the war's timed events that the world map screen opens: the war on a country, the treasure cities, and
// the schedule of the war's bands from which both, and the boss's panel, open for information.

namespace velmora {

class View;

void showDestroyCountry(View& map);
/// `information` shows what the treasure is, without a countdown or a claim.
void showUniverseTreasure(View& map, bool information = false);
void createMapActivity(View& map);

/// Where the day stands in the war's three bands, by the local hour.
struct WarDay {
    int state = 0;    ///< 1 to 3 a band runs; 4 after the first, 5 after the second, 6 before the first
    int nextBand = 0; ///< the band that runs or comes next, 1 to 3
    bool running = false;
};
WarDay warDayAt(int hour, bool tw);

/// What the three band labels read in a day state: "" for none, "*" for the countdown.
std::array<std::string, 3> bandLabels(int state);
/// The hour of each band's activity, as the schedule names it.
std::array<const char*, 3> activityTimes(bool tw);

} // namespace velmora
