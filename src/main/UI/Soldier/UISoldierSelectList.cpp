/*
 * Builds one grid row for each soldier type and reports the tapped soldier through an event. Open
 * groups and sorts the soldiers into rows, the grid calls initCell to fill them, and a tap ends in
 * touchSoldier, which dispatches the choice and closes the screen. The constructor also registers
 * the first button of each row as a target for the guide.
 */
#include "main/UI/Soldier/UISoldierSelectList.h"
#include "main/Guide/GuideScreens.h"
#include "main/UI/Toolkit/GuideTargets.h"

#include "main/GameEvent/FormationEvents.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/UnitHead.h"

namespace velmora {

/// Asks which soldiers a hero is to lead: a row for each soldier type, with the smallest units first.
class UISoldierSelectList : public UIBase, public guide::GuideScreen {
public:
    UISoldierSelectList();
    void Open(const UISoldierSelectListArgs& args);

    engine::Handle<engine::Widget> guideTarget(std::string_view name) override { return _guideTargets.find(name); }

private:
    struct Line {
        int32_t id = 0;
        int people = 0;
        int level = 0;
    };
    using Row = std::vector<Line>;

    void initCell(View& cell, const Row& lines);
    void touchSoldier(int32_t armyId);

    List<Row> _gridView{bind<TableView>("_gridView"), "RebornWarriorList.csb",
                        [this](View& cell, const Row& lines) { initCell(cell, lines); }};
    int32_t _currentSelectSoldierID = 0;
    GuideTargets _guideTargets;
};

REGISTER_SCREEN(UIType_SoldierSelectListUI);

namespace {

// Counts the slots in a row, and in the constructor also the rows that get a guide target, which
// works because RowTypes has three entries as well.
constexpr size_t CELL_ROW_NUM = 3;
// The order here is the order of the rows on screen.
constexpr std::array RowTypes{SoldierType_Gong, SoldierType_Qiang, SoldierType_Dun};

std::vector<SoldierData> ownSoldiers() {
    std::vector<SoldierData> soldiers;
    for (const auto& [id, soldier] : GetCharacterServerDataManager()._OwnSolderList)
        soldiers.push_back(soldier);
    return soldiers;
}

} // namespace

UISoldierSelectList::UISoldierSelectList() : UIBase("UISelectList.csb") {
    onTap("_closeBtn", [this] { closeUI(); });
    // The first slot of each soldier type's row.
    for (size_t cell = 0; cell < CELL_ROW_NUM; ++cell)
        _guideTargets.add(fmt::format("_gridView[{}].nameSpace._button1", cell),
                          [this, cell] { return cellWidget(_gridView.table(), cell, "_button1"); });
}

void UISoldierSelectList::Open(const UISoldierSelectListArgs& args) {
    addUIAction("_panel", UIActionType::Pop);
    _currentSelectSoldierID = args.current;

    // A list that is given but empty still counts as given, so it yields empty rows and not the
    // lord's own soldiers.
    const std::vector<SoldierData> soldiers = args.soldiers ? *args.soldiers : ownSoldiers();
    std::vector<Row> rows;
    for (const int type : RowTypes) {
        // The row is added even when no soldier has this type, so a row's index keeps standing for
        // the same type.
        Row& row = rows.emplace_back();
        for (const SoldierData& soldier : soldiers)
            if (soldier._CharacterData->soldierType == type)
                row.push_back({soldier._TableID, soldier._CharacterData->people, soldier._Level});
        // Stable, so soldiers with equal people keep the order in which they came in.
        std::ranges::stable_sort(row, {}, &Line::people);
    }
    _gridView.show(std::move(rows));
}

void UISoldierSelectList::initCell(View& cell, const Row& lines) {
    for (size_t index = 0; index < CELL_ROW_NUM; ++index) {
        Node& panel = cell.bind(fmt::format("Panel_{}", index + 1));
        // With two lines, Panel_3 is hidden and left unfilled; the check below keeps lines[index]
        // within range.
        panel.setVisible(index < lines.size());
        if (!panel.visible()) continue;

        const Line& line = lines[index];
        const CharacterRow& soldier = tables()._CharacterDataManager.at(line.id);
        UnitHead::at(panel.get("_head")).show(soldier);
        panel.get<Text>("_name").setString(soldier.displayName());
        panel.get<Text>("_name").setColor(qualityColor(soldier.quality));
        panel.get<Text>("_level").setString(fmt::format("lv.{}", line.level));
        panel.get("_selectedImage").setVisible(line.id == _currentSelectSoldierID);
        // The id is copied into the handler because line is only a local reference.
        cell.onTap(fmt::format("_button{}", index + 1), [this, id = line.id] { touchSoldier(id); });
    }
}

void UISoldierSelectList::touchSoldier(int32_t armyId) {
    // A tap that arrives once the screen is closed is dropped, so it sends no second choice.
    if (!isOpen()) return;
    DispatchEvent(GameEvent_UIBuZhen_SoldierSelect, SoldierChoice{armyId});
    closeUI();
}

} // namespace velmora
