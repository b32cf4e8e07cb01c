/*
 * XORs frame bytes with one mask byte, so applying the same call twice restores them.
 */
#include "protocol/Masking.h"

#include "protocol/PacketFrame.h"

namespace velmora::protocol {

void EncryptFrom(std::string& frame, size_t pos, std::string_view key) {
    // An empty key throws `std::out_of_range` here, before any byte changes.
    const char mask = key.at(0);
    for (size_t index = pos - 1; index < frame.size(); ++index)
        frame[index] ^= mask;
}

void Encrypt(std::string& frame) {
    EncryptFrom(frame, PACKET_LEN + 2, frame.substr(PACKET_LEN, 1));
}

void DeEncrypt(std::string& bytes, uint8_t packetType) {
    EncryptFrom(bytes, 1, std::string(1, char(packetType)));
}

} // namespace velmora::protocol
