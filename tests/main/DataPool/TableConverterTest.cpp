/*
 * Runs the converter on sheets in a temporary folder and checks the tables loaded back from what
 * it wrote. The fixture first lays down sheets without rows, because a missing sheet stops the
 * run, and a test then overwrites those it is about. convertAndLoad converts and then loads the
 * default and the tw tables into one manager. The last tests look at the written files themselves
 * and at runs that must stop.
 */
#include "main/DataPool/TableConverter.h"

#include "engine/base/FileIo.h"
#include "main/Config/EditorTables.h"
#include "main/Config/TableCatalog.h"
#include "main/Config/modules/ModuleFiles.h"
#include "tests/main/Config/ErrorOf.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::errorOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// Starts with a sheet without rows for every table of the default edition.
class TableConversion : public testing::Test {
protected:
    TableConversion() {
        for (const auto& info : tableCatalog())
            if (info.form != SheetForm::Derived && !info.sheet.starts_with("tw/"))
                write("Data/" + info.sheet, info.form == SheetForm::NamesFirst ? "\nid\nnumber\n" : "\nnumber\nid\n\n");
        write("Data/tw/parameterconfig.txt", "\nstring|number\nname|value\n\n");
        write("DataTw/my.txt", "\nstring|string\nid|text\n\n国|囯\n");
    }

    /// "|" stands for a tab.
    void write(const std::string& name, std::string text) {
        std::ranges::replace(text, '|', '\t');
        engine::writeFileAtomically(folder.path() / name, text);
    }

    void convert() {
        // Each call makes a new converter, so two runs in one test share only the folders.
        TableConverter(options, [this](const std::string& line) { console.push_back(line); }).convert();
    }

    TableDataManager convertAndLoad() {
        convert();
        TableDataManager loaded;
        loaded.load({options.outputRoot});
        loaded.loadTw({options.outputRoot});
        return loaded;
    }

    // Declared before options, whose paths are built from it.
    test::TempFolder folder;
    ConverterOptions options{
        {folder.path() / "Data", folder.path() / "generated"}, folder.path() / "DataTw", folder.path() / "out", true};
    std::vector<std::string> console;
};

TEST_F(TableConversion, TheArmySheetAlsoGivesTheIdListsAndDefaultProjectiles) {
    write("Data/army.txt", "\nnumber|number|number|number|number\nid|type2|open|as|skill1\n\n"
                           "5017|2|0|80|1\n10001|1|1|100|2\n30001|1|0|100|2\n");
    write("Data/skill.txt", "\nnumber\nid\n\n1\n2\n");
    write("Data/skillattackeffect.txt", "\nnumber|number\nid|_MoveSpeed\n\n2|900\n");
    const auto data = convertAndLoad();

    // The sheet's column "as" is read into attackSpeed.
    EXPECT_EQ(data._CharacterDataManager.at(5017).attackSpeed, 80);
    EXPECT_THAT(std::vector(data._WarriorData.begin(), data._WarriorData.end()), ElementsAre(5017));
    EXPECT_THAT(std::vector(data._SoliderData.begin(), data._SoliderData.end()), ElementsAre(10001));
    // Skill 2 has its own effect row and keeps 900. Skill 1, which 5017 uses, has none and
    // receives a default row with a speed of 500.
    EXPECT_EQ(data._SkillAttackEffectDataManager.at(1)._MoveSpeed, 500);
    EXPECT_EQ(data._SkillAttackEffectDataManager.at(2)._MoveSpeed, 900);
    EXPECT_EQ(console.back(), "convert end...");
}

TEST_F(TableConversion, SomeTablesChangeShape) {
    // Rows are filed by id and then by level, and level 1 stands twice: its later row replaces the
    // 5 with a 6.
    write("Data/equip.txt", "\nstring|number|number\nid|lv|ap\n\n25001|1|5\n25001|2|7\n25001|1|6\n");
    write("Data/change.txt", "\nnumber|number\nchangeid|id\n\n1|10001\n");
    write("Data/tip.txt", "\nid|val|tardesk\nnumber|string|string\n1|UI_a|装备\n");
    write("Data/rulesofwan.txt", "\nnumber|string\nid|desc\n\n1|一\\n二\n");
    const auto data = convertAndLoad();

    EXPECT_EQ(data._EquipDataManager.at(25001).at(1).ap, 6);
    EXPECT_EQ(errorOf([&] { data._EquipDataManager.at(25001).at(3); }), "_EquipDataManager[25001] has no row 3");
    // The one row can be reached by its changeid 1 and by its id 10001. Comparing addresses shows
    // that it is shared and not copied.
    EXPECT_EQ(&data._ChangeDataManager.at(10001), &data._ChangeDataManager.at(1));
    EXPECT_EQ(data.GetTipDataManager("UI_a"), "装备");
    // The sheet holds a backslash and an n, which become a real line break.
    EXPECT_EQ(data._rulesofWanConfig.at(1).desc, "一\n二");
}

