/*
 * Shows a filterable list of free runes beside two tabs, one for setting runes into slots and one
 * for merging them. Runes go from the item table into _ownAllRuneList, are filtered and sorted
 * into _filterRuneList, and from there fill the cells and give the selected rune that the merge
 * tab works on. Cells and slots share one tap detector and one dragged copy, whose drop point
 * decides what a release means. A drop or a merge sends a request, and its result is drawn on the
 * success reply, after the item table has been read again.
 */
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Text.h"
#include "main/Game/States.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Navigation/HubArguments.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/ItemTip.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Equipment.h"

namespace velmora {

using namespace engine;

namespace {

constexpr int CellsPerRow = 4;
constexpr int LeastRows = 3;
constexpr float RowHeight = 100;
constexpr int RunesPerMerge = msg::ZhanqiMergeRune::RunesPerMerge;
constexpr int DamageReduction = msg::ZhanqiMountRune::DamageReduction;
constexpr int TopFlagLevel = 10;
constexpr int CopperDrawTab = 5;
constexpr std::string_view Empty = "null.png";
constexpr std::string_view SelectionFrame = "csb/texiao/ui/T_u_tubiaoxuanzhong.csb";
constexpr Color Light = Color::rgb(0xf3e2b8), Grey = Color::rgb(0x9a9088);

// Indexed by the soldier type from getRuneItemType, so entry 0 stands for an item that is no rune.
constexpr std::array<std::string_view, 4> SoldierWords{"", "枪.士兵", "盾.士兵", "弓.士兵"};
constexpr std::array<std::string_view, 5> AttributeWords{"", "血量+", "攻击+", "技能抗性+", "伤害减免+"};

/// A stack of free runes, as the list shows it.
struct Rune {
    // Names the stack in mount and merge requests; tableId names its kind, which several stacks
    // may share.
    uint32_t serverId = 0;
    int32_t tableId = 0;
    int count = 0;
    int soldierType = 0;
    int attribute = 0;
    // Borrowed from the item and never null in the lists, because initRuneList skips items without
    // a row. level() and nextId() rely on that.
    const PropRow* row = nullptr;

    int level() const { return row->id2; }
    // The rune that a merge gives; 0 means there is none.
    int32_t nextId() const { return row->linkedId(); }
};

/// Soldier type and attribute of a rune's subtype; 0 and 0 for anything else.
std::pair<int, int> getRuneItemType(int subtype) {
    // Subtypes run in blocks of four attributes per soldier type. An offset of 5 from FirstRune
    // gives 5 / 4 + 1 = 2 and 5 % 4 + 1 = 2, so {2, 2}. The word tables above have room for
    // offsets up to 11.
    if (subtype < ItemSubtype::FirstRune || subtype > ItemSubtype::LastRune) return {0, 0};
    return {(subtype - ItemSubtype::FirstRune) / 4 + 1, (subtype - ItemSubtype::FirstRune) % 4 + 1};
}

std::string runeLabel(const PropRow& row) {
    const auto [soldier, attribute] = getRuneItemType(row.subtype);
    // The {:g} format drops trailing zeros, so 2.50 is shown as 2.5 and 3.0 as 3.
    return fmt::format("{}{}{}%", _T(SoldierWords[size_t(soldier)]), _T(AttributeWords[size_t(attribute)]),
                       fmt::format("{:g}", row.val2));
}

int moneyCost(int32_t runeId) {
    // A rune without a cost row counts as free to merge.
    const RuneCostRow* cost = tables()._runeCostConfig.find(runeId);
    return cost ? cost->moneycost : 0;
}

/// The lowest level among the six runes; 0 while a slot is empty.
int getRuneLevel() {
    // Starting at the top level also caps the result: six runes of level 12 still give 10. Levels
    // 3, 5, 4, 6, 3 and 7 give 3.
    int level = TopFlagLevel;
    for (const RuneInlay& slot : GetPlayer()._inlayRuneList) {
        const PropRow* row = slot.runeId ? tables()._PropDataManager.find(slot.runeId) : nullptr;
        // An id that the prop table does not know counts as an empty slot.
        if (!row) return 0;
        level = std::min(level, row->id2);
    }
    return level;
}

} // namespace

/// The war flag: runes dragged into its six slots and out again, and three runes merged into one of the next level.
class UIZhanQi : public UIBase {
public:
    UIZhanQi() : UIBase("UIZhanqi.csb") {
        onTap("_buttonTab1", [this] { changeSelectTab(1); });
        onTap("_buttonTab2", [this] { changeSelectTab(2); });
        onTap("_synButton1", [this] { merge(false); });
        onTap("_synButton2", [this] { merge(true); });
        onTap("_storeButton", [] { OpenUI(UIType_StoreUI, UIStoreArgs{3}); });
        onTap("_lookupButton", [this] { _maskPanel.setVisible(true); });
        onTap(_maskPanel, [this] { _maskPanel.setVisible(false); });
        onTap("_closeButton", [this] { closeUI(); });
        // A filter button changes its own half of the filter and keeps the other half, which is
        // read when the tap comes, not when the handler is made.
        for (int type = 0; type <= 3; ++type)
            onTap(fmt::format("_soldierTypeButton{}", type),
                  [this, type] { changeRuneListTab(type, _curSelectRuneType); });
        for (int attribute = 0; attribute <= 4; ++attribute)
            onTap(fmt::format("_runeAtrTypeButton{}", attribute),
                  [this, attribute] { changeRuneListTab(_curSelectSoldierType, attribute); });
        for (int slot = 0; slot < RuneSlotCount; ++slot)
            slotImage(slot).setTouchHandler([this, slot](const Touch& touch) { touchSlot(slot, touch); });
    }

