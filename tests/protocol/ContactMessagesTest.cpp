/*
 * Pins the bytes of friend, chat and mail messages. Friend lists and searches share one short
 * entry layout, which the full friend entry extends, so the tests build the expected bytes from
 * the same string.
 */
#include "protocol/messages/Social.h"
#include "tests/support/WireBytes.h"

namespace velmora::msg {
namespace {

TEST(ContactMessages, Bodies) {
    test::expectWire(AddFriend::Request{.playerId = 258}, "02010000");
    test::expectWire(DelFriend::Request{.playerId = 258}, "02010000");
    test::expectWire(SetBlack::Request{.playerId = 258, .block = 1}, "02010000 01");
    test::expectWire(ResponseProtect::Request{.requesterId = 258, .kind = 2}, "02010000 02");
    test::expectWire(FriendSearch::Request{.playerId = 0, .name = "ab"}, "00000000 02000000'ab'");
}

TEST(ContactMessages, ChatSendCarriesTheAddresseeLast) {
    // Channel and message type are single bytes around four-byte numbers; the type 13 shows up as
    // 0d just before the addressee.
    test::expectWire(ChatSend::Request{.channel = 2, .magic = 1, .text = "ab", .time = 0, .msgType = 13, .target = 258},
                     "02 01000000 02000000'ab' 00000000 0d 02010000");
}

TEST(ContactMessages, FriendListsCarryFullAndShortEntries) {
    const FriendCandidate candidate{.id = 258, .name = "ab", .vip = 3, .level = 300, .side = 2, .headid = 5449};
    // Level is 16-bit, 300 (0x012c) giving 2c01, while vip and side take one byte each.
    const std::string shortEntry = "02010000 02000000'ab' 03 2c01 02 49150000";
    FriendEntry full{candidate};
    full.black = 1;
    full.online = 1;
    full.times = 7;
    // The full entry appends two one-byte flags and the four-byte times to the short one.
    test::expectWire(FriendList::Reply{.result = 0, .entries = {full}},
                     "00000000 01000000 " + shortEntry + " 01 01 07000000");
    test::expectWire(FriendRefresh::Reply{.result = 0, .candidates = {candidate}}, "00000000 01000000 " + shortEntry);
    // A refusal still counts its entries: none.
    test::expectWire(FriendList::Reply{.result = 4}, "04000000 00000000");
    test::expectWire(FriendSearch::Reply{.result = 0, .found = candidate}, "00000000 " + shortEntry);
    // A search returns at most one entry and has no count, so a refusal stops after the result,
    // unlike the empty list above.
    test::expectWire(FriendSearch::Reply{.result = 4}, "04000000");
}

// Mail ids are eight-byte doubles: 1.5 is 0x3ff8000000000000, sent lowest byte first.
TEST(ContactMessages, MailRequestsNameTheMailByItsFloatingId) {
    test::expectWire(MailSetRead::Request{.mailId = 1.5}, "000000000000f83f");
    test::expectWire(MailTake::Request{.mailId = 1.5}, "000000000000f83f");
}

} // namespace
} // namespace velmora::msg
