/*
 * Checks the text form of the data tables in both directions: trees of maps are written out as
 * module text, and module text is parsed back into a tree, where anything but plain data is
 * refused with its line. What the parser defines stays in the tree's registry under the table's
 * name, so a later parse into the same tree can replace it. The last tests cover the load lists:
 * requireFiles has to run first, as it makes the list from the files in a folder, and
 * parseLoadList then turns that list back into module names.
 */
#include "engine/base/FileIo.h"
#include "main/Config/modules/ModuleFiles.h"
#include "main/Config/modules/ModuleParser.h"
#include "main/Config/modules/ModuleWriter.h"
#include "tests/main/Config/ErrorOf.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

using namespace std::string_literals;
using testing::StartsWith;

const std::string Name = "TableDataManager._T";

/// A module's text with "$" for the table's name.
std::string module(std::string_view shorthand) {
    std::string text;
    for (const char letter : shorthand)
        text += letter == '$' ? Name : std::string(1, letter);
    return text;
}

class ModuleFormat : public testing::Test {
protected:
    test::TempFolder folder;
    const std::filesystem::path file = folder.path() / "module";
    DataTree written;
    DataTree read;
};

TEST_F(ModuleFormat, ListPositionsComeFirstAndASharedRowIsWrittenOnce) {
    DataMap& step = written.newMap();
    step.set("id", 10001.0);
    step.set("name", "弓兵");
    DataMap& table = written.newMap();
    // The keys are set out of order, yet the text must start with positions 1 and 2. The row is
    // thus first met at position 1, where its cells are written, and key 10001 becomes a reference
    // to it. The table's entry for itself has to be a reference as well, or writing it would never
    // end.
    table.set(10001.0, &step);
    table.set(2.0, 0.06);
    table.set(1.0, &step);
    table.set("self", &table);
    SaveTableToFile(file, Name, table);

    const auto text = engine::readFile(file);
    EXPECT_EQ(text, module("$ = {}\r\n$[1] = {}\r\n$[1][\"id\"] = 10001\r\n$[1][\"name\"] = \"弓兵\"\r\n$[2] = 0.06\r\n"
                           "$[10001] = $[1]\r\n$[\"self\"] = $\r\n\nreturn $"));

    const DataMap* result = parseModule("T", text, read);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->findMap(10001.0), result->findMap(1.0));
    EXPECT_EQ(*result->findMap(10001.0)->find("name"), DataValue("弓兵"));
    EXPECT_EQ(result->findMap("self"), result);
}