    void Open() {
        // These values match no real tab or filter. Otherwise changeSelectTab(1) and
        // changeRuneListTab(0, 0) below would take their early return on a reopened screen and
        // draw nothing.
        _curSelectTab = 0;
        _curSelectSoldierType = _curSelectRuneType = -1;
        _curSelectRuneIndex = 1;
        _curSelectRuneId = 0;
        _curSelectRuneItem.reset();
        // Must come before changeRuneListTab, which only filters what this has collected.
        initRuneList();
        refreshInlayData();
        changeSelectTab(1);
        changeRuneListTab(0, 0);
        // The item table is read again on this event, so the list follows changes made outside
        // this screen's own requests.
        addEvent(GameEvent_MyselfInfoChange, [this] { updateRuneList(); });
        showQucickBuy(true, 0, 0, &bind("_panelTop"));
        addUIAction("_RootPanelNode", UIActionType::Fade);
        addUIAction("_panelRight", UIActionType::FromRight);
        addUIAction("_panelLeft", UIActionType::FromLeft);
        addUIAction("_panelTop", UIActionType::FromAbove);
    }

private:
    void Close() override {
        _selectFrameAnim.remove();
        // Drops the copied rune, and with it the borrowed table row, so that merge() finds nothing
        // selected.
        _curSelectRuneItem.reset();
        _dragged.remove();
        showQucickBuy(true, -50, 0);
    }

    Sprite& slotImage(int slot) const { return bind<Sprite>(fmt::format("_runeImage{}", slot)); }

    void initRuneList() {
        _ownAllRuneList.clear();
        for (const auto& [serverId, item] : GetItemDataManager()._AllItemTable) {
            // The null test has to stay first, as isRune() is called through the pointer. It also
            // keeps Rune::row valid for all later code.
            if (!item._PropData || !item._PropData->isRune() || item._ItemUsed != 0) continue;
            const auto [soldier, attribute] = getRuneItemType(item._PropData->subtype);
            _ownAllRuneList.push_back(
                {serverId, item._ItemTableID, int(item._CurrentItemCount), soldier, attribute, item._PropData});
        }
    }

    void updateRuneList() {
        // Reached from an event and from request replies, which can come when the screen is no
        // longer open.
        if (!isOpen()) return;
        initRuneList();
        refreshRuneListView();
    }

