/*
 * Fills a `PacketFactory` by calling one registration function for each area of the game. The
 * macro declares the function and calls it in one step, so that an area needs no header of its
 * own.
 */
#include "main/NetSystem/PacketFactory.h"

namespace velmora {

void registerPacketList(PacketFactory& packets) {
// The declaration inside the function body still names a member of `velmora`, so an area must
// define its function there and outside any unnamed namespace, or linking fails.
#define AREA(registerPackets)                                                                                          \
    void registerPackets(PacketFactory&);                                                                              \
    registerPackets(packets)

    AREA(registerLoginPackets);
    AREA(registerSessionPackets);
    AREA(registerPlayerPackets);
    AREA(registerRewardPackets);
    AREA(registerArmyPackets);
    AREA(registerFormationPackets);
    AREA(registerItemPackets);
    AREA(registerEquipmentPackets);
    AREA(registerShopPackets);
    AREA(registerRechargePackets);
    AREA(registerSocialPackets);
    AREA(registerFightPackets);
    AREA(registerStagePackets);
    AREA(registerArenaPackets);
    AREA(registerMapPackets);
    AREA(registerWarPackets);
    AREA(registerActivityPackets);

#undef AREA
}

} // namespace velmora
