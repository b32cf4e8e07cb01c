/*
 * Fills the wear tab for the hero and slot that the shared EquipContext holds, and sends the
 * requests that change what he wears. A refresh reads the worn piece, lists the candidates and
 * sets the buttons; a tap in the grid then changes the chosen piece. A successful reply leads back
 * to the same refresh, so the panel is redrawn from the item and hero data rather than patched.
 */
#include "main/UI/Warrior/WearPanel.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Text.h"
#include "main/Config/UITipConst.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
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

// Shared by both guards: how long a press blocks the next one if no successful reply ends it
// sooner.
constexpr double GuardSeconds = 0.5;

} // namespace

// The context is kept by reference and the tap handlers hold this panel, so the context must
// outlive the panel, and the panel must stay in place while the screen can still be tapped.
WearPanel::WearPanel(const EquipContext& equip, Callbacks callbacks)
    : _equip(equip), _callbacks(std::move(callbacks)), _equipButton(equip.screen.bind<Button>("_equipButton")) {
    View& screen = equip.screen;
    screen.onTap(_equipButton, [this] { clickEquipBtnCallBack(); });
    screen.onTap("_equipAllButton", [this] { takeEquipAllBtnCallBack(); });
    screen.onTap("_unloadAllButton", [this] { unloadEquipAllBtnCallBack(); });
}

void WearPanel::refreshEquipInfo() {
    if (!_equip.curWarrior()) return;
    const ItemData* worn = _equip.selectedItem();
    // Set before the list is built, because getEquipList lets the worn piece through by this id.
    _curEquipGuid = worn ? worn->_ItemServerID : 0;
    _equip.showPanels(true, true, false, false);
    cleanEquipData();
    refreshEquipList();
    showEquipAllBtnState();
}

void WearPanel::cleanEquipData() {
    View& screen = _equip.screen;
    screen.setImage("_equipIconFrame", EmptyFrame);
    screen.setImage("_equipIcon", EmptyIcon);
    screen.setText("_equipName", "");
    screen.setText("_equipPos", EQUIP_NAMES(EQUIP_POS(_equip.slot)));
    for (const auto name : {"_equipHP", "_equipLevel", "_equipStarLevel", "_equipAttack", "_equipAttackSpeed"})
        screen.setText(name, "0");
}

/// Every piece of a subtype that is free or sits in the selected slot, best first.
std::vector<uint32_t> WearPanel::getEquipList(int subtype) const {
    std::vector<uint32_t> ids;
    for (const auto& [id, item] : GetItemDataManager()._AllItemTable) {
        const PropRow* row = item._PropData;
        if (!row || row->subtype != subtype) continue;
        // A piece that is not free passes only if it sits in the selected slot. With that slot
        // empty the id is 0, and just the free ones are left.
        if (!item.isFree() && id != _curEquipGuid) continue;
        ids.push_back(id);
    }
    // The order counts beyond display: refreshEquipList chooses the first piece, and
    // takeEquipAllBtnCallBack takes the first free one for a slot.
    sortCandidates(ids);
    return ids;
}

void WearPanel::refreshEquipList() {
    _equip.grid.initEquipListView(getEquipList(EQUIP_POS(_equip.slot)), false,
                                  [this](Node& button, int tag) { equipListTouchEvent(button, tag); });
    const auto& candidates = _equip.grid.ids();
    // With nothing to choose, the fields stay as cleanEquipData left them, and the button is
    // turned off under its wearing caption.
    if (candidates.empty()) {
        _equip.grid.removeShine();
        enable(_equipButton, false);
        _equip.screen.setText("_equipButtonName", tables().GetTipDataManager(UI_BUTTON_NAME_4));
        return;
    }
    _curSelectEquipID = candidates.front();
    enable(_equipButton, true);
}

void WearPanel::equipListTouchEvent(Node& button, int tag) {
    // The grid's tag carries the item's id, not its position.
    _curSelectEquipID = uint32_t(tag);
    initEquipData();
    _equip.grid.shine(button);
}

