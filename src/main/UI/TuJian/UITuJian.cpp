/*
 * Shows a catalogue of heroes and soldier lines as rows of cards, narrowed by class tab, quality
 * tab and troop type. The constructor collects the ids of both classes once, and a change of
 * filter goes through `resortListByType`, which picks the matching ids and rebuilds the list.
 * Changing the class also passes through the quality step, because heroes have fewer quality tabs.
 * A tap on a card opens its details together with the filtered list.
 */
#include "main/UI/TuJian/UITuJian.h"

#include "engine/input/Input.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Sprites.h"
#include "main/UI/Toolkit/UnitCard.h"
#include "main/UI/Toolkit/UnitHead.h"
#include "main/Utility/ArtResourceUtility.h"

namespace velmora {

using namespace engine;

namespace {

// Must match the number of numbered cells in a row's layout, since `initListItem` binds each of
// them by name.
constexpr size_t CELLITEMCOUNT = 5;
// Indexed by `_list3Type`: entry 0 lets each troop type through, the others stand for the
// `soldierType` of the same number.
constexpr std::string_view LIST3ITEMNAME[] = {"全部", "枪系", "盾系", "弓系"};
constexpr Color ChosenName{255, 216, 154}, ChosenOutline{73, 46, 48}, OtherName{112, 86, 52}, OtherOutline{50, 33, 22};
// The tab for quality 7 is drawn but answers with a tip. Heroes start at quality 4, and 6 is
// chosen on opening and as the fallback.
constexpr int UnopenedQuality = 7, FirstHeroQuality = 4, DefaultQuality = 6;

std::vector<int32_t> idsOf(const std::vector<const CharacterRow*>& rows) {
    std::vector<int32_t> ids;
    for (const CharacterRow* row : rows)
        ids.push_back(row->id);
    return ids;
}

} // namespace

UITuJian::UITuJian() : UIBase("UITujian.csb") {
    _allWarriorListId = idsOf(tables().codex(CharacterType_Leader));
    _allSoldierListId = idsOf(tables().codex(CharacterType_Soldier));
    onTap("_closeButton", [this] { closeUI(); });
    for (int tab = 1; tab <= 2; ++tab)
        onTap(fmt::format("_tabButton{}", tab), [this, tab] {
            if (tab != _selectTab) changeSelectTab(tab);
        });
    for (int quality = 2; quality <= UnopenedQuality; ++quality)
        onTap(fmt::format("_quaTabButton{}", quality), [this, quality] {
            if (quality == UnopenedQuality) return CreateTipAction("暂未开放");
            if (quality != _selectQuaTab) changeSelectQuaTab(quality);
        });
    onTap("_listButton3", [this] { changeSelectList(3); });
    onTap("_listButton2", [this] { changeSelectList(2); });
    onTap("_maskPanel", [this] { setShown("_maskPanel", false); });
    // Items count from 1 and types from 0, so item 3 sets type 2 and takes the name at index 2.
    // Picking the current type just closes the menu.
    for (int item = 1; item <= 4; ++item)
        onTap(fmt::format("_list3Item{}", item), [this, item] {
            setShown("_maskPanel", false);
            if (item - 1 == _list3Type) return;
            _list3Type = item - 1;
            setText("_listButtonName3", LIST3ITEMNAME[item - 1]);
            resortListByType();
        });
}

// The filters are reset before `changeSelectTab`, because that call already builds the list from
// them.
void UITuJian::Open() {
    _curSelectIndex = 0;
    _selectTab = WARRIORTAB;
    _selectListTab = 0;
    _selectQuaTab = DefaultQuality;
    _list3Type = 0;
    setText("_listButtonName3", LIST3ITEMNAME[0]);
    setShown("_maskPanel", false);
    changeSelectTab(WARRIORTAB);
    addUIAction("_panelRoot", UIActionType::Pop);
}

void UITuJian::Close() {
    bind<ListView>("_listView").clearItems();
}

void UITuJian::changeSelectTab(int tab) {
    _selectTab = tab;
    for (int each = 1; each <= 2; ++each) {
        const bool chosen = each == tab;
        bind<Button>(fmt::format("_tabButton{}", each)).setImages(chosen ? "UI_gg_yeqian_1.png" : "UI_gg_yeqian_2.png");
        Text& name = bind<Text>(fmt::format("_tabBtnName{}", each));
        name.setColor(chosen ? ChosenName : OtherName);
        name.setOutline(chosen ? ChosenOutline : OtherOutline, 1);
    }
    // This call shows the menu's mask again, so the mask has to be hidden after it and not before.
    if (_selectListTab != 0) changeSelectList(_selectListTab);
    setShown("_maskPanel", false);
    changeSelectQuaTab(_selectQuaTab);
}

void UITuJian::changeSelectList(int list) {
    _selectListTab = list;
    setShown("_maskPanel", true);
    setShown("_list3", list == 3);
    setShown("_list2", list == 2);
}

void UITuJian::changeSelectQuaTab(int quality) {
    const bool heroes = _selectTab == WARRIORTAB;
    for (const int hidden : {2, 3})
        setShown(fmt::format("_quaTabButton{}", hidden), !heroes);
    // Going from soldier lines at quality 3 to heroes lands on 6, because the tabs for 2 and 3 are
    // hidden there. Quality 5 would be kept.
    if (heroes && quality < FirstHeroQuality) quality = DefaultQuality;
    _selectQuaTab = quality;
    for (int each = 2; each <= UnopenedQuality; ++each)
        bind<Button>(fmt::format("_quaTabButton{}", each))
            .setImages(fmt::format("UI_gg_yeqian_0{}_0{}.png", each, each == quality ? 1 : 2));
    resortListByType();
}

// Heroes must match the chosen quality in both `quality` and `intelligent`; one with 5 and 4
// appears under neither tab. Soldier lines are matched by `quality` alone.
void UITuJian::resortListByType() {
    const bool heroes = _selectTab == WARRIORTAB;
    std::vector<int32_t> kept;
    for (const int32_t id : heroes ? _allWarriorListId : _allSoldierListId) {
        const CharacterRow& row = tables()._CharacterDataManager.at(id);
        if (row.quality != _selectQuaTab || (heroes && row.intelligent != _selectQuaTab)) continue;
        if (_list3Type != 0 && row.soldierType != _list3Type) continue;
        kept.push_back(id);
    }
    // The list of the other class is emptied, and `currentList` picks the one that belongs to the
    // tab.
    _warriorIdList = heroes ? kept : std::vector<int32_t>{};
    _soldierIdList = heroes ? std::vector<int32_t>{} : kept;
    refreshListView();
}

const std::vector<int32_t>& UITuJian::currentList() const {
    return _selectTab == WARRIORTAB ? _warriorIdList : _soldierIdList;
}

void UITuJian::refreshListView() {
    ListView& list = bind<ListView>("_listView");
    list.clearItems();
    const auto& ids = currentList();
    // Each row gets the index of its first unit: 12 ids make three rows that start at 0, 5 and 10.
    for (size_t first = 0; first < ids.size(); first += CELLITEMCOUNT) {
        View& row = list.addItem(make<View>("UITujianItem.csb"));
        initListItem(row, first);
    }
    list.scrollToPercent(0);
}

// `first` counts from 0 and `position` from 1. In the row starting at 10 of 12 ids, cells 1 and 2
// show positions 11 and 12; the other three are hidden and skipped, since their index would lie
// past the end.
void UITuJian::initListItem(Node& row, size_t first) {
    View& cells = row.as<View>();
    const auto& ids = currentList();
    for (size_t k = 1; k <= CELLITEMCOUNT; ++k) {
        const size_t position = first + k; // from 1
        Node& button = cells.bind(fmt::format("_itemButton{}", k));
        button.setVisible(position <= ids.size());
        if (!button.visible()) continue;
        const CharacterRow& unit = tables()._CharacterDataManager.at(ids[position - 1]);
        UnitHead::at(cells.bind(fmt::format("_headImage{}", k))).show(unit);
        cells.setImage(fmt::format("_typeImage{}", k), GetSoldierProperty(unit.soldierType));
        cells.setText(fmt::format("_name{}", k), unit.displayName());
        cells.bind<Text>(fmt::format("_name{}", k)).setColor(qualityColor(unit.quality));
        cells.onTap(fmt::format("_itemButton{}", k), [this, position, id = unit.id] {
            _curSelectIndex = int(position);
            playSyntheticWarriorEffect(id, {.codex = currentList()});
        });
    }
}

// Pages count from 0, and the percentage refers to the rows that can be scrolled away. If a page
// held 3 rows, 9 rows would put page 1 at 100 * 3 / 6 = 50 percent, and page 3 would be clamped
// from 150 to 100. The early return also keeps the divisor above 0.
void UITuJian::showPage(int page) {
    ListView& list = bind<ListView>("_listView");
    const auto rows = int((currentList().size() + CELLITEMCOUNT - 1) / CELLITEMCOUNT);
    const int rowsPerPage = ITEMCOUTNINPAGE / int(CELLITEMCOUNT);
    if (rows <= rowsPerPage) return list.scrollToPercent(0);
    list.scrollToPercent(std::clamp(100.f * float(page * rowsPerPage) / float(rows - rowsPerPage), 0.f, 100.f));
}

REGISTER_SCREEN(UIType_UITuJian);

} // namespace velmora
