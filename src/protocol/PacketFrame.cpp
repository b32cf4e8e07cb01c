/*
 * Turns messages into frame bytes and cuts received bytes back into messages. `next` merely moves
 * `_consumed` on; the following `append` erases what was passed.
 */
#include "protocol/PacketFrame.h"

#include "protocol/ByteStream.h"

namespace velmora::protocol {

std::string PacketFrame::bytes() const {
    // This limit also keeps the length within the `uint16_t` it is cast to below.
    if (oversized()) throw WireError("message 0x{:x} takes {} bytes, more than a frame holds", id, length());
    ByteWriter header;
    header(uint16_t(length()), int32_t{id});
    return header.bytes() + body;
}

void FrameAssembler::append(std::string_view bytes) {
    _bytes.erase(0, std::exchange(_consumed, 0));
    _bytes += bytes;
}

std::optional<PacketFrame> FrameAssembler::next() {
    const auto unread = std::string_view(_bytes).substr(_consumed);
    if (unread.size() < HeaderSize) return std::nullopt;

    uint16_t length = 0;
    int32_t id = 0;
    ByteReader header(unread);
    header(length, id);
    // A length of 6 is a whole frame with an empty body.
    if (length < HeaderSize) throw WireError("invalid contentLen: {} type: {}", length, id);
    // Nothing is consumed yet, so the header is read again on the next call.
    if (unread.size() < length) return std::nullopt;

    _consumed += length;
    return PacketFrame{id, std::string(unread.substr(HeaderSize, length - HeaderSize))};
}

} // namespace velmora::protocol
