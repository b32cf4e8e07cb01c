/*
 * Covers three things for the war messages: a few pure rules (robbery share, challenge price, who
 * may challenge whom), the exact bytes of the bodies, and the decoder's refusals. The shared fight
 * record and damage row are built once with their hex beside them, so messages that carry them are
 * checked against the same text. Replies often stop early after a refusal, and the tests fix which
 * fields then vanish. The last test sends enum values past their range and expects a WireError.
 */
#include "protocol/messages/War.h"
#include "tests/support/WireBytes.h"

#include <tuple>

namespace velmora {
namespace {

using namespace msg;
using test::expectWire;

/// A record without teams, and its bytes in the full form.
FightInfo smallRecord() {
    // Fields not named here keep their defaults, which is why the hex below has long runs of
    // zeros.
    return {.attacker = {.uid = 12, .vip = 1, .name = "a", .level = 30, .side = 2, .headid = 5444},
            .result = FightInfo::AttackerWon,
            .frames = 900,
            .seed = 7};
}
// The first row is the attacker: uid 12, vip 1, "a", level 30, side 2, headid 5444 and a zero
// count of teams. The second row is the other side left at its defaults. The third holds the
// result, 900 frames (0x384), an unset field and seed 7. A change to smallRecord() must be made
// here too.
constexpr const char* smallRecordBytes = "0c000000 01000000 01000000'a' 1e000000 02 44150000 00000000"
                                         " 00000000 00000000 00000000 00000000 00 00000000 00000000"
                                         " 01 84030000 00000000 07000000";

const BossDamageRow damageRow{12, MapSide::Wu, "a", 5000};
constexpr const char* damageRowBytes = "0c000000 02 01000000'a' 88130000";

TEST(WarRules, ARobbersShareFallsWithHisLevelAndPalaceChallengesClimbByGradeAndCostByTheDaysCount) {
    struct Share {
        int owner, robber;
        double share;
    };
    // A robber at or below the owner's level gets the full 0.2. Fifty levels above him it is 0.12,
    // and 99 levels above 0.04.
    for (const Share& test : {Share{50, 40, 0.2}, Share{50, 100, 0.12}, Share{1, 100, 0.04}, Share{30, 0, 0.2}})
        EXPECT_DOUBLE_EQ(robberyShare(test.owner, test.robber), test.share) << test.owner << " by " << test.robber;

    // The first five challenges are free, as used counts from 0. The paid samples fit 5 * (used -
    // 4): the sixth costs 5, and with 24 used the price is 5 * 20 = 100.
    const std::pair<int, int> costs[] = {{0, 0}, {4, 0}, {5, 5}, {6, 10}, {24, 100}};
    for (const auto& [used, gold] : costs)
        EXPECT_EQ(OfficalChallenge::price(used), gold) << used << " used";
    // Grade 1 is the highest; a lord without a post climbs to grade 7 at most.
    for (const auto& [own, grade, may] : {std::tuple{OfficalChallenge::NoPostGrade, 7, true},
                                          {OfficalChallenge::NoPostGrade, 6, false},
                                          {3, 2, true},
                                          {3, 1, false},
                                          {3, 5, true}})
        EXPECT_EQ(OfficalChallenge::mayChallenge(own, grade), may) << own << " on " << grade;
}

TEST(WarMessages, DuelsFogAndFightRecordsMatchTheirBytes) {
    // The two fighters follow each other with no count before them. Levels take two bytes, so 40
    // is 2800. ArmyId::of(12, 1) comes out as 100000012, that is 1 * 100000000 + 12, which is
    // 0ce1f505 on the wire.
    expectWire(MapPvpBeginNotify{{2, 7, "g", 0, MapSide::Wei, MapUnitState::Fighting, 40, 5569},
                                 {0, ArmyId::of(12, 1).value, "ab", 3, MapSide::Shu, MapUnitState::Fighting, 30, 5444}},
               "02 07000000 01000000'g' 00 01 01 2800 c1150000  00 0ce1f505 02000000'ab' 03 00 01 1e00 44150000");
    expectWire(MapPvpEndNotify{1}, "01");
    expectWire(FogShow::Request{12}, "0c");
    expectWire(FogShow::Reply{0, 80}, "00000000 50");
    expectWire(FogBegin::Reply{0, 1, 35}, "00000000 01 23");
    // WarRefused is 256, hence 00010000, and a refusal ends the body there: the two bytes seen in
    // the line above are not sent.
    expectWire(FogBegin::Reply{WarRefused}, "00010000");
    const std::string record = smallRecordBytes;
    // These six notifications add nothing around the record, so one string serves them all. Only
    // PlayOffical puts a result in front.
    expectWire(MapFightInfoNotify{{smallRecord()}}, record);
    expectWire(FogFightInfoNotify{{smallRecord()}}, record);
    expectWire(msg::BossStarFightInfo{{smallRecord()}}, record);
    expectWire(msg::YellowBandFightInfo{{smallRecord()}}, record);
    expectWire(RobFightInfoNotify{{smallRecord()}}, record);
    expectWire(OfficalFightNotify{{smallRecord()}}, record);
    expectWire(PlayOffical::Reply{0, smallRecord()}, "00000000 " + record);
    expectWire(PlayOffical::Reply{PlayOffical::ReportGone}, "03010000");
}

TEST(WarMessages, BossAndEventFightsMatchTheirBytes) {
    expectWire(BossShow::Reply{0, 40, 2, 3, 0}, "00000000 28 02 03000000 00");
    expectWire(BossAttackBuff::Reply{0, 60}, "00000000 3c");
    expectWire(BossDmgRank::Reply{0, 1, {damageRow}}, std::string("00000000 01000000 01000000 ") + damageRowBytes);
    // The value given here is not written: the body is empty.
    expectWire(BossRankAward::Request{10001}, "");
    expectWire(BossRankAward::Reply{0, {{30001, 2}}}, "00000000 01000000 31750000 02000000");
    // A nonzero result drops even the count of the award list, unlike the successful reply above.
    expectWire(BossRankAward::Reply{2, {}}, "02000000");
    expectWire(YellowBegin::Request{500185}, "d9a10700");
    expectWire(YellowBegin::Reply{0, 1}, "00000000 01");
    expectWire(BossStarBegin::Reply{WarRefused}, "00010000");
    expectWire(PredictionNotify{1, 9001, 300}, "01 29230000 2c010000");
    expectWire(BossStateNotify{10001, 500, 1000}, "11270000 f4010000 e8030000");
    expectWire(BossDmgListNotify{{damageRow}}, std::string("01000000 ") + damageRowBytes);
    expectWire(BossDmgUpdateNotify{damageRow}, damageRowBytes);
    expectWire(BossFightBeginNotify{}, "");
    expectWire(BossFightEndNotify{1200, 1, 2, {{3, 500}}}, "b0040000 01 02 01000000 03000000 f4010000");
    expectWire(BossDieNotify{10001, "ab", 5}, "11270000 02000000'ab' 05");
    expectWire(msg::BossMaxDmgNotify{90000, "ab", 5}, "905f0100 02000000'ab' 05");
    expectWire(msg::PeaceStateFight{{{500185, PeaceFight::DemonStar}}}, "01000000 d9a10700 02");
}

TEST(WarMessages, ConvoysMatchTheirBytes) {
    expectWire(RunWagon::Request{WagonType::Weapon, {530017, 500185}, 12}, "01 02000000 61160800 d9a10700 0c000000");
    expectWire(RobWagon::Request{7}, "07000000");
    expectWire(RobWagon::Reply{0, 1, {{2, 100}}}, "00000000 01 01000000 02000000 64000000");
    // The result is 0 here too, but with the flag at 0 the awards and their count are left out.
    expectWire(RobWagon::Reply{0, 0, {}}, "00000000 00");
    expectWire(WagonCityList::Request{500185}, "d9a10700");
    // The empty string in the ninth field still takes four zero bytes, and the level is again two
    // bytes wide.
    expectWire(WagonAllList::Reply{0, {{7, 1, 500185, 12, 30, "ab", 1, 0, "", 1}}},
               "00000000 01000000 07000000 01000000 d9a10700 0c000000 1e00 02000000'ab' 01000000 00000000"
               " 00000000 01");
    expectWire(WagonHistory::Reply{0, {{WagonType::Treasure, WagonRecord::WasRobbed, "ab", 1767268800, {{2, 100}}}}},
               "00000000 01000000 02 03 02000000'ab' c0615669 01000000 02000000 64000000");
    expectWire(ProtectList::Reply{0, {{12, "ab", 3, 30, 1, 5444, 1}}},
               "00000000 01000000 0c000000 02000000'ab' 03 1e00 01 44150000 01000000");
    expectWire(msg::ProtectNotify{12, "ab", WagonType::Treasure}, "0c000000 02000000'ab' 02");
    expectWire(WagonListNotify{{{7, 500185}}}, "01000000 07000000 d9a10700");
    expectWire(WagonNotify{7, WagonType::Weapon, 530017, 500185, 1767268800, 600, 530017},
               "07000000 01 61160800 d9a10700 c0615669 58020000 61160800");
}

TEST(WarMessages, PrisonAndPalaceMatchTheirBytes) {
    expectWire(PrisonerList::Request{MapSide::Wu}, "02");
    expectWire(PrisonerList::Reply{0, {{ArmyId::of(12, 1).value, "ab", 30, 3, 1, 5444, 5, 3600}}},
               "00000000 01000000 0ce1f505 02000000'ab' 1e00 03 01 44150000 05000000 100e0000");
    expectWire(JyHit::Request{ArmyId::of(12, 1).value, 77}, "0ce1f505 4d000000");
    expectWire(JyOut::Request{150}, "96000000");
    expectWire(PrisonNotify{300, MapSide::Wei}, "2c010000 01");
    expectWire(OfficalList::Reply{0, 3, 101, {{12, 4, PalaceHolder::Court, 1, 3, 30, 5444, "ab", 9000}}},
               "00000000 03000000 65000000 01000000 0c000000 04000000 02 01 03 1e00 44150000 02000000'ab' 28230000");
    expectWire(RandOffical::Request{6}, "06000000");
    expectWire(OfficalRanking::Request{MapSide::Wei}, "01");
    expectWire(OfficalRanking::Reply{0, {{12, 4, 5444, "ab", 9000}}},
               "00000000 01000000 0c000000 04000000 44150000 02000000'ab' 28230000");
    expectWire(OfficalChallenge::Request{0, 3}, "00000000 03000000");
    expectWire(PlayOffical::Request{5}, "05000000");
    expectWire(HgReportNotify{{{5, 1, "ab", 2, 1767268800}}}, "01000000 05000000 01 02000000'ab' 02000000 c0615669");
    expectWire(OfficalNotify{101}, "65000000");
}

TEST(WarMessages, PrisonRepliesMayLackTheirSeconds) {
    // Encoding and decoding are checked apart because these replies have two valid lengths: with
    // the seconds and without. 4200 is 0x1068, hence 68100000.
    EXPECT_EQ(test::hexOf(protocol::encode(JyOut::Reply{0, 4200})), test::hexOf(test::bytesOf("00000000 68100000")));
    EXPECT_EQ(protocol::decode<JyHit::Reply>(test::bytesOf("00000000 68100000")).seconds, 4200);
    // A body that ends after the result is accepted, and seconds then reads as 0.
    const auto refused = protocol::decode<JyOut::Reply>(test::bytesOf("02000000"));
    EXPECT_EQ(refused.result, 2);
    EXPECT_EQ(refused.seconds, 0);
    // The seconds must be there whole or not at all: two stray bytes fail, and so does a result
    // cut to two bytes.
    EXPECT_THROW(protocol::decode<JyOut::Reply>(test::bytesOf("02000000 6810")), protocol::WireError);
    EXPECT_THROW(protocol::decode<JyOut::Reply>(test::bytesOf("0200")), protocol::WireError);
}

TEST(WarMessages, ValuesThatIndexAreCheckedOnArrival) {
    // The rest of each body is complete, so the error is due to the leading wagon type. 3 is one
    // past Treasure, which is 2, and ff is the largest value a byte can hold.
    for (const char* bytes : {"03 00000000 00000000", "ff 00000000 00000000"})
        EXPECT_THROW(protocol::decode<RunWagon::Request>(test::bytesOf(bytes)), protocol::WireError) << bytes;
    EXPECT_THROW(protocol::decode<msg::PeaceStateFight>(test::bytesOf("01000000 d9a10700 03")), protocol::WireError);
    EXPECT_THROW(protocol::decode<PrisonerList::Request>(test::bytesOf("03")), protocol::WireError);
    EXPECT_THROW(protocol::decode<OfficalRanking::Request>(test::bytesOf("05")), protocol::WireError);
    EXPECT_THROW(protocol::decode<WagonNotify>(test::bytesOf("07000000 03 00000000 00000000 00000000 00000000 "
                                                             "00000000")),
                 protocol::WireError);
    // The side is checked inside a nested row as well: 06 follows the uid, and an empty name and
    // zero damage complete the row.
    EXPECT_THROW(protocol::decode<BossDmgUpdateNotify>(test::bytesOf("0c000000 06 00000000 00000000")),
                 protocol::WireError);
    EXPECT_THROW(protocol::decode<msg::ProtectNotify>(test::bytesOf("0c000000 00000000 03")), protocol::WireError);
}

} // namespace
} // namespace velmora