void WearPanel::initEquipData() {
    const ItemData* item = GetItemDataManager().GetItem(_curSelectEquipID);
    const PropRow* row = rowOf(item);
    if (!row) return;
    View& screen = _equip.screen;
    // The worn piece is tested first, whether or not it counts as free. With 70 in the slot, piece
    // 70 gives 2, a free 71 gives 1 and a piece in use elsewhere gives -1, which disables the
    // button below.
    _takeType = item->_ItemServerID == _curEquipGuid ? 2 : item->isFree() ? 1 : -1;
    showPiece(screen.bind<Sprite>("_equipIconFrame"), screen.bind<Sprite>("_equipIcon"), row);
    screen.setText("_equipName", row->name);
    screen.bind<Text>("_equipName").setColor(qualityColor(row->quality));
    screen.setText("_equipPos", EQUIP_NAMES(row->subtype));
    screen.setText("_equipHP", std::to_string(item->_EquipHp));
    screen.setText("_equipLevel", std::to_string(item->_ItemEquipLevel));
    screen.setText("_equipStarLevel", std::to_string(row->star) + _T(ChineseEquip(8)));
    screen.setText("_equipAttack", std::to_string(item->_EquipAtk));
    screen.setText("_equipAttackSpeed", std::to_string(item->_EquipSpeed));
    enable(_equipButton, _takeType != -1);
    screen.setText("_equipButtonName",
                   tables().GetTipDataManager(_takeType == 2 ? UI_BUTTON_NAME_5 : UI_BUTTON_NAME_4));
}

void WearPanel::showEquipAllBtnState() {
    const WuJiangData* hero = _equip.curWarrior();
    if (!hero) return;
    bool fillable = false, worn = false;
    for (int slot = 1; slot <= EquipSlotCount; ++slot) {
        // A filled slot never counts as fillable, even if a better piece is free.
        if (hero->_Equip[slot] != 0)
            worn = true;
        else if (GetItemDataManager().GetEquipByPos(EQUIP_POS(slot)) > 0)
            fillable = true;
    }
    View& screen = _equip.screen;
    // The two conditions are opposites, so exactly one button shows. One empty slot with a fitting
    // free piece brings up wearing all; without such a slot, a hero who wears something gets
    // taking all off, and one who wears nothing sees wearing all, disabled.
    screen.setShown("_equipAllButton", fillable || !worn);
    enable(screen.bind<Button>("_equipAllButton"), fillable);
    screen.setShown("_unloadAllButton", !fillable && worn);
}

void WearPanel::clickEquipBtnCallBack() {
    if (_canEquipStart || _curSelectEquipID == 0) return;
    _canEquipStart = true;
    // A guard outlasts a close, so it must end by its own clock as well.
    scheduler().after(GuardSeconds, _equip.screen.lifetime(), [this] { _canEquipStart = false; });
    // Wearing and taking off send the same hero and piece; _takeType governs just the button's
    // caption and state.
    _equip.screen.request<msg::EquipUse>({_equip.heroId, int32_t(_curSelectEquipID)}, onSuccess([this] {
                                             _canEquipStart = false;
                                             refreshEquipUI();
                                         }));
}

void WearPanel::takeEquipAllBtnCallBack() {
    const WuJiangData* hero = _equip.curWarrior();
    if (!hero) return;
    std::vector<uint32_t> picks;
    for (int slot = 1; slot <= EquipSlotCount; ++slot) {
        if (hero->_Equip[slot] != 0) continue;
        // The list is best first, so the search stops at the first free piece. Freedom is asked
        // again because getEquipList also admits the piece worn in the selected slot.
        for (const uint32_t id : getEquipList(EQUIP_POS(slot)))
            if (const ItemData* item = GetItemDataManager().GetItem(id); item && item->isFree()) {
                picks.push_back(id);
                break;
            }
    }
    sendWear(std::move(picks));
}

void WearPanel::unloadEquipAllBtnCallBack() {
    const WuJiangData* hero = _equip.curWarrior();
    if (!hero) return;
    std::vector<uint32_t> worn;
    for (int slot = 1; slot <= EquipSlotCount; ++slot)
        if (hero->_Equip[slot] != 0) worn.push_back(hero->_Equip[slot]);
    sendWear(std::move(worn));
}

void WearPanel::sendWear(std::vector<uint32_t> itemIds) {
    // Wearing all and taking all off share this guard, so neither can start while the other waits;
    // the single button has its own. An empty list sends nothing and leaves the guard alone.
    if (itemIds.empty() || _takeAllEquip) return;
    _takeAllEquip = true;
    scheduler().after(GuardSeconds, _equip.screen.lifetime(), [this] { _takeAllEquip = false; });
    _equip.screen.request<msg::FullEquip>({_equip.heroId, std::vector<int32_t>(itemIds.begin(), itemIds.end())},
                                          onSuccess([this] {
                                              _takeAllEquip = false;
                                              refreshEquipUI();
                                          }));
}

void WearPanel::refreshEquipUI() {
    // The owner redraws what lies outside this panel first; then the slot is read anew, so that
    // the worn id, the candidates and the buttons agree again.
    _callbacks.worn();
    refreshEquipInfo();
}

} // namespace velmora
