#include "protocol/messages/Social.h"
#include "tests/support/WireBytes.h"

namespace velmora::msg {
namespace {

TEST(ContactMessages, Bodies) {
    test::expectWire(AddFriend::Request{.playerId = 258}, "02010000");
    test::expectWire(SetBlack::Request{.playerId = 258, .block = 1}, "02010000 01");
    test::expectWire(ResponseProtect::Request{.requesterId = 258, .kind = 2}, "02010000 02");
}

} // namespace
} // namespace velmora::msg
