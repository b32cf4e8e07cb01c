/*
 * Checks base64 and percent encoding against fixed results, including padding, both special base64
 * digits and a multi-byte character.
 */
#include "engine/services/Encoding.h"

#include <gtest/gtest.h>

namespace velmora::engine {
namespace {

TEST(Encoding, MatchesKnownValues) {
    EXPECT_EQ(base64(""), "");
    EXPECT_EQ(base64("\xfb\xff"), "+/8=");
    EXPECT_EQ(percentEncode("a-Z_9 &+/=吴"), "a-Z_9%20%26%2B%2F%3D%E5%90%B4");
}

} // namespace
} // namespace velmora::engine
