/*
 * Runs a small sheet through the parser and the exporter and compares the exact text.
 */
#include "main/DataPool/LineUpExport.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(LineUpExport, EachHeroIsFollowedByItsFirstSoldierOnly) {
    DataTree tree;
    const auto ignore = [](const std::string&) {};
    const DataSheet sheet{"pvp.txt", "\nnumber\tstring\nid\tpvp\n\n30\t(600515,0,0,9)\n"
                                     "20\t(100001,0,0,1)(500404,0,0,5)(7,0,0,0)(100002,0,0,4)(100003,0,0,4)"};
    std::string file;
    SaveTable1(file, SheetParser(tree, ignore).ExcelParseVer2(sheet), ignore);
    // 100001 precedes any hero, 7 is skipped and 100003 is a second soldier; ids come out
    // ascending.
    EXPECT_EQ(file, "20    \t(500404,5)(100002,4)\t\r\n30    \t(600515,9)\t\r\n");
}

} // namespace
} // namespace velmora
