/*
 * Pins the bytes of hero, soldier and ranking messages, requests first and replies after. Ids take
 * four bytes, while grades and flags take one. Lists carry a four-byte count ahead of their
 * elements.
 */
#include "protocol/messages/Rankings.h"
#include "protocol/messages/Units.h"
#include "tests/support/WireBytes.h"

namespace velmora::msg {
namespace {

TEST(ArmyMessages, Requests) {
    test::expectWire(HeroEmploy::Request{.heroId = 5624, .hire = true}, "f8150000 01");
    test::expectWire(Recruit::Request{.grade = 2}, "02");
    test::expectWire(Train::Request{{{5444, 3}, {10001, 3}}}, "02000000 44150000 03 11270000 03");
    test::expectWire(TrainCancel::Request{.armyId = 10001}, "11270000");
    test::expectWire(ExpUp::Request{.armyId = 5444, .count = 100}, "44150000 64000000");
    test::expectWire(SoldierUp::Request{.armyId = 10002}, "12270000");
    test::expectWire(SoldierReborn::Request{.armyId = 10002, .gold = false}, "12270000 00");
    // The five materials are sent as a list, so their count goes out even though the initialiser
    // has no field for it.
    test::expectWire(HeroUp::Request{.heroId = 5515, .materials = {1, 2, 3, 4, 5}},
                     "8b150000 05000000 01000000 02000000 03000000 04000000 05000000");
    // Ranks are 16-bit: 11 becomes 0b00 and 100 becomes 6400.
    test::expectWire(RankRange{.first = 11, .last = 100}, "0b00 6400");
    test::expectWire(PlayerSoldierInfo::Request{.uid = 90000001}, "814a5d05");
}

TEST(ArmyMessages, Replies) {
    test::expectWire(RecruitCertain::Reply{.heroId = 5444}, "00000000 44150000");
    test::expectWire(Train::Reply{.armyIds = {5444}}, "00000000 01000000 44150000");
    // The braces fill the part that both ranking rows begin with; the values that set this row
    // apart are assigned afterwards.
    SoldierRankingList::Row composite{{7, 2, 1, 5444, "ab"}};
    composite.values = {0, 5, 2};
    test::expectWire(SoldierRankingList::Reply{.ownRank = 3, .rows = {composite}},
                     "00000000 03000000 01000000 07000000 02 01 44150000 02000000 6162 03000000 0000 0500 0200");
    // This row ends in one four-byte score, 900 (0x0384), where the row above ends in a counted
    // list of 16-bit values.
    test::expectWire(ScoreRankingList::Reply{.rows = {{{7, 2, 1, 5444, "ab"}, 900}}},
                     "00000000 00000000 01000000 07000000 02 01 44150000 02000000 6162 84030000");
    test::expectWire(PlayerSoldierInfo::Reply{.units = {{10001, 30}}}, "00000000 01000000 11270000 1e00");
}

} // namespace
} // namespace velmora::msg
