#include "server/Features.h"

namespace velmora::server {

void installFeatures(World& world) {
#define FEATURE(install)                                                                                               \
    void install(World&);                                                                                              \
    install(world)

    // Hooks run in this order, so it is also the order of the pushes at a login.
    FEATURE(installLogin);
    FEATURE(installSessions);
    FEATURE(installMischief);
    // A new lord's first day starts before his seed is laid, so that the seed's own allowances stand.
    FEATURE(installCalendar);
    FEATURE(installLords);
    FEATURE(installShops);
    FEATURE(installRecharge);
    FEATURE(installCards);
    FEATURE(installMystery);
    FEATURE(installFriends);
    FEATURE(installFormations);
    FEATURE(installEnergy);
    FEATURE(installAskedFights);
    FEATURE(installUnits);
    FEATURE(installTavern);
    FEATURE(installDrills);
    FEATURE(installEquipment);
    FEATURE(installWarFlag);
    FEATURE(installResearch);
    FEATURE(installForge);
    FEATURE(installStages);
    FEATURE(installGuide);
    FEATURE(installArena);
    FEATURE(installWorldMap);
    FEATURE(installRankings);
    FEATURE(installChat);
    FEATURE(installMail);
    FEATURE(installPalace);
    FEATURE(installActivityWindows);
    FEATURE(installWelfare);
    FEATURE(installTasks);

#undef FEATURE
}

} // namespace velmora::server
