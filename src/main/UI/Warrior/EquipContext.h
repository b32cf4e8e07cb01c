#pragma once

#include "main/UI/Framework/View.h"

#include <string_view>
#include <vector>

// What the parts of the equipment screen share. The screen owns the selection; each part gets a reference to it and
// nothing of the other parts but the candidate grid, which tab 3 fills with pieces to wear and tab 5 with materials.

namespace velmora {

struct ItemData;
struct PropRow;
struct WuJiangData;
class EquipGrid;

namespace engine {
class Sprite;
class Widget;
} // namespace engine

struct EquipContext {
    View& screen;
    const int32_t& heroId; ///< the selected hero, -1 before one is
    const int& slot;       ///< the selected slot, 1 to 8
    EquipGrid& grid;

    WuJiangData* curWarrior() const;
    /// What the selected hero wears in a slot.
    ItemData* slotItem(int slot) const;
    ItemData* selectedItem() const { return slotItem(this->slot); }
    /// Which of the tabs' panels show, and whether the wear buttons of tab 3 do.
    void showPanels(bool candidates, bool detail, bool streng, bool recast) const;
};

namespace equip {

constexpr engine::Vec2 ScreenCentre{480, 270};
constexpr auto EmptyFrame = "#UI_zb_zhuangbeilandi.png", EmptyIcon = "#null.png";
constexpr auto SelectEffect = "csb/texiao/ui/T_u_tubiaoxuanzhong.csb";

/// The subtype of the items that fit slot 1 to 8.
constexpr int EQUIP_POS(int slot) {
    return slot + 1;
}
std::string EQUIP_NAMES(int subtype);

const PropRow* rowOf(const ItemData* item);
int qualityOf(const ItemData* item);
void enable(engine::Widget& button, bool enabled);
/// A piece's picture and frame, or the empty ones.
void showPiece(engine::Sprite& frame, engine::Sprite& icon, const PropRow* row);
/// The best first: the piece worn in the slot, then quality, then level.
void sortCandidates(std::vector<uint32_t>& ids);

} // namespace equip

} // namespace velmora
