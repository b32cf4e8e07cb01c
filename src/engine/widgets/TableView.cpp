/*
 * Shows a long run of equal cells through a small pool of nodes. A reload ends in contentMoved,
 * which turns the scroll offset into a range of indices, frees the pool entries outside it and has
 * show give a node to each index that lacks one. Places are computed from the index alone, so taps
 * and scrolling to a cell need no node there.
 */
#include "engine/widgets/TableView.h"

#include "engine/widgets/Stack.h"

namespace velmora::engine {

TableView::TableView(Size size, Direction direction, Size cellSize, int columns)
    : ScrollView(size, direction), _cellSize(cellSize), _columns(size_t(columns)) {
    // A negative count has already wrapped in _columns, but the throw comes before anything
    // divides by it.
    if (cellSize.width < 1 || cellSize.height < 1 || columns < 1) throw Error("a table needs a cell size and a column");
}

void TableView::setCells(MakeCell make, FillCell fill) {
    _make = std::move(make);
    _fill = std::move(fill);
    // The pool holds plain pointers to children of the content, so both are emptied together.
    _cells.clear();
    content().removeChildren();
    reload(0);
}

void TableView::reload(size_t count) {
    _count = count;
    // Freeing every entry makes contentMoved fill the cells in view again, with the nodes kept for
    // reuse.
    for (Cell& cell : _cells)
        cell.index.reset();
    // Rounds up: 10 cells in 3 columns take 4 lines.
    const size_t lines = (count + _columns - 1) / _columns;
    setContentSize(vertical() ? Size{0, _cellSize.height * float(lines)} : Size{_cellSize.width * float(lines), 0});
    contentMoved();
}

Rect TableView::placeOf(size_t index) const {
    const auto line = float(index / _columns), across = float(index % _columns);
    const auto [width, height] = _cellSize;
    const Size area = content().size();
    // The block of cells is centred across the view.
    if (vertical())
        return {
            {(area.width - width * float(_columns)) / 2 + width * across, area.height - lead() - height * (line + 1)},
            _cellSize};
    return {{lead() + width * line, (area.height + height * float(_columns)) / 2 - height * (across + 1)}, _cellSize};
}

float TableView::lead() const {
    if (!_centred) return 0;
    const auto lines = float((_count + _columns - 1) / _columns);
    const float room = vertical() ? size().height : size().width;
    return std::max(0.f, (room - lines * (vertical() ? _cellSize.height : _cellSize.width)) / 2);
}

void TableView::contentMoved() {
    if (!_make) return;
    const float pitch = vertical() ? _cellSize.height : _cellSize.width;
    const float start = vertical() ? content().size().height + offset().y - size().height : -offset().x;
    const float end = start + (vertical() ? size().height : size().width);
    // Pulled past its start the content gives a negative value, which must not reach the unsigned
    // cast.
    const size_t first = size_t(std::max(0.f, start / pitch)) * _columns;
    const size_t last = size_t(std::max(0.f, std::ceil(end / pitch))) * _columns;

    // Entries are freed before show looks for spares, and hidden only after it has taken what it
    // needs.
    for (Cell& cell : _cells)
        if (cell.index && (*cell.index < first || *cell.index >= last)) cell.index.reset();
    for (size_t index = first; index < std::min(last, _count); ++index)
        if (!cellAt(index)) show(index);
    for (const Cell& cell : _cells)
        if (!cell.index) cell.node->setVisible(false);
}

void TableView::show(size_t index) {
    auto spare = std::ranges::find_if(_cells, [](const Cell& cell) { return !cell.index; });
    if (spare == _cells.end()) spare = _cells.insert(spare, {&content().addChild(_make())});
    // Set before the fill, so that cellAt already finds the cell from inside it.
    spare->index = index;
    Node& cell = *spare->node;
    cell.setVisible(true);
    // A cell without a size has its origin at the corner of its place.
    const Size extent = cell.bounds().size;
    placeCorner(cell, extent == Size{} ? placeOf(index).origin : placeOf(index).center() - extent.center());
    guarded(_fill, cell, index);
}

Node* TableView::cellAt(size_t index) const {
    const auto cell = std::ranges::find(_cells, std::optional(index), &Cell::index);
    return cell == _cells.end() ? nullptr : cell->node;
}

void TableView::scrollToCell(size_t index, float seconds) {
    const Rect place = placeOf(index);
    scrollTo(vertical() ? Vec2{0, size().height - place.top()} : Vec2{-place.left(), 0}, seconds);
}

void TableView::touched(const Touch& touch) {
    ScrollView::touched(touch);
    if (touch.phase != TouchPhase::Ended || dragged() || !touch.nearStart()) return;
    const Vec2 point = content().toLocal(touch.position);
    // The loop ends with the call, so the handler may reload the table or replace its cells.
    for (const Cell& cell : _cells)
        if (cell.index && placeOf(*cell.index).contains(point)) return _cellTapped(*cell.index);
}

} // namespace velmora::engine
