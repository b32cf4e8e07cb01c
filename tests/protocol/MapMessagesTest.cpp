/*
 * Pins the bytes of world map requests and pushes, and checks the limits that decoding enforces.
 * Cities and armies are four-byte numbers, while sides, phases and unit states are single bytes
 * whose range is verified on arrival. The last test covers the fog, whose zones are spread over
 * two 32-bit words.
 */
#include "protocol/messages/Map.h"
#include "tests/support/WireBytes.h"

namespace velmora {
namespace {

using namespace msg;
using test::expectWire;

TEST(MapMessages, RequestsMatchTheirBytes) {
    // The route is a counted list of cities, so the empty route below still sends a count of zero.
    expectWire(MapMove::Request{MapMoveType::Retreat, {500185}}, "02 01000000 d9a10700");
    expectWire(MapMove::Request{MapMoveType::Go, {}}, "00 00000000");
    expectWire(MapCitySubscribe::Request{0}, "00000000");
    expectWire(VsBrief::Request{600099}, "23280900");
    // Each entry is a side byte and a signed 16-bit number, which lets -1 travel as ffff. The two
    // lists have separate counts.
    expectWire(VsBrief::Reply{0, {{MapSide::Wei, 3}}, {{MapSide::Shu, 2}, {MapSide::Demons, -1}}},
               "00000000 01000000 01 0300  02000000 00 0200 05 ffff");
    // The team is kept in the request but not sent; only the conveneId reaches the wire.
    expectWire(MapResponseConvent::Request{.conveneId = 7, .team = 2}, "07000000");
    expectWire(MapResponseConvent::Reply{0, 160}, "00000000 a0000000");
    expectWire(MapTeleport::Request{600099}, "23280900");
    expectWire(MapSubmitEvent::Request{10003}, "13270000");
    expectWire(MapAward::Request{2}, "02000000");
    expectWire(MexpOpen::Reply{0, 4, 30, 0b101}, "00000000 04000000 1e000000 05000000");
    expectWire(SosQuest::Request{500009, 1}, "29a10700 01");
    // Of the twelve values in the nested entry only the tenth is a single byte; the others take
    // four.
    expectWire(QueryCorps::Reply{0, 9, 1, "ab", 20, 2, 5444, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}},
               "00000000 09000000 01000000 02000000'ab' 14000000 02 44150000 01000000"
               " 01000000 02000000 03000000 04000000 05000000 06000000 07000000 08000000 09000000 0a 0b000000"
               " 0c000000");
}

TEST(MapMessages, PushesMatchTheirBytes) {
    expectWire(MapCityPresendNotify{{{500009, MapSide::Shu, 0}, {1060125, MapSide::Wei, 1}}},
               "02000000 29a10700 00 00  1d2d1000 01 01");
    expectWire(MapCityEnterNotify{500185}, "d9a10700");
    // Army 1 of player 12 is 100000012, or 0x05f5e10c. The rune at the end is 16-bit, unlike the
    // four-byte gz before it.
    expectWire(MoveNotify{.army = ArmyId::of(12, 1).value,
                          .name = "ab",
                          .from = 500009,
                          .to = 530017,
                          .vip = 3,
                          .side = MapSide::Wu,
                          .speed = 6000,
                          .headId = 5444,
                          .type = 0,
                          .gz = 101,
                          .rune = 6},
               "0ce1f505 02000000'ab' 29a10700 61160800 03 02 70170000 44150000 00 65000000 0600");
    expectWire(MapRemoveNotify{ArmyId::of(12, 2).value, ConvoyMarcher}, "0cc2eb0b 09");
    expectWire(MapStateNotify{MapPhase::War, 900}, "01 84030000");
    // The second list is empty but its count is still written. In the first, the 30 takes two
    // bytes.
    expectWire(MapUnitPresendNotify{{{0, 12, "a", 1, MapSide::Shu, MapUnitState::Fighting, 30, 5444}}, {}},
               "01000000 00 0c000000 01000000'a' 01 00 01 1e00 44150000  00000000");
    expectWire(MapUnitStateNotify{{{0, 12, MapUnitState::Removed}}}, "01000000 00 0c000000 02");
    expectWire(PeopleNotify{120, 160}, "78000000 a0000000");
    expectWire(MapEventNotify{{{10003, 2, 7, 360, 500185, MapSide::Neutral, 0}}},
               "01000000 13270000 02000000 07000000 68010000 d9a10700 03 00000000");
    expectWire(MapEventDelNotify{10003}, "13270000");
    expectWire(MapConveneNotify{5, 12, 500185, "ab"}, "05000000 0c000000 d9a10700 02000000'ab'");
    expectWire(MapAwardNotify{{{3, 40, 0, 1767268800}}}, "01000000 03000000 28000000 00000000 c0615669");
    expectWire(DestroyCountryNotify{{30, 32}}, "02000000 1e000000 20000000");
    expectWire(MapFightSettlementNotify{1, 2, 3, 4, 1299}, "01000000 02000000 03000000 04000000 13050000");
    // The low word goes out before the high one.
    expectWire(FogNotify{0b110, 1}, "06000000 01000000");
}

// Each body differs from a decodable one in a single value, so the exception can be traced to that
// value.
TEST(MapMessages, ValuesThatIndexAreCheckedOnArrival) {
    // Move types 0 and 2 are used above; 3 is the first one refused, and ff shows that a byte with
    // its top bit set does not slip through as a negative number.
    for (const char* bytes : {"03 00000000", "ff 00000000"})
        EXPECT_THROW(protocol::decode<MapMove::Request>(test::bytesOf(bytes)), protocol::WireError) << bytes;
    // Side 5 is still valid, as the VsBrief reply shows, so 6 is just past the end.
    EXPECT_THROW(protocol::decode<MapCityPresendNotify>(test::bytesOf("01000000 29a10700 06 00")), protocol::WireError);
    // The last byte is a flag that may be 0 or 1.
    EXPECT_THROW(protocol::decode<MapCityPresendNotify>(test::bytesOf("01000000 29a10700 00 02")), protocol::WireError);
    EXPECT_THROW(protocol::decode<MapStateNotify>(test::bytesOf("02 00000000")), protocol::WireError);
    EXPECT_THROW(protocol::decode<MapUnitStateNotify>(test::bytesOf("01000000 00 0c000000 03")), protocol::WireError);
    EXPECT_THROW(protocol::decode<VsBrief::Reply>(test::bytesOf("00000000 01000000 07 0100 00000000")),
                 protocol::WireError);
    // The count claims 2147483647 entries while the body holds one.
    EXPECT_THROW(protocol::decode<MapCityPresendNotify>(test::bytesOf("ffffff7f 29a10700 00 00")), protocol::WireError);
}

TEST(MapMessages, FogBitsNameTheirZones) {
    // Zones up to 31 use the low word and later ones the high word at zone - 32. So 1 and 31 give
    // 0x80000002, and 32 and 45 give bits 0 and 13, which is 0x2001.
    const FogNotify bits = FogNotify::of({1, 31, 32, 45});
    EXPECT_EQ(bits.low, 0x8000'0002u);
    EXPECT_EQ(bits.high, 0x2001u);
    for (int zone = 0; zone <= 46; ++zone)
        EXPECT_EQ(bits.cleared(zone), zone == 1 || zone == 31 || zone == 32 || zone == 45) << zone;
    // These bits stand for zone 0 and for 46 upwards. Such zones must read as not cleared even
    // when their bits are set, since valid zones run from 1 to 45.
    const FogNotify unused{1, 0xffff'c000};
    for (int zone = 0; zone <= 46; ++zone)
        EXPECT_EQ(unused.cleared(zone), false) << zone;
}

} // namespace
} // namespace velmora
