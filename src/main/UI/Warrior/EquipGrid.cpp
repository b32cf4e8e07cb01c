/*
 * Lays item ids out as rows of five cells in a scroll view, reports taps and marks chosen cells.
 * initEquipListView stores the list, adds rows if there are too few, fills the visible ones
 * through initEquipCell, then runs the laid-out callback and queues a tap on the first cell. Rows
 * outlive a layout, so each cell in use is reset every time. Clearing the list leaves the drawn
 * cells as they are until the next layout.
 */
#include "main/UI/Warrior/EquipGrid.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Warrior/EquipContext.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"

namespace velmora {

using namespace engine;
using namespace equip;

namespace {

constexpr int Columns = 5, LeastRows = 3;
constexpr float RowHeight = 78, GridWidth = 420;
constexpr auto EmptyCell = "#UI_zb_cangku.png";

} // namespace

EquipGrid::EquipGrid(View& screen, Callback laidOut) : _screen(screen), _laidOut(std::move(laidOut)) {
    screen.bind<ScrollView>("_equipListView").setBounce(false);
}

void EquipGrid::initEquipListView(std::vector<uint32_t> ids, bool byPosition, Tapped tapped) {
    _equipList = std::move(ids);
    _byPosition = byPosition;
    _tapped = std::move(tapped);
    auto& view = _screen.bind<ScrollView>("_equipListView");
    // Rounds up to whole rows: 16 pieces give (16 + 4) / 5 = 4 rows, 12 give 3, and an empty list
    // still draws 3 rows of empty cells.
    _cellCount = std::max(LeastRows, int(_equipList.size() + Columns - 1) / Columns);
    Node& content = view.content();
    while (int(_listRows.size()) < _cellCount) {
        Owned<View> row = make<View>("EquipList.csb");
        row->setTag(int(_listRows.size()));
        _listRows.emplace_back(*row);
        content.addChild(std::move(row));
    }
    view.setContentSize({GridWidth, float(_cellCount) * RowHeight});
    for (int index = 0; index < int(_listRows.size()); ++index) {
        Node& row = *_listRows[size_t(index)];
        row.setVisible(index < _cellCount);
        if (index >= _cellCount) continue;
        // The first row takes the highest y: of 4 rows, row 0 lies at 3 * 78 = 234 and row 3 at 0.
        row.setPosition({0, float(_cellCount - index - 1) * RowHeight});
        initEquipCell(row, index);
    }
    view.scrollToPercent(0);
    _laidOut();
    // Without pieces no tap follows, so the tapped callback does not run for an empty list.
    if (_equipList.empty()) return;
    Button& first = static_cast<View&>(*_listRows.front()).bind<Button>("_button1");
    SimulateClickButton(first, [this, &first] { _tapped(first, first.tag()); });
}

void EquipGrid::initEquipCell(Node& rowNode, int rowIndex) {
    View& row = static_cast<View&>(rowNode);
    for (int column = 1; column <= Columns; ++column) {
        // Positions count from 1 across the rows: row 2, column 3 is 2 * 5 + 3 = 13, held at index
        // 12 of the list.
        const size_t position = size_t(rowIndex * Columns + column);
        Button& button = row.bind<Button>(fmt::format("_button{}", column));
        Sprite& icon = row.bind<Sprite>(fmt::format("_icon{}", column));
        row.setShown(fmt::format("_select{}", column), false);
        row.setShown(fmt::format("_nameText{}", column), false);
        const ItemData* item =
            position <= _equipList.size() ? GetItemDataManager().GetItem(_equipList[position - 1]) : nullptr;
        const PropRow* prop = rowOf(item);
        icon.setVisible(prop != nullptr);
        row.setShown(fmt::format("_flag{}", column), item && !item->isFree());
        row.setShown(fmt::format("_levelText{}", column), prop != nullptr);
        button.setTouchable(prop != nullptr);
        if (!prop) {
            // A reused cell may still hold the tap handler of its last piece; being untouchable is
            // what keeps it from answering.
            button.setImages(EmptyCell);
            continue;
        }
        const int tag = _byPosition ? int(position) : int(item->_ItemServerID);
        button.setTag(tag);
        button.setImages(GetEquipQualityImage(prop->quality));
        icon.setImage(GetPropPath(prop->id));
        row.setText(fmt::format("_levelText{}", column), fmt::format("lv{}", item->_ItemEquipLevel));
        row.onTap(button, [this, &button, tag] { _tapped(button, tag); });
    }
}

// Reverses the numbering of initEquipCell: position 13 gives row 12 / 5 = 2 and, from 12 % 5 + 1,
// the mark _select3. Callers must expect null for a position below 1 or past the rows built so
// far.
Node* EquipGrid::mark(int position) const {
    if (position < 1 || _listRows.empty()) return nullptr;
    const int rowIndex = (position - 1) / Columns;
    if (rowIndex >= int(_listRows.size())) return nullptr;
    View& row = static_cast<View&>(*_listRows[size_t(rowIndex)]);
    return &row.bind(fmt::format("_select{}", (position - 1) % Columns + 1));
}

void EquipGrid::shine(Node& button) {
    // Removing the old effect first keeps the shine on one cell at a time.
    removeShine();
    _candidateShine =
        CreateAnimation(button, SelectEffect, "animation0", {.position = button.size().center(), .loop = true});
}

void EquipGrid::removeShine() {
    if (_candidateShine) _candidateShine->remove();
}

} // namespace velmora
