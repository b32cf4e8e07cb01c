/*
 * Pins the request bytes for gear, bag, forge, research and runes, and checks that slot numbers
 * are validated while a body is decoded. Item and hero ids take four bytes, slots take one, and
 * lists of ids begin with a four-byte count.
 */
#include "protocol/messages/Equipment.h"
#include "tests/support/WireBytes.h"

namespace velmora::msg {
namespace {

using test::expectWire;

TEST(EquipmentMessages, WearingStrengtheningAndRecasting) {
    expectWire(EquipUse::Request{.heroId = 5444, .itemId = 258}, "44150000 02010000");
    expectWire(FullEquip::Request{.heroId = 5444, .itemIds = {3, 70000}}, "44150000 02000000 03000000 70110100");
    // This count is a single byte, whereas the counts in UseItem and EquipItemMerge below take
    // four.
    expectWire(WarriorStreng::Request{.itemId = 9, .count = 1}, "09000000 01");
    expectWire(EquipBatchUp::Request{.itemIds = {9, 10}}, "02000000 09000000 0a000000");
    expectWire(WarriorRecast::Request{.itemId = 9, .materialIds = {1, 2, 3}},
               "09000000 03000000 01000000 02000000 03000000");
    expectWire(EquipUse::Reply{.result = PacketState::GX_EPARAM}, "03000000");
}

TEST(EquipmentMessages, BagForgeResearchAndRunes) {
    expectWire(UseItem::Request{.itemId = 300, .count = 10}, "2c010000 0a000000");
    expectWire(SellItem::Request{.itemId = 65536}, "00000100");
    expectWire(EquipItemMerge::Request{.itemId = 7, .count = 10}, "07000000 0a000000");
    expectWire(ForgeRefresh::Request{.type = ForgeRefresh_High}, "03");
    expectWire(ForgeBuy::Request{.slot = 3}, "03");
    expectWire(TechResearch::Request{.rowId = 1102}, "4e040000");
    expectWire(ZhanqiMergeRune::Request{.itemId = 12, .number = 7}, "0c000000 07000000");
    // Slot 5 is still accepted and slot 0 is valid too; 6 is the first value refused in the test
    // below.
    expectWire(ZhanqiMountRune::Request{.slot = 5, .itemId = 513}, "05 01020000");
    expectWire(ZhanqiUnMountRune::Request{.slot = 0}, "00");
}

TEST(EquipmentMessages, SlotsOutsideTheirRangeFailTheBody) {
    // Forge slots and refresh types both end at 3, the value encoded successfully above, so 4 is
    // the nearest failing one.
    EXPECT_THROW(protocol::decode<ForgeBuy::Request>(std::string("\x04", 1)), protocol::WireError);
    EXPECT_THROW(protocol::decode<ForgeRefresh::Request>(std::string("\x04", 1)), protocol::WireError);
    EXPECT_THROW(protocol::decode<ZhanqiUnMountRune::Request>(std::string("\x06", 1)), protocol::WireError);
    // The body has its full five bytes, so the slot alone makes it fail. The explicit length is
    // needed because the literal contains zero bytes.
    EXPECT_THROW(protocol::decode<ZhanqiMountRune::Request>(std::string("\x06\0\0\0\0", 5)), protocol::WireError);
}

} // namespace
} // namespace velmora::msg
