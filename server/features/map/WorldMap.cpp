#include "server/core/World.h"

// The world map: the land's armies and marches, the war phases, soldiers, help in battle, events, awards, fog and
// the bots. The ticks run in this order: the clock's moments, the marches, the city battles, then the rest.

namespace velmora::server {

namespace map {
void installPhases(World&);
void installArmies(World&);
void installBoss(World&);
void installBattles(World&);
void installDuels(World&);
void installPrison(World&);
void installSoldiers(World&);
void installConvenes(World&);
void installEvents(World&);
void installEventFights(World&);
void installAwards(World&);
void installFog(World&);
void installBots(World&);
void installConvoys(World&);
void installWarEvents(World&);
} // namespace map

void installWorldMap(World& world) {
    installParts(world, {map::installPhases, map::installArmies, map::installBoss, map::installBattles,
                         map::installDuels, map::installPrison, map::installSoldiers, map::installConvenes,
                         map::installEvents, map::installEventFights, map::installAwards, map::installFog,
                         map::installBots, map::installConvoys, map::installWarEvents});
}

} // namespace velmora::server
