/*
 * Pins the layouts in which a fight record travels and checks how a record is read back. One
 * record with two sides is encoded through several messages, and the expected bytes are assembled
 * from named fragments so that the differences between layouts stand out.
 */
#include "protocol/messages/Fight.h"
#include "tests/support/WireBytes.h"

namespace velmora {
namespace {

using test::bytesOf;
using test::expectWire;

// Nearly every value equals its position, so two swapped fields show up in the bytes; the tenth is
// 200 to prove that its single byte is unsigned in range.
const FightTeam Team{1, 2, 3, 4, 5, 6, 7, 8, 9, 200, 11, 12, 13, 14};
const FightSide Left{.uid = 21, .vip = 22, .name = "ab", .level = 23, .side = 24, .headid = 25, .teams = {Team}};
// A negative vip goes out as a signed four-byte number: -10 is f6ffffff.
const FightSide Right{.uid = 31, .vip = -10};
const FightInfo Record{Left, Right, FightInfo::AttackerWon, 31, 1188, 0x01020304, 77};

const std::string LeftHeader = "15000000 16000000 02000000 'ab' 17000000 18 19000000 01000000 ";
const std::string RightBlock = "1f000000 f6ffffff 00000000 00000000 00 00000000 00000000 ";
const std::string HeroStats = "01000000 02000000 03000000 ";
const std::string MaxThenHp = "04000000 05000000 ";
const std::string Soldiers = "06000000 07000000 08000000 09000000 c8 ";
const std::string Runes = "0b 0c000000 ";
const std::string Origin = "0d000000 0e000000 ";
const std::string Trailer = "01 1f000000 a4040000 04030201";

TEST(FightMessages, BodiesHaveTheirPinnedBytes) {
    const std::string block = LeftHeader + HeroStats + MaxThenHp + Soldiers + Runes + Origin + RightBlock + Trailer;
    // The record's last member, 77, is written in front of the sides here.
    expectWire(msg::FightNotify{Record}, "4d000000 " + block);
    expectWire(msg::FightResult::Request{Record}, "4d000000 " + block);
    // This layout leaves out both the leading 77 and the rune fields of the team.
    expectWire(msg::FightInfoNotify{Record},
               LeftHeader + HeroStats + MaxThenHp + Soldiers + Origin + RightBlock + Trailer);
    // Here the team's fourth and fifth values trade places, and the trailer omits 1188.
    expectWire(msg::ChallengeFightInfoNotify{Left, Right, 2, 31, 0x01020304},
               LeftHeader + HeroStats + "05000000 04000000 " + Soldiers + Runes + Origin + RightBlock +
                   "02 1f000000 04030201");
}

TEST(FightMessages, ANegativeTeamCountReadsNoTeamAndAHugeOneFails) {
    const std::string header = "00000000 00000000 00000000 00000000 00 00000000 ";
    // The count is -1. The extra byte aa at the end shows that reading stops exactly behind the
    // record.
    const std::string bytes = bytesOf(header + "ffffffff " + RightBlock + Trailer + " aa");
    protocol::ByteReader stream(bytes);
    const FightInfo record = readFightInfo(stream);
    EXPECT_TRUE(record.attacker.teams.empty());
    EXPECT_EQ(record.defender, Right);
    // 1188 steps of 0.03 make 35.64.
    EXPECT_DOUBLE_EQ(record.timeInSteps(), 35.64);
    EXPECT_EQ(stream.available(), 1u);

    // A count of 2147483647 cannot be met by the bytes that follow, so decoding must throw.
    EXPECT_THROW(protocol::decode<FightInfo>(bytesOf(header + "ffffff7f " + RightBlock + Trailer)),
                 protocol::WireError);
}

TEST(FightMessages, ADuelPutsTheViewerOnTheLeftOnlyWhenHeComesFirst) {
    const msg::ChallengeFightInfoNotify duel{Left, Right};
    EXPECT_EQ(duel.recordFor(Left.uid).attacker, Left);
    EXPECT_EQ(duel.recordFor(Right.uid).attacker, Right);
    // An id that belongs to neither side gets the swapped order, the same as the second fighter.
    EXPECT_EQ(duel.recordFor(999).defender, Left);
}

} // namespace
} // namespace velmora
