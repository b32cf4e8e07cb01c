/*
 * Pins the bytes for saving, choosing and resupplying formations.
 */
#include "protocol/messages/Formation.h"
#include "tests/support/WireBytes.h"

namespace velmora {
namespace {

using test::expectWire;

TEST(FormationMessages, MatchTheirBytes) {
    expectWire(msg::FormationSave::Request{}, "00000000");
    // Two formations, numbered 0 and 2, each send a one-byte number, a count of units and then
    // four four-byte values per unit.
    expectWire(msg::FormationSave::Request{{{0, {{1, 2, 3, 4}, {5, 6, 7, 8}}}, {2, {{9, 10, 21, 33}}}}},
               "02000000 00 02000000 01000000 02000000 03000000 04000000 05000000 06000000 07000000 08000000"
               " 02 01000000 09000000 0a000000 15000000 21000000");
    expectWire(msg::FormationUse::Request{FormationUseKind::Arena, 0}, "02 00");
    expectWire(msg::FormationUse::Request{FormationUseKind::Escort, 2}, "06 02");
    expectWire(msg::Supplement::Reply{0, 44}, "00000000 2c000000");
}

} // namespace
} // namespace velmora
