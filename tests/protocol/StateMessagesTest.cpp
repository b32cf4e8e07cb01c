/*
 * Compares state messages with hand-written bytes, then feeds three of them out-of-range indexes
 * and expects decoding to fail. Lists start with a four-byte count, strings with a four-byte
 * length, and integers have their lowest byte first. Field widths differ from message to message,
 * so each literal also fixes how wide a field is.
 */
#include "protocol/messages/Army.h"
#include "protocol/messages/Items.h"
#include "protocol/messages/Player.h"
#include "protocol/messages/Social.h"
#include "tests/support/WireBytes.h"

namespace velmora::msg {
namespace {

using test::bytesOf;
using test::expectWire;

TEST(StateMessages, ValuesAndTimers) {
    // The type takes one byte and the value four: 1025 is 0x401, written 01040000, and -2 is
    // written in two's complement as feffffff.
    expectWire(ValueNotify{{{G_VALUE_STAGE, 1025}, {G_VALUE_SCORE, -2}}}, "02000000 0d 01040000 80 feffffff");
    expectWire(BuyEnergy::Request{3}, "03");
    expectWire(ActTimeNotify{{{ActivityWindowId::LuckyWheels, 256, 513}}}, "01000000 09 00010000 01020000");
    // The cooldown type takes two bytes (0700), unlike the one-byte value type above.
    expectWire(CooldownNotify{{{G_CD_DISCOUNT_SHOP, 1999}}}, "01000000 0700 cf070000");
    expectWire(OnlineGiftNotify{{2, 60000}}, "02 60ea0000");
    expectWire(HolidayGiftNotify{{10, 1000}}, "0a e8030000");
}

TEST(StateMessages, TasksAndResearch) {
    expectWire(TaskNotify{{{300, G_TASK_STATE_FINISHED}}}, "01000000 2c010000 02");
    expectWire(SevenTargetNotify{{{.taskId = 7, .counter = 1015, .taked = 1}}}, "01000000 07 f7030000 01");
    // kind and num are single bytes among four-byte fields; 600 seconds is 0x258, hence 58020000.
    expectWire(TechNotify{{{.kind = 10, .cur = 1, .research = 2, .num = 3, .secondsLeft = 600}}},
               "01000000 0a 01000000 02000000 03 58020000");
}

TEST(StateMessages, PurchasesAndRewards) {
    expectWire(BadBuyNotify{{5, 256}}, "02000000 05000000 00010000");
    expectWire(DiscountNotify{{{.slot = 7, .packid = 3, .sold = 1}}}, "01000000 07000000 03000000 01");
    expectWire(DialAwardNotify{{{"ab", 4}}}, "01000000 02000000 'ab' 04000000");
    expectWire(SevenRechargeNotify{{{.day = 2, .money = 30}}}, "01000000 02000000 1e000000");
    expectWire(StageBoxNotify{{{1004, 1}}}, "01000000 ec030000 01");
    expectWire(RewardPresendNotify{{{.itemId = 1, .count = 500}}}, "01000000 01000000 f4010000");
}

TEST(StateMessages, Army) {
    expectWire(SoldierNotify{{10001}}, "01000000 11270000");
    expectWire(SoldierValueNotify{5642, {{G_SOLIDER_EQUIP8, 9}}}, "0a160000 01000000 0a 09000000");
    expectWire(FormationNotify{{{2, {{.heroId = 5642, .soldierId = 10001, .row = 6, .column = 33}}}}},
               "01000000 02 01000000 0a160000 11270000 06000000 21000000");
    expectWire(TrainNotify{{{.armyId = 10001, .millisecondsLeft = 1000, .kind = 3}}}, "01000000 11270000 e8030000 03");
}

TEST(StateMessages, Items) {
    expectWire(ItemNotify{{{.serverId = 9, .tableId = 25004, .count = 2, .used = 1, .level = 3}}},
               "01000000 09000000 ac610000 02000000 01 03000000");
    expectWire(ForgeNotify{{{.slot = 3, .itemId = 25004, .bought = 1}}}, "01000000 03 ac610000 01");
    // This slot takes four bytes, while the slot in ForgeNotify takes one.
    expectWire(ZhanqiRuneNotify{{{.slot = 5, .runeId = 35001}}}, "01000000 05000000 b9880000");
}

TEST(StateMessages, ChatAndMail) {
    // The numeric fields all hold different values, so swapping two of them in the encoding would
    // change the bytes.
    const ChatLine line{.uid = 1,
                        .name = "a",
                        .vip = 2,
                        .headId = 3,
                        .country = 4,
                        .channel = 5,
                        .magic = 6,
                        .text = "hi",
                        .time = 7,
                        .msgType = 8,
                        .siliaoId = 9,
                        .stamp = 10};
    const std::string lineBytes =
        "01000000 01000000 'a' 02 03000000 04 05 06000000 02000000 'hi' 07000000 08 09000000 0a000000";
    expectWire(ChatNotify{line}, lineBytes);
    // The history is the same line behind a count; ChatNotify sends a single line without one.
    expectWire(ChatHistoryNotify{{line}}, "01000000 " + lineBytes);
    expectWire(
        SystemMessageNotify{
            .templateId = 19, .uid = 1, .name = "a", .vip = 2, .headId = 3, .country = 4, .values = {30}},
        "13 01000000 01000000 'a' 02 03000000 04 01000000 1e000000");
    expectWire(BlackListNotify{{7}}, "01000000 07000000");
    // mailId travels as an eight-byte double: 2.0 is 0x4000000000000000, so its 40 comes last.
    expectWire(AddMailNotify{{{.mailId = 2.0, .title = "t", .desc = "d", .time = 5, .read = 1, .awards = {{2, 100}}}}},
               "01000000 0000000000000040 01000000 't' 01000000 'd' 05000000 01 01000000 02000000 64000000");
    expectWire(NewMailNotify{}, "");
}

TEST(StateMessages, AnIndexOutOfRangeFailsTheBody) {
    // These bodies have their full length, so the error comes from the index and not from missing
    // bytes. 3 is one past the formation index 2 encoded above, and ffffffff covers the negative
    // side as -1.
    EXPECT_THROW(protocol::decode<FormationNotify>(bytesOf("01000000 03 00000000")), protocol::WireError);
    EXPECT_THROW(protocol::decode<ForgeNotify>(bytesOf("01000000 04 01000000 00")), protocol::WireError);
    EXPECT_THROW(protocol::decode<ZhanqiRuneNotify>(bytesOf("01000000 06000000 01000000")), protocol::WireError);
    EXPECT_THROW(protocol::decode<ZhanqiRuneNotify>(bytesOf("01000000 ffffffff 01000000")), protocol::WireError);
}

} // namespace
} // namespace velmora::msg
