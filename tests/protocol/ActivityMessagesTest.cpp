/*
 * Pins the bytes of activity messages, pairing a filled-in message with hexadecimal text for its
 * body. Integers go out lowest byte first, and text follows a four-byte length.
 */
#include "protocol/messages/Activities.h"
#include "tests/support/WireBytes.h"

namespace velmora::msg {
namespace {

using test::expectWire;

TEST(ActivityMessages, ClaimsNameTheirRowInFourBytes) {
    expectWire(Sign::Request{29}, "1d000000");
    expectWire(SevenTargetAward::Request{0}, "00000000");
    expectWire(TaskFinish::Request{100203}, "6b870100");
    expectWire(DiscountBuy::Request{7}, "07000000");
    expectWire(MexpBox::Request{4}, "04000000");
}

TEST(ActivityMessages, ChainGiftsCarryTheNextGiftAndItsWait) {
    expectWire(TakeOnlineGift::Request{3}, "03");
    // The gift id travels as one byte while the result and the wait take four each, so 1999
    // (0x07cf) becomes cf070000.
    expectWire(TakeHolidayGift::Reply{.result = 3, .nextGiftId = 4, .millisecondsLeft = 1999}, "03000000 04 cf070000");
}

TEST(ActivityMessages, RepliesWithFields) {
    expectWire(BuyGold::Reply{.crit = 10, .copper = 70000, .drawsLeft = 2}, "00000000 0a 70110100 02000000");
    expectWire(DialRecharge::Reply{.prize = 12}, "00000000 0c000000");
    expectWire(TakeCDK::Request{"VIP8"}, "04000000 'VIP8'");
    expectWire(MexpRankingList::Request{1, 30}, "0100 1e00");
    // The row count, 1, stands before the row; inside it side and vip are single bytes.
    expectWire(
        MexpRankingList::Reply{
            .selfRank = 0,
            .ranking = {{.id = 7, .side = 2, .vip = 3, .appearance = 5589, .name = "ab", .mexp = 12345}}},
        "00000000 00000000 01000000 07000000 02 03 d5150000 02000000 'ab' 39300000");
}

} // namespace
} // namespace velmora::msg
