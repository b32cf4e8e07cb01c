/*
 * Keeps a formation's records, the covered tiles and the block views in agreement while heroes are
 * added, dragged and dropped. `edit` marks the tiles of the recorded heroes, `reveal` later adds
 * the view of one of them, and a drag runs from `pickUp` through `dragTo` to one of the two drop
 * calls. The records belong to the caller and are changed through a pointer, so the map given to
 * `edit` has to stay alive until `clear` or the next `edit`.
 */
#include "main/UI/Formation/FormationBoard.h"

#include "engine/base/Lookup.h"
#include "main/UI/Framework/Touch.h"

namespace velmora {
namespace {

/// In front of every block that stands on the grid.
constexpr int DraggedOrder = 100 * TILE_ROW_COUNT;

StartTile startOf(const ZhenXingData& record) {
    return {record._ZhenXingStartRow, record._ZhenXingStartCol};
}

} // namespace

FormationBoard::FormationBoard(Node& zone, FormationGrid::Kind kind, TouchHandler touched)
    : _zone(zone), _kind(kind), _BuZhenTileTable(kind), _touched(std::move(touched)) {}

void FormationBoard::edit(ZhenXing& formation) {
    // `clear` also resets the pointer, so it has to run before the new formation is assigned.
    clear();
    _formation = &formation;
    for (const auto& [heroId, record] : formation)
        _BuZhenTileTable.UpdateTileOtherData(startOf(record), FormationGrid::TILE_USED);
}

void FormationBoard::reveal(int heroId) {
    const ZhenXingData* record = recordOf(heroId);
    // Reveals may be scheduled ahead, so the hero can have lost his record or gained a view by the
    // time this runs.
    if (!record || viewOf(heroId)) return;
    auto& view = _zone.add<BlockView>(_kind, _BuZhenTileTable.blockColumns());
    view.show(heroId, record->_SoldierTableID);
    moveTo(view, startOf(*record));
    onTouch(view.touchArea(), [this, heroId](const Touch& touch) { _touched(heroId, touch); });
    _views[heroId] = view;
}

void FormationBoard::clear() {
    _zone.removeChildren();
    _views.clear();
    _BuZhenTileTable.ResetAllTileData();
    _formation = nullptr;
}

BlockView* FormationBoard::viewOf(int heroId) const {
    const auto* view = engine::findIn(_views, heroId);
    return view && recordOf(heroId) ? view->get() : nullptr;
}

const ZhenXingData* FormationBoard::recordOf(int heroId) const {
    return _formation ? engine::findIn(*_formation, heroId) : nullptr;
}

Vec2 FormationBoard::CreateGetZhenXing(int heroId, int soldierId) {
    // With no free place this is the corner of tile (1, 1), which is taken, so the last step below
    // deletes the hero again. The record starts at -1, a start the grid ignores, so that step
    // frees no tiles of another block.
    const Vec2 corner = _BuZhenTileTable.GetOnePosition().corner();
    (*_formation)[heroId] = {heroId, soldierId, -1, -1};
    reveal(heroId);
    viewOf(heroId)->setPosition(corner);
    UpdateZhenXingAtPosition(heroId);
    return corner;
}

bool FormationBoard::ChangeSoldier(int heroId, int soldierId) {
    BlockView* view = viewOf(heroId);
    if (!view) return false;
    _formation->at(heroId)._SoldierTableID = soldierId;
    view->show(heroId, soldierId);
    return true;
}

void FormationBoard::pickUp(int heroId, const Touch& touch) {
    const BlockView* view = viewOf(heroId);
    if (!view) return;
    _BuZhenTileTable.UpdateTileOtherData(startOf(*recordOf(heroId)), FormationGrid::TILE_EMPTY);
    // Keeps the block at the same distance from the finger. A view at (32, 16) touched at (40, 20)
    // gives (-8, -4), so a touch at (60, 20) asks for (52, 16).
    _MoveZhenXingOffsetPosition = view->position() - _zone.toLocal(touch.start);
}

void FormationBoard::dragTo(int heroId, const Touch& touch) {
    BlockView* view = viewOf(heroId);
    if (!view) return;
    auto preview = _BuZhenTileTable.IsHaveUnitInTile(_zone.toLocal(touch.position) + _MoveZhenXingOffsetPosition);
    view->setPosition(preview.start.corner());
    // A block pulled a little too far up or to the right has just come back onto the bound.
    if (_kind == FormationGrid::Kind::Lord) {
        // If the last start row were 10, a y of 161 would be off the grid and shown at row 11,
        // whose corner, 160, is within the bound again. The second lookup makes the marker agree
        // with what a drop there would do.
        preview = _BuZhenTileTable.IsHaveUnitInTile(view->position());
        view->setZOrder(DraggedOrder);
    }
    view->setMarker(preview.blocked ? BlockView::Marker::Blocked : BlockView::Marker::Free);
}

void FormationBoard::UpdateZhenXingAtPosition(int heroId) {
    BlockView* view = viewOf(heroId);
    if (!view) return;
    ZhenXingData& record = _formation->at(heroId);
    // The old tiles are freed before the test, or a block moved by less than its own size would
    // collide with itself.
    _BuZhenTileTable.UpdateTileOtherData(startOf(record), FormationGrid::TILE_EMPTY);

    const auto start = _BuZhenTileTable.snap(view->position());
    if (!start || _BuZhenTileTable.isTaken(*start)) return DeleteWuJiang(heroId);
    record._ZhenXingStartRow = start->row;
    record._ZhenXingStartCol = start->col;
    _BuZhenTileTable.UpdateTileOtherData(*start, FormationGrid::TILE_USED);
    moveTo(*view, *start);
    view->setMarker(BlockView::Marker::None);
}

void FormationBoard::TouchEndedIsHave(int heroId) {
    BlockView* view = viewOf(heroId);
    if (!view) return;
    const auto start = _BuZhenTileTable.snap(view->position());
    // Only the view is moved back; the call below then takes the recorded tiles again. Off the
    // grid `snap` yields nothing, so the view stays there and the same call deletes the hero.
    if (start && _BuZhenTileTable.isTaken(*start)) view->setPosition(startOf(*recordOf(heroId)).corner());
    UpdateZhenXingAtPosition(heroId);
}

void FormationBoard::moveTo(BlockView& view, StartTile start) const {
    view.setPosition(start.corner());
    // Lower rows stand in front, and in one row the blocks further right.
    if (_kind == FormationGrid::Kind::Lord) view.setZOrder(100 * (TILE_ROW_COUNT - start.row) - start.row + start.col);
}

// Expects a view and a record, and tiles that the caller has already freed. References to the
// record are dead afterwards.
void FormationBoard::DeleteWuJiang(int heroId) {
    viewOf(heroId)->remove();
    _views.erase(heroId);
    _formation->erase(heroId);
}

} // namespace velmora
