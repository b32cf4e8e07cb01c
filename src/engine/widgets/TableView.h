#pragma once

#include "engine/widgets/ScrollView.h"

namespace velmora::engine {

/// A scroll view over any number of equal cells, of which only those in view exist. A cell that leaves the view is
/// hidden and filled again for another index.
class TableView : public ScrollView {
public:
    using MakeCell = std::function<Owned<Node>()>;
    using FillCell = std::function<void(Node& cell, size_t index)>;

    /// `columns` counts the cells across the direction of scrolling.
    TableView(Size size, Direction direction, Size cellSize, int columns = 1);

    std::string_view kind() const override { return "TableView"; }

    /// Each cell is centred in its place. Drops the cells made so far, and leaves the table empty until `reload`.
    void setCells(MakeCell make, FillCell fill);
    /// Fills the cells in view again, keeping the scroll position as far as it can.
    void reload(size_t count);
    void reload() { reload(_count); }
    size_t count() const { return _count; }
    /// Whether lines that take less room than the view stand in its middle, rather than from its start.
    void setCentred(bool centred) { _centred = centred; }

    /// Null while that index is out of view.
    Node* cellAt(size_t index) const;
    /// Scrolls the cell's line to the start of the view, or as near as the content allows.
    void scrollToCell(size_t index, float seconds = 0);
    /// A tap that no widget in the cell has swallowed.
    void onCellTapped(std::function<void(size_t index)> handler) { _cellTapped = std::move(handler); }

protected:
    TableView(const TableView& other)
        : ScrollView(other), _cellSize(other._cellSize), _columns(other._columns), _centred(other._centred) {}

    Node* copy() const override { return new TableView(*this); }
    void copied() override { content().removeChildren(); }
    void contentMoved() override;
    void touched(const Touch& touch) override;

private:
    struct Cell {
        Node* node;
        std::optional<size_t> index;
    };

    bool vertical() const { return direction() != Direction::Horizontal; }
    /// How far the first line stands from the start, along the direction of scrolling.
    float lead() const;
    Rect placeOf(size_t index) const;
    void show(size_t index);

    Size _cellSize;
    size_t _columns;
    size_t _count = 0;
    bool _centred = false;
    MakeCell _make;
    FillCell _fill;
    Handler<size_t> _cellTapped;
    std::vector<Cell> _cells;
};

} // namespace velmora::engine