    // A filter of 0 lets all values through, so 0 and 0 give the whole list, and 2 and 0 give
    // every attribute of soldier type 2.
    std::vector<Rune> getFileterRuneList(int soldierType, int attribute) const {
        std::vector<Rune> kept;
        for (const Rune& rune : _ownAllRuneList)
            if ((soldierType == 0 || rune.soldierType == soldierType) &&
                (attribute == 0 || rune.attribute == attribute))
                kept.push_back(rune);
        // Order is attribute upwards, then level downwards, then table id. Attribute 1 level 5
        // comes before attribute 1 level 2, and both before attribute 2 level 9. Stacks of the
        // same kind keep their order from the item table.
        std::stable_sort(kept.begin(), kept.end(), [](const Rune& a, const Rune& b) {
            if (a.attribute != b.attribute) return a.attribute < b.attribute;
            if (a.level() != b.level()) return a.level() > b.level();
            return a.tableId < b.tableId;
        });
        return kept;
    }

    void changeRuneListTab(int soldierType, int attribute) {
        // Tapping the active filter does nothing. Code that needs a redraw with the same filter
        // calls refreshRuneListView directly, as updateRuneList does.
        if (soldierType == _curSelectSoldierType && attribute == _curSelectRuneType) return;
        _curSelectSoldierType = soldierType;
        _curSelectRuneType = attribute;
        for (int type = 0; type <= 3; ++type)
            bind<Button>(fmt::format("_soldierTypeButton{}", type))
                .setImages(type == soldierType ? "#UI_zq_shaixuan1_3.png" : "#UI_zq_shaixuan1_0.png");
        for (int kind = 0; kind <= 4; ++kind)
            bind<Button>(fmt::format("_runeAtrTypeButton{}", kind))
                .setImages(kind == attribute ? "#UI_zq_shaixuan2_1.png" : "#UI_zq_shaixuan2_0.png");
        refreshRuneListView();
    }

    void changeSelectTab(int tab) {
        if (tab == _curSelectTab) return;
        _curSelectTab = tab;
        setShown("_inlayPanel", tab == 1);
        setShown("_inlayDescText", tab == 1);
        setShown("_syntheticPanel", tab == 2);
        setShown("_synDescText", tab == 2);
        for (int each = 1; each <= 2; ++each) {
            auto& button = bind<Button>(fmt::format("_buttonTab{}", each));
            button.setImages(each == tab ? "#UI_gg_yeqian_1.png" : "#UI_gg_yeqian_2.png");
            button.title().setColor(each == tab ? Color::rgb(0xf8de9a) : Color::rgb(0x5a3a1c));
        }
        // The list does not redraw the merge panel when a filter moves the selection, so the panel
        // is brought up to date on each change of tab.
        refreshSynData();
    }

    // Rebuilds the cells from scratch. Cell positions, the selected index and _filterRuneList are
    // renewed together, and the touch handlers depend on their matching.
    void refreshRuneListView() {
        _filterRuneList = getFileterRuneList(_curSelectSoldierType, _curSelectRuneType);
        _runeAllCount = int(_filterRuneList.size());
        // Rounds up to whole rows: 13 runes need (13 + 3) / 4 = 4 rows, while 5 runes need 2 and
        // get the least number, 3, padded with blank cells.
        const int rows = std::max(LeastRows, (_runeAllCount + CellsPerRow - 1) / CellsPerRow);
        // The frame hangs on an icon inside the list, so it goes before the cells do.
        _selectFrameAnim.remove();
        Node& content = _runeListView.content();
        content.removeChildren();
        _runeListView.setContentSize({_runeListView.size().width, float(rows) * RowHeight});
        // Rows are laid downwards from here. With 3 rows in a view 350 high, top is 350 rather
        // than 300 and the first row sits at 250, so a short list stays against the upper edge.
        const float top = std::max(_runeListView.size().height, float(rows) * RowHeight);

        // The selection follows the rune last picked, else the first cell.
        _curSelectRuneIndex = 1;
        // Positions count from 1, hence the - 1 on each vector access. If the filter hides the
        // picked rune, _curSelectRuneId is still kept, and the rune is selected again once a
        // filter shows it.
        for (int position = 1; position <= _runeAllCount; ++position)
            if (_filterRuneList[size_t(position - 1)].tableId == _curSelectRuneId) _curSelectRuneIndex = position;
        // Stays empty when the filter leaves no runes; merge() and refreshSynData() test for that.
        _curSelectRuneItem.reset();
        if (_runeAllCount > 0) _curSelectRuneItem = _filterRuneList[size_t(_curSelectRuneIndex - 1)];

        for (int row = 1; row <= rows; ++row) {
            View& line = content.addChild(make<View>("UIZhanqiItem.csb"));
            line.setPosition({0, top - float(row) * RowHeight});
            // The position runs on across rows: row 2, cell 3 is (2 - 1) * 4 + 3 = 7.
            for (int cell = 1; cell <= CellsPerRow; ++cell)
                initRuneItem(line, (row - 1) * CellsPerRow + cell, cell);
        }
        refreshRedPoint();
    }

