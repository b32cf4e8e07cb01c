/*
 * Checks which Lua-like table texts parse accepts and how their fields read back, with an absent
 * or unfitting value giving nullopt instead of an error.
 */
#include "main/Utility/TableLiteral.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(TableLiteralTest, ReadsEveryFormOfField) {
    const auto table =
        TableLiteral::parse(R"( {7; name = 'a\'\n"', true, [0] = -2.5e1, ["x y"] = {"5", "5x"}, name_2 = 1,
                                                name_2 = 3e10, [4] = 9,} )");
    ASSERT_TRUE(table);
    const TableLiteral& fields = *table;
    EXPECT_EQ(fields[1].integer(), 7);
    EXPECT_EQ(fields["name"].text(), "a'\n\"");
    EXPECT_EQ(fields[0].number(), -25);
    EXPECT_EQ(fields["x y"][1].integer(), 5);
    EXPECT_EQ(fields["x y"][2].number(), std::nullopt);
    // The later of two equal keys wins. 3e10 is a whole number but too large for integer().
    EXPECT_EQ(fields["name_2"].number(), 3e10);
    EXPECT_EQ(fields["name_2"].integer(), std::nullopt);
    EXPECT_EQ(fields["none"][3]["at all"].number(), std::nullopt);
    // Only 7 and true, the values without a key, count here; [0] and [4] lie outside the unbroken
    // run from 1.
    EXPECT_EQ(fields.list().size(), 2u);
}

TEST(TableLiteralTest, AnythingButOneValueIsUnreadable) {
    for (const auto text : {"", "{", "{1 2}", "{1,,}", "{,}", "{} {}", "{a}", "{a=}", "{[{}]=1}", "{[1] 2}", "'open",
                            "'\\", "'\\q'", "-inf", "0x10", "1e999", "{run()}", "{} -- note"})
        EXPECT_FALSE(TableLiteral::parse(text)) << text;

    // Exactly MaxDepth levels still parse, while a million must be refused rather than exhaust the
    // stack.
    const auto nested = [](size_t depth) { return std::string(depth, '{') + std::string(depth, '}'); };
    EXPECT_TRUE(TableLiteral::parse(nested(TableLiteral::MaxDepth)));
    EXPECT_FALSE(TableLiteral::parse(nested(1'000'000)));
}

} // namespace
} // namespace velmora
