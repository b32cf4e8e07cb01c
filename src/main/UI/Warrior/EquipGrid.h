#pragma once

#include "main/UI/Framework/View.h"

#include <functional>
#include <vector>

namespace velmora {

/// The grid of pieces beside the slots, five to a row and never fewer than three rows: the pieces that fit the
/// selected slot on tab 3, the materials of a recast on tab 5. Its rows are kept and hidden, never rebuilt; the chosen
/// piece of tab 3 shines.
class EquipGrid {
public:
    /// Told of a tap on a cell, and of the one on the first cell that follows each laying out.
    using Tapped = std::function<void(engine::Node& button, int tag)>;

    /// `laidOut` runs after each laying out, before the first cell is tapped.
    EquipGrid(View& screen, engine::Callback laidOut);

    /// Lays the pieces out from the top. A cell's tag is its piece's server id, or its position from 1 when
    /// `byPosition`; the first is tapped on the next frame.
    void initEquipListView(std::vector<uint32_t> ids, bool byPosition, Tapped tapped);
    const std::vector<uint32_t>& ids() const { return _equipList; }
    void clear() { _equipList.clear(); }
    /// The material mark of the cell at a position from 1, if it is laid out.
    engine::Node* mark(int position) const;

    void shine(engine::Node& button);
    void removeShine();

private:
    void initEquipCell(engine::Node& row, int rowIndex);

    View& _screen;
    engine::Callback _laidOut;
    std::vector<uint32_t> _equipList; ///< server ids
    bool _byPosition = false;
    Tapped _tapped;
    int _cellCount = 0;
    std::vector<engine::Handle<>> _listRows;
    engine::Handle<> _candidateShine;
};

} // namespace velmora