TEST_F(TableConversion, TheTwEditionHasItsOwnSheetsOrElseTheDefaultOnes) {
    write("Data/money.txt", "\nnumber|number\nid|rmb\n\n1|6\n");
    write("Data/cumulativecharge.txt", "\nnumber|number\nid|rmb\n\n1|58\n");
    // The tw recharge has no sheet of its own and falls back to the 6 in Data, while this one
    // takes precedence over the 58 there.
    write("generated/tw/cumulativecharge.txt", "\nnumber|number\nid|rmb\n\n1|60\n");
    write("DataTw/army1.txt", "\nstring|string\nid|text\n\n国|國\n一\\n二|一\\n二\n0.35|35%\n");
    const auto data = convertAndLoad();

    EXPECT_EQ(data.editionRecharge().at(1).rmb, 6);
    EXPECT_EQ(data.editionCumulativeCharge().at(1).rmb, 60);
    // The fixture's my.txt translates the same character differently, and the entry from army1
    // wins.
    EXPECT_EQ(data._TWDataManager.at("国"), "國");
    EXPECT_EQ(data._TWDataManager.at("一\n二"), "一\n二");
    // A key that reads as a number goes to the number map only, not to the text map as well.
    EXPECT_EQ(data._TWNumbers.at(0.35), "35%");
    EXPECT_FALSE(data._TWDataManager.contains("0.35"));
    EXPECT_EQ(engine::readFile(options.outputRoot / moduleFile("tw/TWDataManagerarmy1")).substr(0, 9), "--army1\r\n");
}

TEST_F(TableConversion, AnEditorsFileReplacesItsSheet) {
    write("Data/pvplevel.txt", "\nnumber\nid\n\n10\n");
    TableDataManager edited = installedTables();
    // The sheet knows only id 10 and gives it no placements, so what is loaded below can come only
    // from the edited table.
    edited._PVPLevelConfigDataManager.set(10, {{5421, 30176, 17, 34, 7}});
    edited._PVPLevelConfigDataManager.set(20, {});
    savePlacementTable(edited, options.outputRoot);
    convert();

    // With the editor's file gone, the load has to find the edits in the module that the
    // conversion wrote.
    fs::remove(options.outputRoot / editorFile("PVPLevelConfig"));
    TableDataManager loaded;
    loaded.load({options.outputRoot});
    EXPECT_EQ(loaded._PVPLevelConfigDataManager.at(10).at(0)._ZhenXingStartCol, 34);
    // A group without placements must survive the round trip as an empty group instead of
    // vanishing.
    EXPECT_TRUE(loaded._PVPLevelConfigDataManager.at(20).empty());
}

TEST_F(TableConversion, WithoutAllOutputsOnlyTheTextMapIsWrittenAndAGoneSheetLeavesNoModule) {
    write("DataTw/army1.txt", "\nstring\nid\n\n");
    write("DataTw/skill1.txt", "\nstring\nid\n\n");
    options.allOutputs = false;
    convert();
    fs::remove(options.translationFolder / "army1.txt");
    // The second run has to delete the army1 module that the first one wrote. The fixture's my.txt
    // goes into the text map without a module of its own.
    convert();

    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(options.outputRoot))
        if (entry.is_regular_file()) files.push_back(entry.path().stem());
    EXPECT_THAT(files, testing::UnorderedElementsAre("ConfigManager", "ConfigManagerTw", "TWDataManager",
                                                     "TWDataManagerskill1"));
}

TEST_F(TableConversion, ABrokenSheetStopsTheRunBeforeAnythingIsWritten) {
    const auto expectStop = [&](const char* message) {
        EXPECT_THAT(errorOf([&] { convert(); }), HasSubstr(message));
        // No run in this test succeeds, so the folder's absence shows that the checks finish
        // before the first write.
        EXPECT_FALSE(fs::exists(options.outputRoot));
    };
    // Each fault is met before the one above it.
    write("Data/vip.txt", "\nnumber|number\nviplv|heromax\n\n0|50\n1|50.5\n");
    expectStop("vip.txt:6: heromax must be a whole number");
    write("Data/equip.txt", "\nstring|number\nid|lv\n\n25001|\n");
    expectStop("equip.txt:5: lv must be a number");
    fs::remove_all(options.translationFolder);
    expectStop("DataTw");
    write("Data/reward.txt", "\nnumber\nid\n\n0\n");
    expectStop("reward.txt:5: a member row");
    // Data already has a skill sheet. The same name in both source folders is refused instead of
    // one being preferred.
    write("generated/skill.txt", "");
    expectStop("skill.txt: the sheet is in");
    fs::remove(folder.path() / "Data/army.txt");
    expectStop("army.txt: there is no such sheet");
}

} // namespace
} // namespace velmora