    void initRuneItem(View& line, int position, int cell) {
        auto& icon = line.bind<Sprite>(fmt::format("_runeItemImage{}", cell));
        auto& frame = line.bind<Sprite>(fmt::format("_runeFrameImage{}", cell));
        auto& name = line.bind<Text>(fmt::format("_runeItemName{}", cell));
        auto& count = line.bind<Text>(fmt::format("_runeItemNum{}", cell));
        // Pads the last row and the least rows. Such a cell gets no touch handler and must not
        // read _filterRuneList, which has no entry for it.
        if (position > _runeAllCount) {
            icon.setImage(Empty);
            frame.setImage(Empty);
            name.setVisible(false);
            count.setVisible(false);
            icon.setTouchable(false);
            return;
        }
        const Rune& rune = _filterRuneList[size_t(position - 1)];
        icon.setImage(GetPropPath(rune.tableId));
        frame.setImage(GetEquipQualityImage(rune.row->quality));
        name.setString(rune.row->name);
        count.setString(_bigN(rune.count));
        const bool selected = position == _curSelectRuneIndex;
        // The selected rune is dragged; the others let the list scroll under the finger.
        icon.setDragsScrollViews(!selected);
        // Capturing the icon by reference works because the handler belongs to that same icon. The
        // position holds until the next rebuild, which replaces cell and handler alike.
        icon.setTouchHandler([this, position, &icon](const Touch& touch) { touchRune(position, icon, touch); });
        if (selected) {
            _selectFrameAnim = CreateAnimation(icon, SelectionFrame, "animation0",
                                               {.position = icon.size().center(), .loop = true, .zOrder = 2});
        }
    }

    void touchRune(int position, Sprite& icon, const Touch& touch) {
        // The tap detector must see each phase, so it is fed before the returns below.
        _tap.touch(touch);
        const bool selected = position == _curSelectRuneIndex;
        if (touch.phase == TouchPhase::Began) {
            // Only the selected rune can be dragged, so a drag takes two touches: a tap to select,
            // then the pull.
            if (selected) startDrag(icon, GetPropPath(_filterRuneList[size_t(position - 1)].tableId));
            return;
        }
        if (touch.phase == TouchPhase::Moved) {
            if (selected) moveDrag(touch.position);
            return;
        }
        // Read before the copy is removed, since the handle is the only record that a drag was
        // under way.
        const bool dragged = bool(_dragged);
        _dragged.remove();
        if (_tap.isTap()) {
            // Selecting rebuilds the list and removes this very icon, so nothing may use it
            // afterwards.
            if (!selected) return selectRune(position);
            return showItemTip(icon, _filterRuneList[size_t(position - 1)].tableId);
        }
        // A release over the cell it started from counts as a drag called off.
        if (!selected || !dragged || icon.hits(_lastDragPoint)) return;
        const Rune rune = _filterRuneList[size_t(position - 1)];
        if (_curSelectTab == 1)
            inlayRuneItemToPos(_lastDragPoint, rune);
        else
            synRuneItemToPos(_lastDragPoint);
    }

    void startDrag(const Sprite& icon, std::string_view image) {
        _dragged.remove();
        // Until the finger moves, the drop point is the icon's own centre, so a release without
        // movement is taken as still on the icon.
        _lastDragPoint = icon.worldBounds().center();
        Sprite& copy = createSprite(_panelRoot, image, _panelRoot.toLocal(_lastDragPoint), 1);
        // Hidden until the first move, so that a plain tap does not flash a second icon.
        copy.setVisible(false);
        _dragged = copy;
    }

