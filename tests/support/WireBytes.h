#pragma once

#include "protocol/ByteStream.h"

#include <gtest/gtest.h>

namespace velmora::test {

/// Bytes written as pairs of hexadecimal digits, with text in single quotes: "02000000 'ab' ff".
std::string bytesOf(std::string_view notation);

/// Two digits for each byte, for failure messages that can be read.
std::string hexOf(std::string_view bytes);

/// Pins a body to bytes worked out by hand. Client and server share the field lists, so a wrong order would survive
/// any round trip. Also checks that the bytes read back as the same body, and that no shorter run of them does.
/// The caller's place comes from the builtins, since the fuzz preset's clang has no `std::source_location`.
template <class Body>
void expectWire(const Body& body, std::string_view notation, const char* file = __builtin_FILE(),
                int line = __builtin_LINE()) {
    const testing::ScopedTrace trace(file, line, "the pinned body");
    const std::string bytes = bytesOf(notation);
    ASSERT_EQ(hexOf(protocol::encode(body)), hexOf(bytes));
    EXPECT_EQ(hexOf(protocol::encode(protocol::decode<Body>(bytes))), hexOf(bytes));
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_THROW(protocol::decode<Body>(bytes.substr(0, size)), protocol::WireError) << "cut to " << size;
    }
}

} // namespace velmora::test
