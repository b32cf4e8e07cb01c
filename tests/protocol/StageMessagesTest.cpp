/*
 * Pins the bytes of the stage messages by comparing filled structs with hand-written hex.
 */
#include "protocol/messages/Stages.h"
#include "tests/support/WireBytes.h"

namespace velmora::msg {
namespace {

using test::expectWire;

TEST(StageMessages, Bodies) {
    expectWire(Stage::Request{.stageId = 1001}, "e9030000 00000000 00000000");
    expectWire(Stage::Request{1010, 2, {{.vip = -10}}},
               "f2030000 02000000 01000000 00000000 f6ffffff 00000000 00000000 00 00000000 00000000");
    expectWire(Stage::Reply{2, 256}, "02000000 00010000");
    expectWire(StageEnd::Request{.won = true}, "01");
    // The body carries only the won flag, so quitting gives the same byte as losing.
    expectWire(StageEnd::Request{.quit = true}, "00");
    expectWire(StageEnd::Reply{0, {{2, 500}}}, "00000000 01000000 02000000 f4010000");
    // With result 2 the award list is left out altogether, while StageBatch below still writes a
    // zero.
    expectWire(StageEnd::Reply{.result = 2}, "02000000");
    expectWire(StageBatch::Request{1003, 30}, "eb030000 1e");
    expectWire(StageBatch::Reply{.result = 2}, "02000000 00000000");
    expectWire(StageBox::Request{1004}, "ec030000");
}

} // namespace
} // namespace velmora::msg
