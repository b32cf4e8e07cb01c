/*
 * Drives the formation screen and its editor by touches and taps, then compares the formation
 * records, the messages on display and, for the editor, the written file. The fixture logs in
 * first, since the tests start from the demo lord's formations. Touches go through the engine's
 * input and the named nodes, so a test depends on node names and on how far time has run. The
 * editor's tests also move the working directory to a temporary folder, which receives what they
 * write.
 */
#include "engine/base/FileIo.h"
#include "main/Config/TableDataManager.h"
#include "main/Config/modules/ModuleFiles.h"
#include "main/GameEvent/FormationEvents.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/Session.h"
#include "main/UI/Formation/UIBuZhen.h"
#include "tests/support/ScreenRun.h"
#include "tests/support/TempFolder.h"

namespace velmora {
namespace {

using testing::HasSubstr;

constexpr float T = SIZE_ONE_TILE;
/// Of the demo lord's first formation, on the start tiles (16, 25), (11, 25) and (11, 9).
constexpr int GuanYu = 5444, ZhangFei = 5447, ZhugeLiang = 5455;

class FormationScreens : public test::ScreenRun {
protected:
    FormationScreens() { logIn(); }

    static CharacterServerDataManager& army() { return GetCharacterServerDataManager(); }
    // Reads formation 1 whatever tab is open, and throws when the hero is not in it, so a hero
    // that may have left is asked for with JudgeWarriorZhen instead.
    static StartTile startOf(int heroId) {
        const ZhenXingData& record = army().GetZhenXingData(1).at(heroId);
        return {record._ZhenXingStartRow, record._ZhenXingStartCol};
    }

    static Node* blockOf(int heroId) { return node("Image_BuZhenZone").childByTag(heroId); }
    // Grips the block at the middle of its item zone. The offset is in world units with y upwards,
    // so {-3 * T, 2 * T} means three columns left and two rows up.
    static void dragBlock(int heroId, Vec2 offset) {
        const Vec2 start = blockOf(heroId)->get("Image_ItemZone").worldBounds().center();
        engine::input().touchDown(start);
        engine::input().touchMove(start + offset);
        engine::input().touchUp(start + offset);
    }
    static void tapCard(size_t index) { tap(*node<TableView>("_WuJiangTableView").cellAt(index)); }

