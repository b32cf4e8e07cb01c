/*
 * Runs the recast tab: it shows the worn piece beside what it would become, lets materials be
 * marked in the shared grid, and sends the recast once it is confirmed. refreshRecastInfo is the
 * entry point and resets the state; taps in the grid then reach checkSelectState, and the button
 * goes through clickRecastBtnCallBack to sendRecastMessage. A success ends in refreshRecastUI,
 * which starts the cycle again. The recast row is looked up anew at each step, so it follows the
 * current selection.
 */
#include "main/UI/Warrior/RecastPanel.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Text.h"
#include "main/Config/UITipConst.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/Warrior/EquipGrid.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/ChineseConvert.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Equipment.h"

namespace velmora {

using namespace engine;
using namespace equip;

namespace {

constexpr int UnrecastableSeries = 16; ///< item ids 1600 to 1699
constexpr auto Sound_28 = "Sound_28";  // a recast goes out: the piece back into the fire

} // namespace

RecastPanel::RecastPanel(const EquipContext& equip, Callbacks callbacks)
    : _equip(equip), _callbacks(std::move(callbacks)) {
    // The handler captures this, so the panel must stay at its address for as long as the button
    // can be tapped.
    equip.screen.onTap("_recastButton", [this] { clickRecastBtnCallBack(); });
}

const RecastRow* RecastPanel::recastRow() const {
    const PropRow* row = rowOf(_equip.selectedItem());
    // Null covers both an empty slot and a piece that has no recast; the callers that must tell
    // them apart check the piece as well.
    return row ? tables()._RecastDataManager.find(row->id) : nullptr;
}

void RecastPanel::refreshRecastInfo() {
    if (!_equip.curWarrior()) return;
    const ItemData* worn = _equip.selectedItem();
    // Kept for the request, which names the piece by its server id; 0 stands for an empty slot.
    _curEquipGuid = worn ? worn->_ItemServerID : 0;
    _equip.showPanels(true, false, false, true);
    // Must go back to 0 with each new layout, because laying the cells out hides their marks and
    // the count has to match the marks in view.
    _selectMaterialCount = 0;
    // The list is filled before the data is drawn, because initRecastData may hide the list panel
    // again.
    refreshEquipList();
    initRecastData();
}

/// The free pieces of the recast's material at the piece's quality.
void RecastPanel::refreshEquipList() {
    EquipGrid& grid = _equip.grid;
    // The grid is laid out by position, so the tag that arrives here is a place in the list and
    // not an item id. The grid's own tap on the first cell arrives here too, and so marks the
    // first material without the player's doing.
    const auto tapped = [this](Node&, int position) { checkSelectState(position); };
    grid.clear();
    const ItemData* piece = _equip.selectedItem();
    // A piece below RecastQuality gets an empty grid. initRecastData applies the same limit, so
    // the two tests must change together.
    if (!piece || qualityOf(piece) < RecastQuality) return grid.initEquipListView({}, true, tapped);
    const RecastRow* recast = recastRow();
    // The grid is cleared but not laid out here, so old cells remain; initRecastData hides the
    // list panel in this case.
    if (!recast) return;
    std::vector<uint32_t> materials;
    // The worn piece itself is left out, as are pieces in use; a material must have the item id
    // that the recast row asks for and the same quality as the piece.
    for (const auto& [id, item] : GetItemDataManager()._AllItemTable)
        if (item.isFree() && id != piece->_ItemServerID && item._ItemTableID == recast->recastcost &&
            qualityOf(&item) == qualityOf(piece))
            materials.push_back(id);
    sortCandidates(materials);
    grid.initEquipListView(std::move(materials), true, tapped);
}

void RecastPanel::initRecastData() {
    View& screen = _equip.screen;
    const ItemData* piece = _equip.selectedItem();
    const PropRow* row = rowOf(piece);
    Button& button = screen.bind<Button>("_recastButton");
    // Shared by the two cases without a result to show: no piece fit for a recast, and a piece
    // that has no recast row.
    const auto emptyTarget = [&screen] {
        showPiece(screen.bind<Sprite>("_recastEquipFrame2"), screen.bind<Sprite>("_recastEquipIcon2"), nullptr);
        screen.setShown("_recastEquipLevel2", false);
        screen.setShown("_recastEquipName2", false);
        screen.setText("_recastCostText", "0");
    };
    if (!row || row->quality < RecastQuality) {
        showPiece(screen.bind<Sprite>("_recastEquipFrame1"), screen.bind<Sprite>("_recastEquipIcon1"), nullptr);
        screen.setShown("_recastEquipLevel1", false);
        screen.setShown("_recastEquipName1", false);
        emptyTarget();
        screen.setShown("_notRecastFlag", false);
        screen.setShown("_costEquipNum", false);
        enable(button, false);
        return;
    }
    enable(button, true);
    showPiece(screen.bind<Sprite>("_recastEquipFrame1"), screen.bind<Sprite>("_recastEquipIcon1"), row);
    screen.setShown("_recastEquipLevel1", true);
    screen.setShown("_recastEquipName1", true);
    screen.setText("_recastEquipLevel1", fmt::format("lv{}", piece->_ItemEquipLevel));
    screen.setText("_recastEquipName1", row->name);
    screen.bind<Text>("_recastEquipName1").setColor(qualityColor(row->quality));
    const RecastRow* recast = recastRow();
    screen.setShown("_notRecastFlag", recast == nullptr);
    screen.setShown("_costEquipNum", recast != nullptr);
    // The piece stays on view with the not-recastable flag, while the button enabled above is
    // turned off again and the material list is hidden.
    if (!recast) {
        emptyTarget();
        enable(button, false);
        screen.setShown("_equipListPanel", false);
        return;
    }
    screen.setText("_costEquipNum", formatText("消耗%d个相同品质的装备", recast->costnumber));
    const PropRow* target = tables()._PropDataManager.find(recast->recasttarget);
    // The result keeps the level of the piece, so a target counts only if it has stats at that
    // level.
    if (!target || !tables().equipStats(recast->recasttarget, piece->_ItemEquipLevel)) return;
    showPiece(screen.bind<Sprite>("_recastEquipFrame2"), screen.bind<Sprite>("_recastEquipIcon2"), target);
    screen.setShown("_recastEquipLevel2", true);
    screen.setShown("_recastEquipName2", true);
    screen.setText("_recastEquipLevel2", fmt::format("lv{}", piece->_ItemEquipLevel));
    screen.setText("_recastEquipName2", target->name);
    screen.bind<Text>("_recastEquipName2").setColor(qualityColor(target->quality));
    screen.setText("_recastCostText", _bigN(recast->moneycost));
}

void RecastPanel::checkSelectState(int position) {
    const RecastRow* recast = recastRow();
    if (!recast) return;
    Node* mark = _equip.grid.mark(position);
    if (!mark) return;
    // A tap toggles the mark. With a cost of 3 and 2 marked, 2 + 1 <= 3 lets a third be marked; a
    // fourth tap on an unmarked cell only brings the tip, until one is released.
    if (mark->visible()) {
        mark->setVisible(false);
        --_selectMaterialCount;
    } else if (_selectMaterialCount + 1 <= recast->costnumber) {
        mark->setVisible(true);
        ++_selectMaterialCount;
    } else {
        CreateTipAction(_equip.screen, "材料选择已满", ScreenCentre);
    }
    _equip.screen.setText("_costEquipNum", formatText("消耗%d个相同品质的装备", recast->costnumber));
}

void RecastPanel::clickRecastBtnCallBack() {
    const RecastRow* recast = recastRow();
    if (!recast) return;
    // Integer division groups ids by the hundred: 1650 / 100 is 16 and stops here without a tip,
    // while 1700 / 100 is 17 and goes on.
    if (recast->itemid / 100 == UnrecastableSeries) return;
    View& screen = _equip.screen;
    // The checks run from marked materials to owned materials to silver, and the first that fails
    // shows its tip and ends the attempt. Nothing is sent before the player confirms.
    if (_selectMaterialCount < recast->costnumber) return CreateTipAction(screen, "选中材料不足", ScreenCentre);
    if (GetItemDataManager().GetEquipCount(recast->recastcost) < recast->costnumber)
        return CreateTipAction(screen, tables().GetTipDataManager(UI_zb_07), ScreenCentre);
    if (GetPlayer()._Silver < recast->moneycost)
        return CreateTipAction(screen, ChineseConvert("UICoinNotEnough"), ScreenCentre);
    screen.confirm(formatText("重铸后%d件材料装备将消失，您是否确认重铸？", recast->costnumber),
                   [this] { sendRecastMessage(); });
}

void RecastPanel::sendRecastMessage() {
    // This runs only after the confirmation, so the row is fetched again instead of being carried
    // over from the click.
    const RecastRow* recast = recastRow();
    if (!recast) return;
    PlaySound(Sound_28);
    std::vector<uint32_t> materials = GetItemDataManager().GetEquipListByLevel(_curEquipGuid, recast->recastcost);
    // The minimum keeps resize from growing a short list, which would pad it with ids of 0.
    materials.resize(std::min(materials.size(), size_t(recast->costnumber)));
    _equip.screen.request<msg::WarriorRecast>(
        {int32_t(_curEquipGuid), std::vector<int32_t>(materials.begin(), materials.end())},
        onSuccess([this] { refreshRecastUI(); }));
}

void RecastPanel::refreshRecastUI() {
    // The owner's callback runs first, and the panel then redraws from the data as it stands
    // afterwards, with a new piece id, count and material list.
    _callbacks.recast();
    refreshRecastInfo();
    PlaySound(sound::Success);
    _PLAY("T_u_ziti_jinglian.csb");
    Node& frame = _equip.screen.bind("_recastEquipFrame1");
    // The effect is added to the frame's parent, so the frame's own position puts it right over
    // the frame.
    playAniAndRemove(*frame.parent(), frame.position(), "T_wq_jingliantx.csb", 10);
}

} // namespace velmora
