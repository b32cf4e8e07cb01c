/*
 * Edits a private copy of the rebirth slots and merges it back on confirmation. Open copies the
 * map behind rebornPickerLink() and shows an empty grid; GameEvent_UIRebornList_Succeed then
 * brings the quality by which fill gathers and sorts the owned heroes into rows. touchHero adds a
 * hero to the copy or takes him out, checking it together with the live map, and initCell draws
 * the marks from the copy. confirmChoice writes the copy into the live map and announces it, while
 * closing the page leaves that map as it was.
 */
#include "main/GameEvent/SoldierEvents.h"
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Reborn/RebornSlots.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/Toolkit/UnitHead.h"
#include "main/Utility/ChineseConvert.h"

namespace velmora {

using namespace engine;

namespace {

// Must match the panels that initCell binds in a cell, Panel_1 to Panel_3, since fill cuts the
// heroes into rows of this length.
constexpr size_t PerRow = 3;

// The map is keyed by slot, so finding a hero means walking its values.
bool holds(const RebornSlots& slots, int32_t heroId) {
    return std::ranges::any_of(slots, [heroId](const auto& slot) { return slot.second == heroId; });
}

} // namespace

/// Chooses the materials of a hero's rebirth among the heroes of his quality, fewest levels first.
class UIRebornWarriorList : public UIBase {
public:
    UIRebornWarriorList() : UIBase("UISelectList.csb") {
        onTap("_closeBtn", [this] { closeUI(); });
        onTap("_concellBtn", [this] { closeUI(); });
        onTap("_confirmBtn", [this] { confirmChoice(); });
    }

    void Open() {
        setShown("_typeLetters", false);
        setShown("_buttons", true);
        setShown("_titleImage", true);
        setImage("_titleImage", "#UI_xl_xiaobiaoti_wj.png");
        setText("windowTitle", "");
        TableView& grid = bind<TableView>("_gridView");
        grid.setPosition({66, 96});
        grid.setSize({660, 240});
        // Cleared first, so that with no linked slots the choice starts empty instead of keeping
        // that of the last opening.
        _warriorSelectList.clear();
        if (const RebornSlots* slots = rebornPickerLink().slots) _warriorSelectList = *slots;
        _materialIndex = 0;
        _rows.show({});
        addUIAction("_panel", UIActionType::Pop);
        addEvent(GameEvent_UIRebornList_Succeed, [this](int quality) { fill(quality); });
    }

private:
    void fill(int quality) {
        std::vector<const WuJiangData*> heroes;
        // The pointers lead into the owned heroes and live just for this call; what outlasts it
        // are the table ids.
        for (const auto& [id, owned] : GetCharacterServerDataManager()._OwnLeaderList)
            if (owned._CharacterData->quality == quality && id != rebornPickerLink().rebornId) heroes.push_back(&owned);
        // Stable, so heroes of equal level keep the order of the owned list.
        std::ranges::stable_sort(heroes, {}, &WuJiangData::_Level);
        _materialWarriorList.clear();
        for (const WuJiangData* one : heroes)
            _materialWarriorList.push_back(one->_TableID);
        std::vector<std::vector<int32_t>> rows;
        for (size_t index = 0; index < _materialWarriorList.size(); ++index) {
            // Opens a new row at index 0, 3, 6 and so on: seven heroes give rows of 3, 3 and 1.
            if (index % PerRow == 0) rows.emplace_back();
            rows.back().push_back(_materialWarriorList[index]);
        }
        if (!rows.empty()) _rows.show(std::move(rows));
    }

    void initCell(View& cell, const std::vector<int32_t>& heroes) {
        for (size_t index = 0; index < PerRow; ++index) {
            Node& panel = cell.bind(fmt::format("Panel_{}", index + 1));
            // The last row may be short; with one hero, panels 2 and 3 are hidden.
            panel.setVisible(index < heroes.size());
            if (!panel.visible()) continue;
            const WuJiangData* one = GetCharacterServerDataManager().GetLeader(heroes[index]);
            if (!one) continue;
            const CharacterRow& row = *one->_CharacterData;
            UnitHead::at(panel.get("_head")).show(row);
            panel.get<Text>("_name").setString(row.name);
            panel.get<Text>("_name").setColor(qualityColor(row.quality));
            panel.get<Text>("_level").setString(fmt::format("lv{}", one->_Level));
            panel.get("_selectedImage").setVisible(holds(_warriorSelectList, row.id));
            cell.onTap(fmt::format("_button{}", index + 1), [this, id = row.id] { touchHero(id); });
        }
    }

    void touchHero(int32_t heroId) {
        _materialIndex = heroId;
        const RebornSlots* onScreen = rebornPickerLink().slots;
        // Comes before the test of the copy, which also holds the slots linked at Open. Otherwise
        // a tap would take such a hero out of the copy, while confirmChoice, which just adds,
        // would leave him in the live map.
        if (onScreen && holds(*onScreen, heroId)) return CreateTipAction("武将已被添加", Vec2{480, 270});
        if (holds(_warriorSelectList, heroId)) {
            for (auto slot = _warriorSelectList.begin(); slot != _warriorSelectList.end(); ++slot)
                if (slot->second == heroId) {
                    // Erasing ends the iterator's validity, so the loop must be left before its
                    // increment.
                    _warriorSelectList.erase(slot);
                    break;
                }
            _rows.refresh();
            return;
        }
        const auto filled = [&](int slot) {
            return _warriorSelectList.contains(slot) || (onScreen && onScreen->contains(slot));
        };
        int taken = 0;
        for (int slot = FirstMaterialSlot; slot <= LastMaterialSlot; ++slot)
            taken += filled(slot);
        // Refusing here when no slot is free guarantees that the search below finds one within the
        // range.
        if (taken >= LastMaterialSlot - FirstMaterialSlot + 1)
            return CreateTipAction(ChineseConvert("UIReBornSelectM"), Vec2{480, 270});
        const int opened = rebornPickerLink().openedFrom;
        int target = opened;
        // The slot the page was opened from comes first. If that is the second material slot and
        // it is taken, the first is tried, then the third.
        if (_warriorSelectList.contains(opened) || (onScreen && onScreen->contains(opened)))
            for (target = FirstMaterialSlot; target <= LastMaterialSlot && (filled(target) || target == opened);)
                ++target;
        _warriorSelectList[target] = heroId;
        _rows.refresh();
    }

    // try_emplace leaves an occupied live slot untouched, so the choice fills just the slots that
    // are still free.
    void confirmChoice() {
        if (RebornSlots* onScreen = rebornPickerLink().slots)
            for (const auto& [slot, heroId] : _warriorSelectList)
                onScreen->try_emplace(slot, heroId);
        DispatchEvent(GameEvent_UIRebornListSelect_Succeed);
    }

    RebornSlots _warriorSelectList;
    std::vector<int32_t> _materialWarriorList;
    int32_t _materialIndex = 0;
    List<std::vector<int32_t>> _rows{
        bind<TableView>("_gridView"), "RebornWarriorList.csb",
        [this](View& cell, const std::vector<int32_t>& heroes) { initCell(cell, heroes); }};
};

REGISTER_SCREEN(UIType_RebornWarriorListUI);

} // namespace velmora
