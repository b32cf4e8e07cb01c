/*
 * Pins the bytes exchanged with the login, game and map servers. Session keys travel as doubles,
 * text follows a four-byte length and ports take two bytes. Some replies stop after a failing
 * result while others send all their fields regardless.
 */
#include "protocol/messages/Login.h"

#include "tests/support/WireBytes.h"

namespace velmora::msg {
namespace {

using test::expectWire;

TEST(LoginMessages, LoginServer) {
    expectWire(Login::Request{.account = "abc.s12", .password = "pw", .auth = ""},
               "07000000 'abc.s12'  02000000 'pw'  00000000");
    expectWire(Login::Reply{.uid = 1234567, .sessionKey = 1.5, .game = {"::1", 50000}},
               "00000000  87d61200  000000000000f83f  03000000 '::1'  50c3");
    // The uid of 7 is set but not sent: a failed login carries its result alone.
    expectWire(Login::Reply{.result = PacketState::GX_EPARAM, .uid = 7}, "03000000");

    // Name lengths count UTF-8 bytes, not characters: the three characters of lordName take three
    // bytes each, giving 9.
    expectWire(Register::Request{.account = "a.s1",
                                 .password = "p",
                                 .platform = 9,
                                 .lordName = "赵子龙",
                                 .country = 2,
                                 .channelId = "ci",
                                 .channelName = "cn",
                                 .deviceId = "di",
                                 .deviceName = "dn"},
               "04000000 'a.s1'  01000000 'p'  09000000  09000000 e8b5b5 e5ad90 e9be99  02"
               "02000000 'ci'  02000000 'cn'  02000000 'di'  02000000 'dn'");
    expectWire(Register::Reply{.result = PacketState::LordNameTaken}, "01010000");
}

TEST(LoginMessages, GameServer) {
    expectWire(ClientLogin::Request{.uid = 258, .sessionKey = -2}, "02010000  00000000000000c0");
    // Unlike the login reply, this one sends every field even with a result of 3. The port 65535
    // fills both of its bytes.
    expectWire(ClientLogin::Reply{.result = 3, .lordName = "Yu", .country = 1, .map = {"m", 65535}, .createdAt = 4096},
               "03000000  02000000 'Yu'  01  01000000 'm'  ffff  00100000");
    expectWire(MapTeam::Request{.team = 2}, "02000000");
    expectWire(HeartBeat::Request{}, "");
    expectWire(KickNotify{.count = 200}, "c8");
}

// An army id combines its two parts as team * 100000000 + uid: team 2 of 1234567 is 201234567. The
// reply keeps its city after a negative result.
TEST(LoginMessages, MapServer) {
    // 201234567 = 0x0bfe9887
    expectWire(MapLogin::Request{.army = ArmyId::of(1234567, 2), .sessionKey = 1}, "8798fe0b  000000000000f03f");
    expectWire(MapLogin::Reply{.result = -1, .city = 254}, "ffffffff  fe000000");
}

} // namespace
} // namespace velmora::msg