    // Unlike a bare tap, this waits until the motions are over. Tests that look at a screen
    // halfway through its motions use tap and run.
    void press(std::string_view name) {
        tap(name);
        settle();
    }
};

TEST_F(FormationScreens, ABlockMovesReturnsFromAnotherAndLeavesOffTheGrid) {
    open(UIType_BuZhen);
    shot("formation");
    // From (11, 9) this gives row 11 + 2 = 13 and column 9 - 3 = 6.
    dragBlock(ZhugeLiang, {-3 * T, 2 * T});
    EXPECT_EQ(startOf(ZhugeLiang), (StartTile{13, 6}));
    // Row 12 would overlap Zhang Fei's block, which starts at row 11 in the same column, so the
    // block goes back to where it was.
    dragBlock(GuanYu, {0, -4 * T});
    EXPECT_EQ(startOf(GuanYu), (StartTile{16, 25}));
    // Column 6 - 8 = -2 lies off the grid, which takes the hero out of the formation and lowers
    // the team count.
    dragBlock(ZhugeLiang, {-8 * T, 0});
    EXPECT_FALSE(army().JudgeWarriorZhen(ZhugeLiang));
    EXPECT_TRUE(shows("队伍：3/4"));

    // A shift this small counts as a tap: the block keeps its tile and the soldier picker opens.
    dragBlock(ZhangFei, {2, 2});
    EXPECT_EQ(startOf(ZhangFei), (StartTile{11, 25})) << "a trembling tap";
    settle();
    shot("soldier-picker");
    tap(node<TableView>("_gridView").cellAt(1)->get("_button3")); // the largest of the spears
    EXPECT_EQ(army().GetZhenXingData(1, ZhangFei)->_SoldierTableID, 10201);
}

TEST_F(FormationScreens, BlocksAppearInTurnAndHoldTheTabsButTheirPlacesAreTakenAtOnce) {
    // Both records stand in column 1, at rows 1 and 6, so the next free start in row 1 lies to the
    // right of Guan Yu's block.
    army().GetZhenXingData(1) = {{GuanYu, {GuanYu, 10156, 1, 1}}, {ZhangFei, {ZhangFei, 10156, 6, 1}}};
    open(UIType_BuZhen);
    press("Button_ZhenXing_2");
    tap("Button_ZhenXing_1");
    // Tapped while the blocks of formation 1 are still appearing, this tab must not answer. The
    // cards below therefore go into formation 1, the one startOf reads.
    tap("Button_ZhenXing_2");
    for (size_t card = 0; card < 4; ++card)
        tapCard(card);
    // Guan Yu's tile is already taken here, although his block is not on display until later. Were
    // places taken only as blocks appear, this hero could land on (1, 1).
    EXPECT_EQ(startOf(ZhugeLiang).row, 1);
    EXPECT_GT(startOf(ZhugeLiang).col, 1);

    run(0.25);
    EXPECT_TRUE(blockOf(ZhangFei));
    EXPECT_FALSE(blockOf(GuanYu));
    settle();
    // A locked tab only says at which level it opens, and the blocks of formation 1 stay.
    tap("Button_ZhenXing_3");
    run(0.2);
    EXPECT_TRUE(shows("40级开启"));
    EXPECT_TRUE(blockOf(GuanYu));
}

TEST_F(FormationScreens, AutoDeployPassesOverOtherFormationsAndLeavingRestores) {
    army().GetZhenXingData(1).clear();
    army().DeleteZhenXingData(2, 5642);
    // A hero may serve in one formation at a time, so placing Guan Yu in the second must keep
    // automatic deployment from using him in the first.
    army().GetZhenXingData(2)[GuanYu] = {GuanYu, 10156, 1, 1};
    army().GetZhenXingData(3).clear();
    // A copy taken after the setup and before the screen opens, so it holds exactly what leaving
    // without a save has to bring back.
    const auto before = army()._AllZhenXingTable;
    open(UIType_BuZhen);
    press("Button_ZhenXingAuto");
    EXPECT_EQ(army().GetCurrentZhenXingWuJiangCount(1), 4);
    EXPECT_FALSE(army().GetZhenXingData(1, GuanYu));

    press("Button_HuiCheng");
    press("_confirmButton");
    EXPECT_FALSE(isUIOpen(UIType_BuZhen));
    EXPECT_TRUE(std::ranges::equal(army()._AllZhenXingTable, before));
}

TEST_F(FormationScreens, NothingButEmptyFormationsIsNotSaved) {
    army()._AllZhenXingTable = {};
    // The record makes the table look filled, yet the save must still count the formations as
    // empty.
    army().GetZhenXingData(2)[5589] = {5589, 10156, 1, 1}; // a hero that the lord does not own
    open(UIType_BuZhen);
    press("Button_Save");
    press("_confirmButton");
    EXPECT_TRUE(shows("不能保存空阵型"));
    EXPECT_TRUE(isUIOpen(UIType_BuZhen));
}

TEST_F(FormationScreens, ARefusedSaveIsUndoneAndAnAcceptedOneRefillsAFullTeam) {
    engine::Scope listening;
    int refills = 0;
    // The event stands for a refill here: a refused save must send none, an accepted one exactly
    // one.
    AddEvent(GameEvent_UIFog, listening, [&] { ++refills; });

    open(UIType_BuZhen);
    dragBlock(ZhugeLiang, {0, 2 * T});
    server().command("refuse");
    press("Button_Save");
    EXPECT_TRUE(shows("阵型保存失败"));
    // The drag had moved the hero to row 13, so row 11 shows that the refusal rolled the record
    // back.
    EXPECT_EQ(startOf(ZhugeLiang), (StartTile{11, 9}));
    EXPECT_EQ(refills, 0);

    // Equal counts make the team full before the save, which is the case in which an accepted save
    // refills it.
    writeMapData()._CurrentSoldierCount = writeMapData()._TotalSoldierCount = 60;
    open(UIType_BuZhen);
    dragBlock(ZhugeLiang, {0, 2 * T});
    press("Button_Save");
    EXPECT_EQ(startOf(ZhugeLiang), (StartTile{13, 9}));
    EXPECT_EQ(refills, 1);
}

TEST_F(FormationScreens, TheTutorialRestrictsCardsAndBlocks) {
    army().GetZhenXingData(1).clear();
    session().gGuideStep = 14;
    auto& screen = open(UIType_BuZhen);
    // The third card is tapped, but at this guide step the hero of the first card is placed, as
    // the comparison of names shows.
    tapCard(2);
    const int first = screen.guideNode()->tag();
    EXPECT_EQ(tables()._CharacterDataManager.at(first).name, screen.heroTable().cellAt(0)->get<Text>("_name").string());

    gGuideTouchStop() = GuideTouchStop::DragOnly;
    // Column 11 of row 1 is on the grid, yet a purely sideways drag is refused during the guide.
    // The diagonal one after it is accepted and ends at (1 + 10, 1 + 10).
    dragBlock(first, {10 * T, 0});
    EXPECT_EQ(startOf(first), (StartTile{1, 1}));
    dragBlock(first, {10 * T, 10 * T});
    EXPECT_EQ(startOf(first), (StartTile{11, 11}));
    gGuideTouchStop() = GuideTouchStop::TapOnly;
    dragBlock(first, {2 * T, T});
    EXPECT_EQ(startOf(first), (StartTile{11, 11}));
}

class FormationEditor : public FormationScreens {
protected:
    // The base class has logged in and _previous has been filled by the time this body runs, so
    // the old directory is known before it is left.
    FormationEditor() { std::filesystem::current_path(folder.path()); }
    // Members are destroyed after this body, so the process has left the folder before the folder
    // object goes. Some platforms refuse to delete a current directory.
    ~FormationEditor() override { std::filesystem::current_path(_previous); }

