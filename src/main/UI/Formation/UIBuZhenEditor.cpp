/*
 * Lets a developer pick a stage, arrange its enemy heroes on the board and write the placement
 * table to a file. Choosing a stage first stores the one being left, then rebuilds `_army` from
 * the new stage's line-up, lays its stored placements into the formation and hands that to the
 * board. The board, the hero list and the soldier choice all work on that formation, and `store()`
 * turns it back into table rows. `_CurrentSelectLevel` says which stage those rows belong to, so
 * it may change only after storing.
 */
#include "main/Config/EditorTables.h"
#include "main/Config/UITipConst.h"
#include "main/Config/rows/TextCells.h"
#include "main/GameEvent/FormationEvents.h"
#include "main/UI/Formation/FormationBoard.h"
#include "main/UI/Formation/HeroList.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Soldier/UISoldierSelectList.h"
#include "main/Utility/LogSystem.h"

namespace velmora {

/// The developers' editor of the enemy formations of the formation stages. It works on an army of its own, so the
/// lord's is never touched. What it stores stays in the table for the run; only saving writes the file.
class UIBuZhenEditor : public UIBase {
public:
    UIBuZhenEditor();
    void Open();

private:
    void Close() override { _board.clear(); }

    // The reference points into `_army`, so the board is given the formation again whenever
    // `_army` has been refilled.
    ZhenXing& formation() { return _army.GetZhenXingData(1); }
    void OnSelectLevel(int stage);
    void enlist(const PVPRow& lineUp);
    void loadPlacements(int stage);
    void store();
    void SetCurrentUnitLevel(int level);

    void addHero(int heroId);
    void touchBlock(int heroId, const Touch& touch);
    void pickSoldier(int heroId);
    void OnSaveOKClick();

    // Members are initialised in the order of declaration, so the overlay has to stand before the
    // fields and the list that bind to it.
    View& _overlay = add<View>("UIBuZhenEditor.csb");
    TextField& _EditorUnitLevelTextfield = _overlay.bind<TextField>("TextField_Level");
    Text& _EditorInfoLabel = _overlay.bind<Text>("Text_Info");
    List<int> _LevelChooseListView;
    FormationBoard _board;
    HeroList _heroes;

