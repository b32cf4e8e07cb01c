#pragma once

#include "engine/widgets/TableView.h"
#include "main/UI/Framework/View.h"

namespace velmora {

/// Shows a vector in a `TableView`. Cells are reused, so filling one must set all that differs between rows.
///
///     List<int> _heroes{bind<TableView>("_list"), "HeroCell.csb", [this](View& cell, int id) { fill(cell, id); }};
///     List<Mail, MailCell> _mails{bind<TableView>("_list")};  // a view with `void show(const Mail&)`
template <class Row, class Cell = View>
class List {
public:
    using Fill = std::function<void(Cell& cell, const Row& row)>;

    /// Each cell is a plain view of a layout under "csb/ui/".
    List(engine::TableView& table, std::string file, Fill fill) : _table(table) {
        setCells([file = std::move(file)] { return engine::make<Cell>(file); }, std::move(fill));
    }
    /// Each cell is made by its default constructor.
    List(engine::TableView& table, Fill fill) : _table(table) {
        setCells([] { return engine::make<Cell>(); }, std::move(fill));
    }
    explicit List(engine::TableView& table) : List(table, [](Cell& cell, const Row& row) { cell.show(row); }) {}
    List(const List&) = delete;

    /// Keeps the scroll position as far as it can.
    void show(std::vector<Row> rows) {
        _rows = std::move(rows);
        refresh();
    }
    void showFromTop(std::vector<Row> rows) {
        show(std::move(rows));
        _table.scrollToPercent(0);
    }
    /// Fills the cells in view again.
    void refresh() { _table.reload(_rows.size()); }

    /// A tap that no control of the cell has taken. The handler gets a copy, so it may show other rows.
    void onTap(std::function<void(const Row& row)> handler) {
        _table.onCellTapped([this, handler = std::move(handler)](size_t index) { handler(Row(_rows.at(index))); });
    }

    const std::vector<Row>& rows() const { return _rows; }
    /// Null while that row is out of view.
    Cell* cellAt(size_t index) const { return static_cast<Cell*>(_table.cellAt(index)); }
    engine::TableView& table() const { return _table; }

private:
    void setCells(engine::TableView::MakeCell make, Fill fill) {
        _table.setCells(std::move(make), [this, fill = std::move(fill)](engine::Node& cell, size_t index) {
            fill(static_cast<Cell&>(cell), _rows.at(index));
        });
    }

    engine::TableView& _table;
    std::vector<Row> _rows;
};

} // namespace velmora
