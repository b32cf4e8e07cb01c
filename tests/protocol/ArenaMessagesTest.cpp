/*
 * Pins the bodies of arena messages and of two unit messages. Initialisers are mostly positional,
 * so the expected bytes also fix the order in which members are declared.
 */
#include "protocol/messages/Arena.h"
#include "protocol/messages/Units.h"
#include "tests/support/WireBytes.h"

namespace velmora::msg {
namespace {

using test::expectWire;

TEST(ArenaMessages, Bodies) {
    expectWire(ArenaList::Reply{0, 61, 1, {}, {{7, 3, 2, 5, 258, 5444, "ab"}}},
               "00000000 3d000000 01 00000000 01000000 07000000 03000000 02 05 0201 44150000 02000000 'ab'");
    // Here 5444 precedes the two-byte 258, the reverse of the row in ArenaList, so the two row
    // layouts are not interchangeable.
    expectWire(ArenaRankingList::Reply{0, {{7, 3, 2, 5, 5444, 258, "ab", 1000}}},
               "00000000 01000000 07000000 03000000 02 05 44150000 0201 02000000 'ab' e8030000");
    expectWire(ArenaChallenge::Request{7, 3}, "07000000 03000000");
    // A refused challenge ends after its result; the id and the fight record follow only in the
    // accepted reply below.
    expectWire(ArenaChallenge::Reply{.result = 3}, "03000000");
    // A default side still takes 25 bytes, its empty name and empty team list each leaving a zero
    // count.
    const std::string emptySide = "00000000 00000000 00000000 00000000 00 00000000 00000000 ";
    expectWire(ArenaChallenge::Reply{0, 9, {.result = 1, .frames = 4, .seed = 5}},
               "00000000 09000000 " + emptySide + emptySide + "01 04000000 00000000 05000000");
    expectWire(ArenaLostNotify{{{4, 1, "ab", 6, 256}}}, "01000000 04000000 01 02000000 'ab' 06000000 00010000");
    expectWire(PlayReport::Request{4}, "04000000");
    expectWire(PlayReport::Reply{.result = 4}, "04000000");
}

TEST(UnitMessages, Bodies) {
    expectWire(HeroUse::Request{10001, true}, "11270000 01");
    expectWire(Appearnace::Request{2, 5444}, "02000000 44150000");
}

} // namespace
} // namespace velmora::msg