    void moveDrag(Vec2 world) {
        _lastDragPoint = world;
        // touchSlot passes on moves for empty slots too, where no drag was started and there is no
        // copy.
        if (!_dragged) return;
        _dragged->setVisible(true);
        _dragged->setPosition(_panelRoot.toLocal(world));
    }

    void selectRune(int position) {
        _lastSelectRuneIndex = _curSelectRuneIndex;
        _curSelectRuneIndex = position;
        // The table id is remembered besides the position, because positions shift whenever the
        // list is filtered or reloaded.
        _curSelectRuneId = _filterRuneList[size_t(position - 1)].tableId;
        // Must run before refreshSynData, which reads the _curSelectRuneItem that this call sets.
        refreshRuneListView();
        if (_curSelectTab == 2) refreshSynData();
    }

    void inlayRuneItemToPos(Vec2 point, const Rune& rune) {
        int target = -1;
        // Stops at the first slot under the point; a drop outside all slots ends quietly, without
        // a tip.
        for (int slot = 0; slot < RuneSlotCount && target < 0; ++slot)
            if (slotImage(slot).worldBounds().contains(point)) target = slot;
        if (target < 0) return;
        const auto& slots = GetPlayer()._inlayRuneList;
        // A filled slot is not swapped: its rune has to be dragged out first.
        if (slots[target].runeId != 0) return CreateTipAction("请卸下已镶嵌的符文");
        // Slot 0 is kept for the damage-reduction attribute, and the next test bars that attribute
        // from the other slots.
        if (target == 0 && rune.attribute != DamageReduction) return CreateTipAction("只能镶嵌天罚属性符文");
        if (target != 0 && rune.attribute == DamageReduction) return CreateTipAction("不能镶嵌天罚属性符文");
        // A pair of soldier type and attribute may be set only once, whatever the level: with {1,
        // 2} of level 3 in a slot, {1, 2} of level 5 is refused.
        for (const RuneInlay& slot : slots) {
            const PropRow* inlaid = slot.runeId ? tables()._PropDataManager.find(slot.runeId) : nullptr;
            if (inlaid && getRuneItemType(inlaid->subtype) == std::pair{rune.soldierType, rune.attribute})
                return CreateTipAction("已镶嵌同种属性符文");
        }
        // Nothing is moved locally. On success the rune list is rebuilt from the item table and
        // the slots are redrawn from the player's data.
        request<msg::ZhanqiMountRune>({uint8_t(target), int32_t(rune.serverId)}, onSuccess([this] {
                                          updateRuneList();
                                          refreshInlayData();
                                      }));
    }

    void touchSlot(int slot, const Touch& touch) {
        // Looked up on each touch, because the handler is attached once in the constructor while
        // the slot's content changes.
        const int32_t runeId = GetPlayer()._inlayRuneList[slot].runeId;
        _tap.touch(touch);
        Sprite& image = slotImage(slot);
        if (touch.phase == TouchPhase::Began) return runeId ? startDrag(image, GetPropPath(runeId)) : void();
        if (touch.phase == TouchPhase::Moved) return moveDrag(touch.position);
        const bool dragged = bool(_dragged);
        _dragged.remove();
        // Placed after the copy's removal, so the drag is cleaned up even if the slot was emptied
        // during the touch.
        if (runeId == 0) return;
        if (_tap.isTap()) return showItemTip(image, runeId);
        if (dragged && !image.hits(_lastDragPoint)) unMountRuneItemToPos(_lastDragPoint, slot);
    }

    void unMountRuneItemToPos(Vec2 point, int slot) {
        // A rune is taken out only when dropped over the list on the first tab; any other drop
        // leaves it in its slot.
        if (_curSelectTab != 1 || !_runeListView.worldBounds().contains(point)) return;
        request<msg::ZhanqiUnMountRune>({uint8_t(slot)}, onSuccess([this] {
                                            updateRuneList();
                                            refreshInlayData();
                                        }));
    }

