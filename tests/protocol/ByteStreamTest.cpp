/*
 * Checks the layers that turn messages into bytes: field encoding, framing and masking. Small
 * local structs describe their members once in fields(), which serves encoding and decoding alike,
 * so the tests can compare bytes, round-trip values and provoke WireError. The frame tests then
 * build packets, cut the stream at arbitrary points and mask a finished frame.
 */
#include "protocol/Masking.h"
#include "protocol/Message.h"
#include "protocol/PacketFrame.h"

#include "tests/support/WireBytes.h"

namespace velmora::protocol {
namespace {

using test::bytesOf;

enum class Kind : uint8_t { Plain, Detailed };

struct Entry {
    Kind kind{};
    std::optional<int16_t> detail;

    // The kind must come before the detail: when reading, the condition looks at the kind that has
    // just been decoded.
    void fields(auto& io) {
        io(kind);
        io(msg::when(kind == Kind::Detailed, detail));
    }
};

struct Sample {
    std::vector<Entry> entries;
    bool flag = false;
    int small = 0;
    uint8_t slot = 1;
    std::array<uint16_t, 2> pair{};

    // Wire widths are chosen here and not by the member types: the list count is a signed 16-bit
    // number, the int small shrinks to one byte, and slot must lie in 1 to 3.
    void fields(auto& io) {
        io(msg::counted<int16_t>(entries), msg::as<uint8_t>(flag), msg::as<uint8_t>(small), msg::within(slot, 1, 3),
           pair);
    }
};

TEST(ByteStream, EveryFormHasItsBytes) {
    // The Plain entry holds a detail of 5, yet only its kind, 00, is written; the Detailed one
    // sends 01 and then -2 as feff.
    test::expectWire(Sample{{{Kind::Detailed, -2}, {Kind::Plain, 5}}, true, 255, 3, {1, 0x8002}},
                     "0200  01 feff  00  01  ff  03  0100 0280");
}

TEST(ByteStream, RefusesToReadLies) {
    // In turn: a count of -1, a count of 32767 with almost nothing behind it, a slot of 0 and a
    // slot of 4.
    for (const auto* body : {"ffff  00 00 01 0000 0000", "ff7f  00 00 01 0000 0000", "0000  00 00 00 0000 0000",
                             "0000  00 00 04 0000 0000"}) {
        EXPECT_THROW(decode<Sample>(bytesOf(body)), WireError) << body;
    }
    EXPECT_THROW(decode<std::string>(bytesOf("ffffffff 'ab'")), WireError);
}

TEST(ByteStream, RefusesToWriteWhatDoesNotFit) {
    EXPECT_THROW(encode(Sample{.small = 256}), WireError);
    EXPECT_THROW(encode(Sample{.small = -1}), WireError);
    // One entry more than a signed 16-bit count can express, whose largest value is 32767.
    EXPECT_THROW(encode(Sample{.entries = std::vector<Entry>(32768)}), WireError);
}

struct Stamp {
    int64_t at = 0;
    void fields(auto& io) { io(msg::as<double>(at)); }
};

TEST(ByteStream, AWholeNumberSentAsADoubleKeepsItsSign) {
    // A double holds whole numbers exactly up to 2^53, so 2^40 must come back unchanged, as must
    // the negative value.
    for (const int64_t at : {int64_t(-90), int64_t(0), int64_t(1) << 40}) {
        EXPECT_EQ(decode<Stamp>(encode(Stamp{at})).at, at) << at;
    }
}

TEST(PacketFrame, LengthCountsTheWholeFrame) {
    // The length covers its own two bytes and the four of the id, so an empty body gives 6 and ten
    // characters give 16 (0x10).
    EXPECT_EQ((PacketFrame{0x0106, ""}.bytes()), bytesOf("0600 06010000"));
    EXPECT_EQ((PacketFrame{0x8101, "0123456789"}.bytes()), bytesOf("1000 01810000 '0123456789'"));
    // 40000 bytes is the largest frame: 39994 of body plus 6 of header. One more byte must throw.
    EXPECT_EQ((PacketFrame{1, std::string(39994, 'x')}.bytes().size()), 40000u);
    EXPECT_THROW((PacketFrame{1, std::string(39995, 'x')}.bytes()), WireError);
}

TEST(PacketFrame, AreReassembledWhereverTheyWereSplit) {
    const std::string bytes = bytesOf("0800 01000000 'ab'  0600 02000000  0700 03000000 'c'");
    // Splits fall inside lengths, ids and bodies alike; the first and last ones hand the assembler
    // an empty piece.
    for (size_t split = 0; split <= bytes.size(); ++split) {
        FrameAssembler assembler;
        std::string seen;
        for (const auto& piece : {bytes.substr(0, split), bytes.substr(split)}) {
            assembler.append(piece);
            // One append can complete several frames, so next() is called until it yields nothing.
            while (const auto frame = assembler.next())
                seen += fmt::format("{}:{};", frame->id, frame->body);
        }
        EXPECT_EQ(seen, "1:ab;2:;3:c;") << split;
    }
}

TEST(PacketFrame, ALengthBelowTheHeaderIsAnError) {
    FrameAssembler assembler;
    // A length of 5 cannot cover the six-byte header, so it is refused outright instead of being
    // waited on.
    assembler.append(bytesOf("0500 01000000"));
    EXPECT_THROW(assembler.next(), WireError);
}

TEST(FrameMasking, LeavesTheLengthAndTheKeyByteAndCanBeUndone) {
    std::string frame = protocol::PacketFrame{0x0105, "a"}.bytes();
    protocol::Encrypt(frame);
    // The third byte, 05, is the lowest byte of the id and serves as the key: the bytes after it
    // are XORed with it, 01 to 04, 00 to 05 and 61 to 64. The explicit size keeps the zero byte
    // from ending the literal.
    EXPECT_EQ(frame, std::string("\x07\x00\x05\x04\x05\x05\x64", 7));

    // Unmasking starts behind the key byte, which is therefore passed separately.
    std::string rest = frame.substr(3);
    protocol::DeEncrypt(rest, 0x05);
    EXPECT_EQ(rest, std::string("\x01\x00\x00\x61", 4));
}

} // namespace
} // namespace velmora::protocol
