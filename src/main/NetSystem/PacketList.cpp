#include "main/NetSystem/PacketFactory.h"

namespace velmora {

void registerPacketList(PacketFactory& packets) {
#define AREA(registerPackets)                                                                                          \
    void registerPackets(PacketFactory&);                                                                              \
    registerPackets(packets)

    AREA(registerSessionPackets);

#undef AREA
}

} // namespace velmora
