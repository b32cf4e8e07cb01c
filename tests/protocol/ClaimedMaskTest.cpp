/*
 * Checks the two helpers that read and set single bits in a 32-bit mask held as a signed integer.
 * Reading tolerates bit numbers outside 0 to 31 and answers false for them.
 */
#include "protocol/ClaimedMask.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(ClaimedMask, TestsOnlyTheBitsItHolds) {
    struct Case {
        int32_t mask;
        int bit;
        bool set;
    };
    // Shifting a 32-bit value by 32, 64 or a negative amount is undefined in C++, so the range has
    // to be tested before any shift.
    for (const Case& c : std::initializer_list<Case>{
             {0b101, 0, true},
             {0b101, 1, false},
             {0b101, 2, true},
             {int32_t(0x80000000u), 31, true}, // the sign bit is a reward like the others
             {-1, 30, true},
             {-1, 32, false}, // beyond the mask
             {-1, -1, false},
             {-1, 64, false},
         }) {
        EXPECT_EQ(hasBit(c.mask, c.bit), c.set) << c.mask << " bit " << c.bit;
    }
}

TEST(ClaimedMask, SetsOneBitAndKeepsTheOthers) {
    EXPECT_EQ(withBit(0, 0), 1);
    EXPECT_EQ(withBit(0b100, 0), 0b101);
    EXPECT_EQ(withBit(0b101, 2), 0b101);
    EXPECT_EQ(withBit(1, 31), int32_t(0x80000001u));
    for (int bit = 0; bit < 32; ++bit) {
        // 0x1234 already has bits 2, 4, 5, 9 and 12, so the loop covers setting a bit that is
        // present as well as adding one.
        const int32_t mask = withBit(0x1234, bit);
        EXPECT_TRUE(hasBit(mask, bit)) << bit;
        for (int other = 0; other < 32; ++other) {
            if (other != bit) {
                EXPECT_EQ(hasBit(mask, other), hasBit(0x1234, other)) << bit << " " << other;
            }
        }
    }
}

} // namespace
} // namespace velmora
