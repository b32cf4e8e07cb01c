#include "server/core/World.h"

// The welfare pages: sign-in, chain and level gifts, the festival, recharge rewards, the seven days, copper draws,
// lucky wheels and gift codes. The hooks run in this order: the bots' wins on the wheels ahead of the day's turn, and
// the chains' pushes at a login ahead of the seven days'.

namespace velmora::server {

namespace welfare {
void installLuckyWheels(World&);
void installDays(World&);
void installSignIn(World&);
void installGifts(World&);
void installFestival(World&);
void installRechargeTiers(World&);
void installSevenDays(World&);
void installCopperDraws(World&);
void installGiftCodes(World&);
} // namespace welfare

void installWelfare(World& world) {
    installParts(world, {welfare::installLuckyWheels, welfare::installDays, welfare::installSignIn,
                         welfare::installGifts, welfare::installFestival, welfare::installRechargeTiers,
                         welfare::installSevenDays, welfare::installCopperDraws, welfare::installGiftCodes});
}

} // namespace velmora::server
