#include "engine/services/Encoding.h"

#include <gtest/gtest.h>

namespace velmora::engine {
namespace {

TEST(Encoding, MatchesKnownValues) {
    EXPECT_EQ(base64(""), "");
    EXPECT_EQ(base64("\xfb\xff"), "+/8=");
    EXPECT_EQ(percentEncode("a-Z_9 &+/=吴"), "a-Z_9%20%26%2B%2F%3D%E5%90%B4");
    EXPECT_EQ(sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

} // namespace
} // namespace velmora::engine
