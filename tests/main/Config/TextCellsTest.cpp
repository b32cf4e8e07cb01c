/*
 * Checks the functions that cut table cells into texts, tuples and numbers, mostly on odd or
 * broken cells.
 */
#include "main/Config/rows/TextCells.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

using Texts = std::vector<std::string>;
using Tuples = std::vector<Texts>;

TEST(TextCells, SplitKeepsEmptyStretchesAndDropsWhatFollowsTheLimit) {
    EXPECT_EQ(Split("", ','), Texts{""});
    EXPECT_EQ(Split("abc", ','), Texts{"abc"});
    EXPECT_EQ(Split("a,,b,", ','), (Texts{"a", "", "b", ""}));
    EXPECT_EQ(Split("a,b,c", ',', 2), (Texts{"a", "b"}));
}

// Brackets only cut the cell: "x(a)(b,c)y" falls into x, a and b,cy, and the first two go for want
// of a comma.
TEST(TextCells, TuplesAreTheStretchesThatHoldAComma) {
    const std::pair<const char*, Tuples> cases[] = {
        {"(10001,1,20)(5300,3,1)", {Texts{"10001", "1", "20"}, Texts{"5300", "3", "1"}}},
        {"a,b", {Texts{"a", "b"}}},
        {"x(a)(b,c)y", {Texts{"b", "cy"}}},
        {"()", {}},
        {"", {}},
    };
    for (const auto& [cell, tuples] : cases)
        EXPECT_EQ(SplitSet(cell), tuples) << cell;

    EXPECT_EQ(SplitSet2("x(a)(b,c)"), (Texts{"x", "a", "b,c"}));
    // Pairs are keyed by their first text, so the later 5300 replaces 12 with 3, and (7) has no
    // value to keep.
    EXPECT_THAT(SplitSet1("(5300,12)(7)(10001,8)(5300,3)"),
                testing::ElementsAre(testing::Pair("10001", "8"), testing::Pair("5300", "3")));
}

TEST(TextCells, ANumberIsTheWholeCell) {
    const std::pair<const char*, double> numbers[] = {
        {" 7 ", 7}, {"007", 7}, {"+1.5", 1.5}, {"-2e3", -2000}, {"0x1A", 26}};
    for (const auto& [cell, number] : numbers)
        EXPECT_EQ(toNumber(cell), number) << cell;
    // "1e999" overflows a double, and nan and inf are refused although C's strtod reads them.
    for (const char* cell : {"", " ", "abc", "12a", "1 2", "0x", "+-1", "nan", "inf", "1e999"})
        EXPECT_EQ(toNumber(cell), std::nullopt) << cell;

    EXPECT_EQ(toInt("50176"), 50176);
    EXPECT_EQ(toInt("1.5"), std::nullopt);
    // Too large for a 32-bit int.
    EXPECT_EQ(toInt("3000000000"), std::nullopt);
}

} // namespace
} // namespace velmora
