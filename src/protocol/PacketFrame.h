#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::protocol {

inline constexpr size_t PACKET_LEN = 2;
inline constexpr size_t PACKET_TYPELEN = 4;
inline constexpr size_t HeaderSize = PACKET_LEN + PACKET_TYPELEN;
/// The longest frame that a receiver accepts, header included.
inline constexpr size_t PACKET_MAX_LEN = 40000;

/// One message on the wire: a uint16 length that counts the whole frame, an int32 id, the body.
struct PacketFrame {
    int32_t id = 0;
    std::string body;

    size_t length() const { return HeaderSize + body.size(); }
    bool oversized() const { return length() > PACKET_MAX_LEN; }

    /// Throws `WireError` for a frame that no receiver would accept.
    std::string bytes() const;
};

/// Cuts the bytes of one connection into frames, however they were split on the way.
class FrameAssembler {
public:
    void append(std::string_view bytes);

    /// The next whole frame, oversized ones too. Throws `WireError` at a length that is shorter than a header: there
    /// is no telling where the next frame starts, so the connection has to go.
    std::optional<PacketFrame> next();

private:
    std::string _bytes;
    size_t _consumed = 0;
};

} // namespace velmora::protocol
