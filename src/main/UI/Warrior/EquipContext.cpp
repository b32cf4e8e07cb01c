/*
 * Resolves the screen's current selection to a hero and the pieces it wears, switches the panels,
 * and draws and orders pieces. The context holds references, so each call reads the hero and slot
 * selected at that moment. Lookups run from hero to worn id to item to table row, and a gap on the
 * way yields null, which rowOf, qualityOf and showPiece accept.
 */
#include "main/UI/Warrior/EquipContext.h"

#include "engine/widgets/Sprite.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/UI/Warrior/EquipGrid.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/ChineseConvert.h"
#include "main/Utility/Utility.h"

#include <algorithm>

namespace velmora {

WuJiangData* EquipContext::curWarrior() const {
    return GetCharacterServerDataManager().GetLeader(heroId);
}

ItemData* EquipContext::slotItem(int at) const {
    const WuJiangData* hero = curWarrior();
    // Slots count from 1, and a stored id of 0 means that nothing is worn.
    if (!hero || at < 1 || at > EquipSlotCount || hero->_Equip[at] == 0) return nullptr;
    return GetItemDataManager().GetItem(hero->_Equip[at]);
}

void EquipContext::showPanels(bool candidates, bool detail, bool streng, bool recast) const {
    screen.setShown("_equipListPanel", candidates);
    screen.setShown("_equipInfoPanel", detail);
    screen.setShown("_strengFramePanel", streng);
    screen.setShown("_recastFramePanel", recast);
    screen.setShown("_equipButton", detail);
    // The shine and the two bulk buttons are only taken away here; showing the detail panel does
    // not bring them back.
    if (!detail) {
        grid.removeShine();
        screen.setShown("_equipAllButton", false);
        screen.setShown("_unloadAllButton", false);
    }
}

namespace equip {

std::string EQUIP_NAMES(int subtype) {
    return ChineseConvert(fmt::format("UIEquip_{}", subtype));
}

const PropRow* rowOf(const ItemData* item) {
    return item ? item->_PropData : nullptr;
}

int qualityOf(const ItemData* item) {
    const PropRow* row = rowOf(item);
    return row ? row->quality : 0;
}

void enable(engine::Widget& button, bool enabled) {
    button.setEnabled(enabled);
    button.setBright(enabled);
}

void showPiece(engine::Sprite& frame, engine::Sprite& icon, const PropRow* row) {
    frame.setImage(row ? GetEquipQualityImage(row->quality) : EmptyFrame);
    icon.setImage(row ? GetPropPath(row->id) : EmptyIcon);
}

void sortCandidates(std::vector<uint32_t>& ids) {
    const auto keys = [](uint32_t id) {
        const ItemData* item = GetItemDataManager().GetItem(id);
        return std::tuple(item ? item->_ItemUsed : 0, qualityOf(item), item ? item->_ItemEquipLevel : 0);
    };
    // The tuples compare field by field, highest first. An id whose item is not found ranks as 0,
    // 0, 0, and equal pieces keep their incoming order.
    std::ranges::stable_sort(ids, std::greater{}, keys);
}

} // namespace equip

} // namespace velmora