    void synRuneItemToPos(Vec2 point) {
        // Only the selected rune can be dragged here, and refreshSynData draws that one, so the
        // drop needs to pass on no rune.
        if (bind("_synRuneImage1").worldBounds().contains(point)) refreshSynData();
    }

    void refreshInlayData() {
        for (int slot = 0; slot < RuneSlotCount; ++slot) {
            const int32_t runeId = GetPlayer()._inlayRuneList[slot].runeId;
            const PropRow* row = runeId ? tables()._PropDataManager.find(runeId) : nullptr;
            Sprite& image = slotImage(slot);
            auto& name = bind<Text>(fmt::format("_runeName{}", slot));
            auto& label = bind<Text>(fmt::format("_runeAtr{}", slot));
            // A slot without a known rune takes no touches, so no drag or tip can start from it.
            image.setTouchable(row != nullptr);
            image.setImage(row ? GetPropPath(runeId) : std::string(Empty));
            name.setString(row ? row->name : "未镶嵌");
            label.setString(row ? runeLabel(*row) : "无符文");
            name.setColor(row ? Light : Grey);
            label.setColor(row ? Light : Grey);
            setImage(fmt::format("_runeAtrType{}", slot),
                     fmt::format("#UI_zq_fuwen{}.png", row ? getRuneItemType(row->subtype).second : 0));
        }
        const int level = getRuneLevel();
        // An incomplete flag has level 0 and previews level 1; at level 10 both halves show level
        // 10.
        const int next = std::min(level + 1, TopFlagLevel);
        showFlagLevel(level, "_zhanqiLevel", "_zhanqiAtk", "_zhanqiHp", "_zhanqiDef", "%d级战旗");
        showFlagLevel(next, "_nextZhanqiLevel", "_nextZQAtk", "_nextZQHp", "_nextZQDef", "下一级:%d级战旗");
    }

    void showFlagLevel(int level, std::string_view title, std::string_view attack, std::string_view hp,
                       std::string_view resistance, std::string_view pattern) const {
        const ZhanqiRow* row = tables()._zhanqiConfig.find(level);
        // Stands in when the table has no row for the level, so the texts show a default row's
        // values and no null is read.
        const ZhanqiRow none;
        const ZhanqiRow& values = row ? *row : none;
        setText(title, formatText(pattern, level));
        setText(attack, formatText("攻击+%d%%", values.val2));
        setText(hp, formatText("血量+%d%%", values.val1));
        setText(resistance, formatText("抵抗+%d%%", values.val3));
    }

    void refreshSynData() {
        // Blanks both sides first. The early returns below then leave a clean partial state:
        // nothing without a selection, only the left side for a rune that cannot be merged
        // further.
        for (int side = 1; side <= 2; ++side) {
            auto& image = bind<Sprite>(fmt::format("_synRuneImage{}", side));
            image.setImage("#null.png");
            image.setGray(false);
            auto& name = bind<Text>(fmt::format("_synRuneName{}", side));
            name.setString("未镶嵌");
            name.setColor(Grey);
            setText(fmt::format("_synRuneAtr{}", side), "");
            setText(fmt::format("_synRuneNum{}", side), "");
        }
        setText("_synCost", "0");
        setShown("_jiantou2", false);
        if (!_curSelectRuneItem) return;

        const Rune& rune = *_curSelectRuneItem;
        setImage("_synRuneImage1", GetPropPath(rune.tableId));
        bind<Text>("_synRuneName1").setString(rune.row->name);
        bind<Text>("_synRuneName1").setColor(Color::rgb(0x5a3a1c));
        setText("_synRuneAtr1", runeLabel(*rune.row));
        setText("_synRuneNum1", _bigN(rune.count));
        const PropRow* next = rune.nextId() ? tables()._PropDataManager.find(rune.nextId()) : nullptr;
        if (!next) return;
        setShown("_jiantou2", true);
        auto& result = bind<Sprite>("_synRuneImage2");
        result.setImage(GetPropPath(next->id));
        // The result is shown in grey while the stack is too small for even one merge.
        result.setGray(rune.count < RunesPerMerge);
        bind<Text>("_synRuneName2").setString(next->name);
        bind<Text>("_synRuneName2").setColor(Color::rgb(0x5a3a1c));
        setText("_synRuneAtr2", runeLabel(*next));
        // How many merges the stack allows: 7 runes at 3 each give 2, with one left over.
        setText("_synRuneNum2", std::to_string(rune.count / RunesPerMerge));
        // The price of a single merge; merge() multiplies it when the whole stack is used.
        setText("_synCost", std::to_string(moneyCost(rune.tableId)));
    }

