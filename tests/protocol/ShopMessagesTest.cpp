/*
 * Checks the exact bytes of shop, recharge and gift messages, with integers written lowest byte
 * first.
 */
#include "protocol/messages/Shop.h"
#include "tests/support/WireBytes.h"

namespace velmora::msg {
namespace {

TEST(ShopMessages, Bodies) {
    test::expectWire(ShopBuy::Request{.itemId = 15001, .shop = 2, .count = 5}, "993a0000 02000000 05000000");
    test::expectWire(VipRecharge::Reply{.giftClaimable = 1}, "00000000 01");
    // An empty string still writes its four-byte length, so payload leaves 00000000.
    test::expectWire(Recharge::Request{.product = 7, .orderId = "42", .payload = "", .type = "ios"},
                     "07 02000000 3432 00000000 03000000 696f73");
    test::expectWire(RedBag::Reply{.isRecive = 1, .days = 2}, "00000000 01 02000000");
}

} // namespace
} // namespace velmora::msg
