/*
 * Looks up units in drill, works out free slots and builds the lists and tabs of the drill
 * dialogs. Units are passed around as army ids and resolved through `getData` at each use, so what
 * is drawn follows the current server data. An id without a unit is left out of the counts, and
 * its cell is left as it was.
 */
#include "main/UI/Train/DrillTools.h"

#include "main/ServerData/CharacterServerDataManager.h"
#include "main/UI/Framework/Labels.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/UnitHead.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Units.h"

namespace velmora::drill {

using namespace engine;

namespace {

constexpr int OpenAtVipZero = msg::Train::OpenSlotsAtVipZero, HighestVip = 14;
constexpr Color ChosenCaption{248, 222, 154}, ChosenOutline{8, 66, 80}, OtherCaption{92, 129, 157},
    OtherOutline{20, 31, 42};

} // namespace

// Heroes are searched first, so a hero wins if both lookups know the id. The result is null if
// neither does.
UnitData* getData(int32_t armyId) {
    auto& army = GetCharacterServerDataManager();
    if (UnitData* hero = army.GetLeader(armyId)) return hero;
    return army.GetSoldier(armyId);
}

int neededAt(int level) {
    return tables()._SoldierExpDataManager.at(level).soldierExp;
}

float percentOf(const UnitData& unit) {
    // The floor of 1 avoids dividing by zero where a level needs no experience. 50 of 200 gives
    // 25.
    return 100.f * float(unit._Exp) / float(std::max(neededAt(unit._Level), 1));
}

int getTrainCount() {
    const int vip = GetPlayer()._VIPLevel;
    // The VIP table is read for levels 1 to 14. Any other level, 0 included, gets the fixed count.
    return vip >= 1 && vip <= HighestVip ? tables()._VipDataManager.at(vip).trainnum : OpenAtVipZero;
}

std::vector<int32_t> inDrill(const std::vector<int32_t>& ids) {
    std::vector<int32_t> busy;
    for (const int32_t id : ids)
        if (const UnitData* unit = getData(id); unit && unit->_TrainType != 0) busy.push_back(id);
    return busy;
}

int getEmptyCount(const std::vector<int32_t>& ids) {
    // With five slots open and two of these units in drill, three are left.
    return getTrainCount() - int(inDrill(ids).size());
}

// The returned map points at cells that the list owns. Another call clears those cells, so the
// caller must replace its old map with the new one.
std::map<int32_t, View*> setupListView(ListView& list, const std::vector<int32_t>& ids,
                                       const std::function<void(int32_t)>& touched) {
    list.stopActions();
    list.clearItems();
    std::map<int32_t, View*> cells;
    View* row = nullptr;
    for (size_t k = 1; k <= ids.size(); ++k) {
        // `k` counts from 1, so units 1, 4 and 7 open a new row, and `row` is set before its first
        // use.
        if (k % 3 == 1) row = &list.addItem(make<View>("TrainListItem.csb"));
        constexpr std::string_view Holders[] = {"_node0", "_node1", "_node2"};
        // The remainder picks the holder: the units of a row go to `_node1`, `_node2` and then
        // `_node0`.
        Node& holder = row->bind(Holders[k % 3]);
        View& cell = holder.add<View>("TrainListSubItem.csb");
        const int32_t id = ids[k - 1];
        cell.onTap("_touchPanel", [touched, id] { touched(id); });
        cells[id] = &cell;
        refreshItem(cell, id);
    }
    return cells;
}

void refreshItem(View& cell, int32_t id) {
    const UnitData* unit = getData(id);
    if (!unit) return;
    const CharacterRow& row = *unit->_CharacterData;
    cell.setText("_nameText", row.displayName());
    cell.bind<Text>("_nameText").setColor(qualityColor(row.quality));
    cell.setText("_levelText", fmt::format("Lv.{}", unit->_Level));
    UnitHead::at(cell.bind("_headImage")).show(row);
    cell.bind("_headImage").setScale(0.8f);
    cell.bind<ProgressBar>("_expBar").setPercent(percentOf(*unit));
    cell.setImage("_typeSprite", GetSoldierProperty(row.soldierType));
}

// The handlers keep `this` and the dialog by reference, so both must last as long as the check
// boxes can be tapped. `chosen` is not called for `start`; the caller draws the first tab itself.
void TabPair::setupBtnGroup(View& dialog, int start, std::function<void(int)> chosen) {
    for (int box = 1; box <= 2; ++box)
        dialog.onCheck(fmt::format("_checkBox{}", box), [this, &dialog, box, chosen](bool) {
            // A tap on the tab already chosen would leave its box unticked, so the ticks are set
            // again, without calling `chosen`.
            if (box == _groupCurrent) return switchGroup(dialog, box);
            switchGroup(dialog, box);
            chosen(box);
        });
    switchGroup(dialog, start);
}

void TabPair::switchGroup(View& dialog, int current) {
    _groupCurrent = current;
    for (int box = 1; box <= 2; ++box) {
        dialog.bind<CheckBox>(fmt::format("_checkBox{}", box)).setChecked(box == current);
        Text& caption = dialog.bind<Text>(fmt::format("_checkText{}", box));
        caption.setColor(box == current ? ChosenCaption : OtherCaption);
        caption.setOutline(box == current ? ChosenOutline : OtherOutline, 1);
    }
}

} // namespace velmora::drill
