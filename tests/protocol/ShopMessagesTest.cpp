#include "protocol/messages/Shop.h"
#include "tests/support/WireBytes.h"

namespace velmora::msg {
namespace {

TEST(ShopMessages, Bodies) {
    test::expectWire(ShopBuy::Request{.itemId = 15001, .shop = 2, .count = 5}, "993a0000 02000000 05000000");
    test::expectWire(VipRecharge::Reply{.giftClaimable = 1}, "00000000 01");
}

} // namespace
} // namespace velmora::msg