TEST_F(ModuleFormat, NumbersHaveFourteenDigitsAtMost) {
    // Rounding to fourteen digits hides the error in 0.1 + 0.2. 1e14 would need fifteen digits and
    // so takes an exponent, as does a number below 0.0001.
    const std::pair<double, const char*> cases[] = {
        {500078, "500078"}, {-80, "-80"},       {1.5, "1.5"},      {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.33333333333333"},
        {1e14, "1e+14"},    {0.0001, "0.0001"}, {0.00001, "1e-05"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(basicSerialize(number), text);
}

TEST_F(ModuleFormat, EveryByteOfATextReadsBack) {
    // A line break is kept as a backslash before the break itself. The tab becomes a code of three
    // digits, 009, so that the 1 after it is not read as part of the code.
    EXPECT_EQ(basicSerialize("a\"\\\n\r\t1"), "\"a\\\"\\\\\\\n\\r\\0091\"");

    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += {char(byte), '7'};
    std::string text;
    SaveTable(text, Name, bytes);
    EXPECT_EQ(parseModule("T", text, read), nullptr);
    EXPECT_EQ(*read.registry().find("_T"), DataValue(bytes));

    parseModule("T", module("--note\r\n$ = \"\\n\\0\\65x\"\r\n"), read);
    EXPECT_EQ(*read.registry().find("_T"), DataValue("\n\0Ax"s));
}

TEST_F(ModuleFormat, ALaterLineReplacesAnEarlierOneAndSimilarPathsStayApart) {
    // The second empty map at position 1 drops the 5 that was set before it. The line for "$2"
    // opens another table, whose name only starts the same, so position 3 still goes into the
    // first.
    parseModule(
        "T", module("$ = {}\r\n$[1] = {}\r\n$[1][1] = 5\r\n$[1] = {}\r\n$[1][2] = 6\r\n$2 = {}\r\n$[3] = 7\r\n"), read);
    const DataMap& table = *read.registry().findMap("_T");
    EXPECT_EQ(table.findMap(1.0)->find(1.0), nullptr);
    EXPECT_EQ(*table.findMap(1.0)->find(2.0), DataValue(6.0));
    EXPECT_EQ(*table.find(3.0), DataValue(7.0));
}

/// A map that has been a list, short or past the scan's length, finds its keys the same once it stops being one.
TEST(DataMapKeys, AListFindsItsPositionsAndKeepsFindingAllOnceAKeyBreaksItsOrder) {
    for (const int listed : {3, 70}) {
        SCOPED_TRACE(listed);
        DataMap map(1);
        for (int position = 1; position <= listed; ++position)
            EXPECT_TRUE(map.set(double(position), double(position * 10)));
        for (const DataKey& absent :
             {DataKey(0.0), DataKey(0.5), DataKey(double(listed) + 1), DataKey(-1.0), DataKey(std::string("1"))})
            EXPECT_EQ(map.find(absent), nullptr);
        EXPECT_FALSE(map.set(2.0, 7.0)) << "a position is replaced, not added";
        EXPECT_EQ(*map.find(2.0), DataValue(7.0));

        // Out of order: a text, a gap and a fraction; then the next position, which is no longer the list's.
        EXPECT_TRUE(map.set(std::string("name"), 1.0));
        EXPECT_TRUE(map.set(double(listed) + 5, 2.0));
        EXPECT_TRUE(map.set(1.5, 3.0));
        EXPECT_TRUE(map.set(double(listed) + 1, 4.0));
        EXPECT_FALSE(map.set(double(listed) + 5, 5.0));
        // Four keys were added: the text, the one past the gap, 1.5 and the next position. The two
        // replacements do not count, so 3 gives 7 and 70 gives 74.
        EXPECT_EQ(map.size(), size_t(listed) + 4);
        EXPECT_EQ(*map.find(std::string("name")), DataValue(1.0));
        EXPECT_EQ(*map.find(double(listed) + 5), DataValue(5.0));
        EXPECT_EQ(*map.find(1.5), DataValue(3.0));
        EXPECT_EQ(*map.find(double(listed) + 1), DataValue(4.0));
        EXPECT_EQ(*map.find(1.0), DataValue(10.0));
        EXPECT_EQ(*map.find(double(listed)), DataValue(double(listed * 10)));
        EXPECT_EQ(map.find(double(listed) + 2), nullptr);
    }
}

TEST_F(ModuleFormat, AnythingButDataIsRefusedWithItsLine) {
    const std::pair<const char*, int> cases[] = {
        {"run(\"rm\")\r\n", 2},
        {"$[1] = run(\"rm\")\r\n", 2},
        {"$[1] = 1 + 1\r\n", 2},
        {"$[1] = true\r\n", 2},
        {"$[1] = -inf\r\n", 2},
        {"$[1] = 1e999\r\n", 2},
        {"$[1] = 12", 2},
        {"$[1] = \"open\r\n$[2] = \"\r\n", 2},
        {"$[1] = \"\\256\"\r\n", 2},
        {"$[1] = \"\\x\"\r\n", 2},
        {"$[1][1] = 1\r\n", 2},
        {"$[1] = $[2]\r\n", 2},
        {"$[1] = \"two\\\nlines\"\r\n$[1][1] = 1\r\n", 4},
        {"$[1] = $\r\n$[1][1] = 5\r\n$[1][2] = 6\r\n", 4},
        {"\nreturn $X", 3},
        {"\nreturn $\r\n$[1] = 1\r\n", 3},
    };
    for (const auto& [lines, line] : cases) {
        const auto text = module("$ = {}\r\n"s + lines);
        EXPECT_THAT(test::errorOf([&] { parseModule("Broken", text, read); }),
                    StartsWith(fmt::format("Broken:{}: ", line)))
            << lines;
    }
}

TEST_F(ModuleFormat, OnlyTheHeadPartCreatesTheTextMap) {
    DataMap& row = written.newMap();
    row.set("id", "国");
    row.set("a", "囯");
    row.set("b", "國");
    DataMap& rows = written.newMap();
    for (const DataKey& key : {DataKey(0.0), DataKey(""), DataKey("国")})
        rows.set(key, &row);
    // Both lines have the same key, so the second, from b, is the one that stays after loading.
    const auto entries = module("$[\"国\"] = \"囯\"\r\n$[\"国\"] = \"國\"\r\n");

    SaveTableToFile1(file, Name, rows, "my");
    EXPECT_EQ(engine::readFile(file), module("--my\r\n$ = {}\r\n") + entries);
    SaveTableToFile1(file, Name, rows, "skill1.txt");
    // A later part leaves out the line that creates the map; with it, loading the part would empty
    // what earlier ones had filled.
    EXPECT_EQ(engine::readFile(file), "--skill1.txt\r\n" + entries);
}

TEST_F(ModuleFormat, TheEditionsListGoesByCharacterCodesWithTheSecretaryAfterTheWorldMap) {
    for (const char* name : {"army1", "secretary1", "worldmap4", "guide1_1", "guide10_1", "vip2", "vip10", "Zeta",
                             "worldmap1", "secretary2", "sevenday"})
        engine::writeFileAtomically(folder.path() / moduleFile(fmt::format("tw/TWDataManager{}", name)), "");
    requireFiles(folder.path(), ModuleSet::Tw);
    std::vector<std::string> labels;
    for (const auto& module : parseLoadList("list", engine::readFile(folder.path() / loadListFile(ModuleSet::Tw))))
        labels.push_back(module.substr(std::string_view("tw/TWDataManager").size()));
    // By character code a capital comes before small letters, 0 before the underscore and 1 before
    // 2, which puts guide10_1 before guide1_1 and vip10 before vip2.
    EXPECT_THAT(labels, testing::ElementsAre("Zeta", "army1", "guide10_1", "guide1_1", "sevenday", "vip10", "vip2",
                                             "worldmap1", "worldmap4", "secretary1", "secretary2"));
}

TEST_F(ModuleFormat, ALoadListNamesTheModulesOfItsOwnFolder) {
    for (const char* name : {"PVPLevel", "Prop", "Guide2", "Guide10", "tw/TWProp", "ConfigManager",
                             "tw/ConfigManagerTw", "ConfigManagerOld"})
        engine::writeFileAtomically(folder.path() / moduleFile(name), "");
    const auto listed = [&](ModuleSet set) {
        requireFiles(folder.path(), set);
        return parseLoadList("list", engine::readFile(folder.path() / loadListFile(set)));
    };
    EXPECT_THAT(listed(ModuleSet::Tw), testing::ElementsAre("tw/TWProp"));
    // Prop stands before PVPLevel, so case does not count in this order. ConfigManager is left out
    // by its whole name, not by its beginning, as ConfigManagerOld stays.
    EXPECT_THAT(listed(ModuleSet::Default),
                testing::ElementsAre("ConfigManagerOld", "Guide10", "Guide2", "Prop", "PVPLevel"));
    EXPECT_THAT(test::errorOf([] { parseLoadList("list", "load \"main.Config.../../secret\"\r\n"); }),
                StartsWith("list:1: "));
}

} // namespace
} // namespace velmora