    CharacterServerDataManager _army;
    int _CurrentSelectLevel = 0; ///< 0 until a stage is chosen
    // The hero last added or touched, who receives the soldier chosen in the selection window.
    int _CurrentSelectWuJiangTableID = 0;
    // Set by the first move of a touch, which tells a drag from a tap at the release.
    bool _IsMoveZhenXing = false;
};

REGISTER_SCREEN(UIType_BuZhenEditor);

namespace {

std::optional<int> levelIn(const TextField& field) {
    const auto level = toInt(field.string());
    // An empty optional compares as less than 1, so a missing number is turned away along with 0
    // and negative ones.
    return level >= 1 ? level : std::nullopt;
}

/// A stage that could not be fought, because one of its heroes leads nobody.
std::optional<int> stageWithLoneHero() {
    const auto& stages = tables()._PVPLevelConfigDataManager;
    // Looks through every stage in the table, not just the chosen one, so a single hero without
    // soldiers anywhere holds back the whole save.
    for (const int stage : stages.keys())
        if (std::ranges::count(stages.at(stage), 0, &PVPPlacement::_SoldierTableID) > 0) return stage;
    return std::nullopt;
}

} // namespace

UIBuZhenEditor::UIBuZhenEditor()
    : UIBase("UIBuZhen.csb"),
      _LevelChooseListView(_overlay.bind<TableView>("ListView_LevelList"), "EditorStageCell.csb",
                           [this](View& cell, int stage) {
                               cell.setText("_stageName", formatText("第%d关", stage));
                               cell.setShown("_chosen", stage == _CurrentSelectLevel);
                           }),
      _board(bind("Image_BuZhenZone"), FormationGrid::Kind::Enemy,
             [this](int heroId, const Touch& touch) { touchBlock(heroId, touch); }),
      _heroes(
          *this, [this](int heroId) { return formation().contains(heroId); }, [this](int heroId) { addHero(heroId); }) {
    // The overlay's two halves follow the window's edges with the panels of the formation screen.
    _overlay.bind("_editorTop").reparent(bind("_panelTop"));
    _overlay.bind("_editorBottom").reparent(bind("_panelBottom"));
    for (const auto* unused : {"_tabs", "_hint", "Button_ZhenXingAuto"})
        setShown(unused, false);
    setText("_title", "敌阵编辑");
    setText("_panelLeft/Text_1", "敌方武将");

    _EditorUnitLevelTextfield.setString("1");
    _EditorUnitLevelTextfield.onChanged([this] {
        const auto level = levelIn(_EditorUnitLevelTextfield);
        // Text without a valid level, such as a field emptied while typing, is ignored and the
        // units keep their last level.
        if (level && _CurrentSelectLevel != 0) SetCurrentUnitLevel(*level);
    });
    _LevelChooseListView.onTap([this](int stage) { OnSelectLevel(stage); });
    onTap("Button_Save", [this] { OnSaveOKClick(); });
    // Leaving this way does not call `store()`, so placements changed since the stage was chosen
    // do not reach the table.
    onTap("Button_HuiCheng",
          [this] { confirm(tables().GetTipDataManager(UI_bz_NoSaveNoQuit), [this] { closeUI(); }); });
}

void UIBuZhenEditor::Open() {
    // While this is 0, `store()` returns at once, so the trial layout never becomes a stage's
    // rows.
    _CurrentSelectLevel = 0;
    // Until a stage is chosen there are copies of the lord's units to try things with.
    _army = GetCharacterServerDataManager();
    formation().clear();
    _board.edit(formation());
    _heroes.show(_army._OwnLeaderList);
    _LevelChooseListView.show(tables()._PVPDataManager.keys());
    // The selection window answers by event, and the choice goes to the hero remembered when his
    // block was touched.
    addEvent(GameEvent_UIBuZhen_SoldierSelect, [this](SoldierChoice choice) {
        _board.ChangeSoldier(_CurrentSelectWuJiangTableID, choice.selectSoldierID);
    });
}

void UIBuZhenEditor::OnSelectLevel(int stage) {
    if (stage == _CurrentSelectLevel) return;
    // Has to come before the stage number and the level field change, since it files the formation
    // under the old number with the level shown.
    store();
    _CurrentSelectLevel = stage;
    _EditorInfoLabel.setString(formatText("第%d关", stage));
    _LevelChooseListView.refresh();

    const PVPRow& lineUp = tables()._PVPDataManager.at(stage);
    enlist(lineUp);
    loadPlacements(stage);

    int level = lineUp.units().empty() ? 1 : lineUp.units().back().level;
    // Stored rows outrank the line-up: a last row of level 12 gives 12, one of level 0 gives 1,
    // and a stage stored with no heroes gives 1 whatever its line-up says.
    if (const auto* rows = tables()._PVPLevelConfigDataManager.find(stage))
        level = rows->empty() ? 1 : std::max(rows->back()._Level, 1);
    _EditorUnitLevelTextfield.setString(std::to_string(level));
    SetCurrentUnitLevel(level);
    _heroes.show(_army._OwnLeaderList);
}

void UIBuZhenEditor::enlist(const PVPRow& lineUp) {
    _army.clearArmy();
    for (const auto& [armyId, level] : lineUp.units()) {
        // An id missing from the character table is logged and skipped, so the rest of the line-up
        // still enlists; units of other types are passed over silently.
        const CharacterRow* unit = tables()._CharacterDataManager.find(armyId);
        if (!unit)
            logSystem().WriteLog("army.txt tableData nil %d", armyId);
        else if (unit->type == CharacterType_Leader)
            _army.CreateLeader(armyId);
        else if (unit->type == CharacterType_Soldier)
            _army.CreateSoldier(armyId);
    }
}

void UIBuZhenEditor::loadPlacements(int stage) {
    if (const auto* rows = tables()._PVPLevelConfigDataManager.find(stage))
        for (const PVPPlacement& row : *rows)
            formation()[row._WuJiangTableID] = {row._WuJiangTableID, row._SoldierTableID, row._ZhenXingStartRow,
                                                row._ZhenXingStartCol};
    _board.edit(formation());
    for (const auto& [heroId, record] : formation())
        _board.reveal(heroId);
}

void UIBuZhenEditor::store() {
    if (_CurrentSelectLevel == 0) return;
    // All rows of a stage share one level, and an unusable text in the field counts as 1.
    const int level = levelIn(_EditorUnitLevelTextfield).value_or(1);
    std::vector<PVPPlacement> rows;
    for (const auto& [heroId, record] : formation())
        rows.push_back({heroId, record._SoldierTableID, record._ZhenXingStartRow, record._ZhenXingStartCol, level});
    // Replaces the stage's rows as a whole, so a hero taken off the board also leaves the table.
    editableTables()._PVPLevelConfigDataManager.set(_CurrentSelectLevel, std::move(rows));
}

void UIBuZhenEditor::SetCurrentUnitLevel(int level) {
    for (auto& [id, hero] : _army._OwnLeaderList)
        hero.setLevel(level);
    for (auto& [id, soldier] : _army._OwnSolderList)
        soldier.setLevel(level);

    auto& stages = editableTables()._PVPLevelConfigDataManager;
    // A stage without rows gets none here; its level reaches the table when `store()` builds them.
    if (!stages.contains(_CurrentSelectLevel)) return;
    // Works on a copy and puts it back through `set()`, as `store()` does with its new rows.
    auto rows = stages.at(_CurrentSelectLevel);
    for (PVPPlacement& row : rows)
        row._Level = level;
    stages.set(_CurrentSelectLevel, std::move(rows));
}

void UIBuZhenEditor::addHero(int heroId) {
    // Set even for a hero already placed, so tapping him in the list still makes him the current
    // one.
    _CurrentSelectWuJiangTableID = heroId;
    if (formation().contains(heroId)) return;
    // With no soldier to offer the hero is placed with 0, which `stageWithLoneHero()` later
    // refuses to save.
    _board.CreateGetZhenXing(heroId, _army.GetSoldierLess().value_or(0));
    _heroes.refresh();
}

void UIBuZhenEditor::touchBlock(int heroId, const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        _CurrentSelectWuJiangTableID = heroId;
        _IsMoveZhenXing = false;
        _board.pickUp(heroId, touch);
    } else if (touch.phase == TouchPhase::Moved) {
        _IsMoveZhenXing = true;
        _board.dragTo(heroId, touch);
    } else {
        // Every phase other than begin and move lands here, so an interrupted touch also settles
        // its block, but only a true release without a move opens the soldier list.
        _board.UpdateZhenXingAtPosition(heroId);
        _heroes.refresh();
        if (touch.phase == TouchPhase::Ended && !_IsMoveZhenXing) pickSoldier(heroId);
    }
}

void UIBuZhenEditor::pickSoldier(int heroId) {
    const ZhenXingData* record = _board.recordOf(heroId);
    // The board may hold no record of this hero after the touch, and then there is nobody to
    // choose soldiers for.
    if (!record) return;
    std::vector<SoldierData> soldiers;
    for (const auto& [id, soldier] : _army._OwnSolderList)
        soldiers.push_back(soldier);
    OpenUI(UIType_SoldierSelectListUI, {.current = record->_SoldierTableID, .soldiers = std::move(soldiers)});
}

void UIBuZhenEditor::OnSaveOKClick() {
    store();
    if (const auto stage = stageWithLoneHero()) {
        showMessage(formatText("第%d关有武将未带兵，无法保存", *stage));
        return;
    }
    try {
        savePlacementTable(tables(), std::filesystem::current_path());
        // Closes only once the file is written; after a failure the screen stays open with its
        // layout, so saving can be tried again.
        closeUI();
    } catch (const std::exception& failure) {
        logSystem().WriteLog("%s", failure.what());
        showMessage("阵型文件写入失败");
    }
}

} // namespace velmora
