/*
 * Feeds small sheets to the parser's four entry points and compares each resulting table as one
 * line of text. The fixture gives the parser a tree to build in and a callback that collects its
 * notices. Faults show up in two ways: ExcelParseVer2 reports ragged rows as notices and goes on,
 * whereas a broken structure in the other readers throws an error that starts with file and line.
 */
#include "main/DataPool/SheetParser.h"

#include "main/Config/modules/ModuleWriter.h"
#include "main/Config/rows/TextCells.h"
#include "tests/main/Config/ErrorOf.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

using test::errorOf;
using testing::ElementsAre;
using testing::StartsWith;

/// A sheet with "|" for the tabs.
DataSheet sheet(std::string text) {
    std::ranges::replace(text, '|', '\t');
    return {"s.txt", text};
}

/// A parsed table in one line, such as {1={id=1 name='a'}}.
std::string show(const DataMap& map) {
    // A pointer is a nested table and is shown by recursion. The branch must be if constexpr,
    // since the other held types cannot be dereferenced.
    const auto showHeld = []<class Held>(const Held& held) -> std::string {
        if constexpr (std::is_pointer_v<Held>)
            return show(*held);
        else
            return basicSerialize(held);
    };
    std::string text;
    for (const auto& [key, value] : map)
        text += fmt::format("{}{}={}", text.empty() ? "" : " ", TrimString(std::visit(showHeld, key), '"'),
                            std::visit(showHeld, value));
    std::ranges::replace(text, '"', '\'');
    return fmt::format("{{{}}}", text);
}

class SheetParsing : public testing::Test {
protected:
    const std::string header = "remarks\nnumber|string\nid|name\nnot read\n";
    std::vector<std::string> notices;
    DataTree tree;
    SheetParser parser{tree, [this](const std::string& line) { notices.push_back(line); }};
};

TEST_F(SheetParsing, CellsAreTypedByTheirColumn) {
    const auto& table = parser.ExcelParseVer2(sheet("\r\nstring|float|number|int|\r\nid|a|b|c|\r\n\r\n"
                                                    "007| 1.5 |abc|\"1\"\"\r2\"|\r\n"
                                                    "key|0x1A||x|note"),
                                              {{"a", "renamed"}, {"z", "unused"}});
    // The id column is text, so the value stays '007' while the key becomes the number 7. Under a
    // number column "abc" is dropped, but the int column keeps its cell as text, without quotes
    // and the carriage return. The column without a name is kept under an empty key, and a
    // renaming for the absent column z has no effect.
    EXPECT_EQ(show(table), "{7={id='007' renamed=1.5 c='12' =''} key={id='key' renamed=26 c='x' ='note'}}");
    EXPECT_THAT(notices, testing::IsEmpty());
}

TEST_F(SheetParsing, OfTwoColumnsWithOneNameTheLaterDecidesAlsoWhenItIsEmpty) {
    // In row 1 the empty second n removes the 5 that the first one gave.
    EXPECT_EQ(show(parser.ExcelParseVer2(sheet("\nnumber|number|number\nid|n|n\n\n1|5|\n2||7"))),
              "{1={id=1} 2={id=2 n=7}}");
}

TEST_F(SheetParsing, ARepeatedKeyReplacesItsRowExceptInAList) {
    const auto repeated = sheet(header + "5|a\n5|b");
    EXPECT_EQ(show(parser.ExcelParseVer2(repeated)), "{5={id=5 name='b'}}");
    // With false as the last argument the rows are numbered from 1 instead of keyed by their first
    // cell, so both survive.
    EXPECT_EQ(show(parser.ExcelParseVer2(repeated, {}, false)), "{1={id=5 name='a'} 2={id=5 name='b'}}");
}

TEST_F(SheetParsing, RaggedRowsAreReportedAndKept) {
    EXPECT_EQ(show(parser.ExcelParseVer2(sheet(header + "1|a|surplus\n2\n"))), "{1={id=1 name='a'} 2={id=2} ={}}");
    EXPECT_THAT(notices, ElementsAre("ExcelParse linedata error 5 s.txt", "ExcelParse linedata error 6 s.txt",
                                     "name nil", "ExcelParse linedata error 7 s.txt", "name nil"));
}

TEST_F(SheetParsing, AClosedLastLineAddsNoRow) {
    auto edited = sheet(header + "1|a\n");
    edited.closedLastLine = true;
    EXPECT_EQ(show(parser.ExcelParseVer3(edited)), "{1={1={id=1 name='a'}}}");
}

TEST_F(SheetParsing, TheShortHeadersDifferInTheirOrder) {
    EXPECT_EQ(show(parser.ExcelParse(sheet("a|b\nnumber|string\nid|name\n3|x"))), "{3={id=3 name='x'}}");
    const auto namesFirst = sheet("remarks\nid|name\nnumber|string\n3|x");
    EXPECT_EQ(show(parser.ExcelParseNew(namesFirst)), "{3={id=3 name='x'}}");
    EXPECT_EQ(show(parser.ExcelParseNew(namesFirst, {}, false)), "{1={id=3 name='x'}}");
}

TEST_F(SheetParsing, APositiveFirstCellOpensAGroup) {
    // 0 and an empty cell both continue the open group, whose rows are numbered from 1.
    EXPECT_EQ(show(parser.ExcelParseVer3(sheet(header + "20130|a\n0|b\n|c\n51503|d"))),
              "{20130={1={id=20130 name='a'} 2={id=0 name='b'} 3={name='c'}} 51503={1={id=51503 name='d'}}}");
}

TEST_F(SheetParsing, ABrokenStructureStopsWithFileAndLine) {
    const std::pair<std::string, const char*> grouped[] = {
        {"", "s.txt:1: "},
        {"\nnumber\nid|name\n\n1|a", "s.txt:2: 1 cells where the sheet has 2 columns"},
        {header + "1|a\n2", "s.txt:6: 1 cells"},
        {header + "1|a\n", "s.txt:6: 1 cells"},
        {header + "0|a", "s.txt:5: a member row before the first group"},
        {header + "1|a\nx|b", "s.txt:6: the first cell must be a number"},
    };
    for (const auto& broken : grouped)
        EXPECT_THAT(errorOf([&] { parser.ExcelParseVer3(sheet(broken.first)); }), StartsWith(broken.second));

    // ExcelParse needs a first line as wide as the others, whereas ExcelParseNew accepted a single
    // remark cell above.
    EXPECT_THAT(errorOf([&] { parser.ExcelParse(sheet("one\nnumber|string\nid|name\n3|x")); }),
                StartsWith("s.txt:2: "));
    EXPECT_THAT(errorOf([&] { parser.ExcelParseNew(sheet("\nid|name\nnumber|string\nx|x")); }),
                StartsWith("s.txt:4: "));
}

} // namespace
} // namespace velmora