    // Refers to the live table that the editor changes, so tests copy a placement before they edit
    // it.
    static const std::vector<PVPPlacement>& stage(int id) { return tables()._PVPLevelConfigDataManager.at(id); }
    static void choose(size_t index) { tap(*node<TableView>("ListView_LevelList").cellAt(index)); }

    std::filesystem::path _previous = std::filesystem::current_path();
    test::TempFolder folder;
};

TEST_F(FormationEditor, AnEditReachesTheFileAndLeavesTheLordAlone) {
    const auto formations = army()._AllZhenXingTable;
    const PVPPlacement moved = stage(10).front();
    open(UIType_BuZhenEditor);
    choose(0);
    shot("formation-editor");
    dragBlock(moved._WuJiangTableID, {T, 6 * T + 1});
    server().command("unit demo 5589");
    // Going to another stage and back before the save shows that the moved block survives the
    // switch.
    choose(1);
    choose(0);
    node<TextField>("TextField_Level").setString("7");
    press("Button_Save");

    EXPECT_FALSE(isUIOpen(UIType_BuZhenEditor));
    EXPECT_EQ(army().GetLeaderCount(), 9) << "with the one that was pushed meanwhile";
    EXPECT_TRUE(std::ranges::equal(army()._AllZhenXingTable, formations));
    const std::string written = engine::readFile(editorFile("PVPLevelConfig"));
    // Placements count from 1 in the file, so front() is written as [10][1].
    EXPECT_THAT(written,
                HasSubstr(fmt::format("[10][1][\"_ZhenXingStartRow\"] = {}\r\n", moved._ZhenXingStartRow + 6)));
    EXPECT_THAT(written, HasSubstr("[10][1][\"_Level\"] = 7\r\n"));
}

TEST_F(FormationEditor, ABlockDroppedOnAnotherLeavesAndAFailedWriteIsReported) {
    // The second boss stage, since the first fields a single block.
    const PVPPlacement first = stage(20).at(0), second = stage(20).at(1);
    const size_t count = stage(20).size();
    // A plain file named src in the temporary folder stops the editor from creating its directory
    // there, which makes the write fail.
    engine::writeFileAtomically("src", "a file where the folder belongs");
    open(UIType_BuZhenEditor);
    choose(1);
    // The difference of the two corners drops the first block exactly on the second. The player's
    // screen would send it back, but the editor removes it.
    dragBlock(first._WuJiangTableID, StartTile{second._ZhenXingStartRow, second._ZhenXingStartCol}.corner() -
                                         StartTile{first._ZhenXingStartRow, first._ZhenXingStartCol}.corner());
    press("Button_Save");
    // The table in memory has already lost the block although the file was not written, and the
    // screen stays open.
    EXPECT_EQ(stage(20).size(), count - 1);
    EXPECT_TRUE(shows("阵型文件写入失败"));
    EXPECT_TRUE(isUIOpen(UIType_BuZhenEditor));
}

} // namespace
} // namespace velmora