    void merge(bool all) {
        if (!_curSelectRuneItem) return;
        // A copy, as the success reply rebuilds the list and replaces the selected rune.
        const Rune rune = *_curSelectRuneItem;
        // Covers both ends of the chain: no linked rune, or a linked id without a table row.
        if (rune.nextId() == 0 || !tables()._PropDataManager.contains(rune.nextId()))
            return CreateTipAction("符文达到合成最大等级");
        if (rune.count < RunesPerMerge) return CreateTipAction("合成符文的数量不足, 至少需要3个");
        // For the whole stack the full count is sent, leftovers included: 7 runes send 7, while
        // the cost below is for 7 / 3 = 2 merges.
        const int number = all ? rune.count : RunesPerMerge;
        // Widened before multiplying, so a large stack at a high price cannot overflow an int.
        const int64_t cost = int64_t{moneyCost(rune.tableId)} * (all ? rune.count / RunesPerMerge : 1);
        if (GetPlayer()._Silver < cost) {
            confirm("铜币不足, 是否去招财进宝", [] { OpenUI(UIType_UIActivity, {.tab = CopperDrawTab}); });
            return;
        }
        request<msg::ZhanqiMergeRune>({int32_t(rune.serverId), number}, onSuccess([this] {
                                          // The order matters: the list picks the selected rune
                                          // anew, with its new count, and the merge panel then
                                          // draws it. If the stack is used up, the first cell
                                          // takes over.
                                          updateRuneList();
                                          refreshSynData();
                                      }));
    }

    void refreshRedPoint() {
        for (int tab = 1; tab <= 2; ++tab) {
            Node& button = bind(fmt::format("_buttonTab{}", tab));
            // The old dot is found by name and removed first; otherwise each refresh of the list
            // would lay another on top.
            if (Node* dot = button.find("_tabDot")) dot->remove();
            const bool waits = tab == 1 ? States::checkStateInlayRune() : States::checkStateSynRune();
            if (waits)
                createSprite(button, "#UI_gg_tishi.png", {button.size().width - 10, button.size().height - 8}, 3)
                    .setName("_tabDot");
        }
    }

    // 1 is the slot tab and 2 the merge tab; 0 only until Open picks one.
    int _curSelectTab = 0;
    // 0 means no restriction, for this and the attribute below; -1 means that no filter has been
    // applied yet.
    int _curSelectSoldierType = -1;
    int _curSelectRuneType = -1;
    std::vector<Rune> _ownAllRuneList;
    std::vector<Rune> _filterRuneList;
    int _runeAllCount = 0;
    // Table id of the rune last tapped, 0 before the first tap. It can name a rune that the list
    // does not show.
    int32_t _curSelectRuneId = 0;
    // A copy rather than a pointer into _filterRuneList, whose elements are replaced on each
    // refresh.
    std::optional<Rune> _curSelectRuneItem;
    int _curSelectRuneIndex = 1;
    int _lastSelectRuneIndex = 1;
    Handle<Animation> _selectFrameAnim;
    // Set only while a finger holds a draggable rune; an empty handle means no drag.
    Handle<Sprite> _dragged;
    // In world coordinates, so it can be compared with slots, list and merge image alike.
    Vec2 _lastDragPoint;
    TouchTap _tap;

    // These references are bound after the base class has been given the layout and before the
    // constructor body runs, which already uses _maskPanel.
    ScrollView& _runeListView = bind<ScrollView>("_runeListView");
    Node& _panelRoot = bind("_panelRoot");
    Widget& _maskPanel = bind<Widget>("_maskPanel");
};

REGISTER_SCREEN(UIType_UIZhanQi);

} // namespace velmora
