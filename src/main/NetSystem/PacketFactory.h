#pragma once

#include "main/NetSystem/PacketBase.h"

#include <map>

namespace velmora {

/// Holds the packet object of every message id.
class PacketFactory {
public:
    /// Throws `engine::Error` when an id is taken.
    template <class... Packet>
    void RegisterMsgPacket() {
        (add(std::make_unique<Packet>()), ...);
    }

    PacketBase* GetMsgPacket(int32_t id) const;

    template <msg::RequestMessage M>
    RequestPacket<M>* GetMsgPacket() const {
        return dynamic_cast<RequestPacket<M>*>(GetMsgPacket(M::id));
    }

    std::vector<int32_t> ids() const;
    bool anyInFlight() const;
    /// Gives up on every request that is in flight, and lets touches through again.
    void resetMsgPacket();

private:
    void add(std::unique_ptr<PacketBase> packet);

    std::map<int32_t, std::unique_ptr<PacketBase>> _packets;
};

/// Registers the packet classes of every area. PacketList.cpp lists the areas.
void registerPacketList(PacketFactory& packets);

} // namespace velmora
