#include "main/NetSystem/PacketFactory.h"

#include "main/NetSystem/NetworkWaiting.h"

namespace velmora {

void PacketFactory::add(std::unique_ptr<PacketBase> packet) {
    const int32_t id = packet->id();
    if (!_packets.emplace(id, std::move(packet)).second)
        throw engine::Error("RegisterPacket error: packetID: {} already exist", id);
}

PacketBase* PacketFactory::GetMsgPacket(int32_t id) const {
    const auto found = _packets.find(id);
    return found == _packets.end() ? nullptr : found->second.get();
}

std::vector<int32_t> PacketFactory::ids() const {
    std::vector<int32_t> ids;
    for (const auto& [id, packet] : _packets)
        ids.push_back(id);
    return ids;
}

bool PacketFactory::anyInFlight() const {
    return std::ranges::any_of(_packets, [](const auto& entry) { return entry.second->inFlight(); });
}

void PacketFactory::resetMsgPacket() {
    for (const auto& [id, packet] : _packets)
        packet->forgetRequests();
    // No reply that touches wait for can come now, nor the time-out that would end the wait otherwise.
    cleanNetworkWaitting();
}

} // namespace velmora
