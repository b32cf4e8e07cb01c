#pragma once

#include "main/ServerData/CharacterServerDataManager.h"
#include "main/UI/Formation/BlockView.h"

namespace velmora {

/// One formation on the placement zone: keeps its records, the grid's tiles and the blocks' views in step. The
/// formation screen and the formation editor each have one, and decide what a touch on a block means.
class FormationBoard {
public:
    using TouchHandler = std::function<void(int heroId, const Touch& touch)>;

    FormationBoard(Node& zone, FormationGrid::Kind kind, TouchHandler touched);

    /// Edits this formation in place from now on. Its tiles are taken at once, but no block shows until `reveal`.
    void edit(ZhenXing& formation);
    void reveal(int heroId);
    /// Empties the zone and leaves the records alone.
    void clear();

    /// Null for a hero without one.
    BlockView* viewOf(int heroId) const;
    const ZhenXingData* recordOf(int heroId) const;

    /// Enters a hero at the first free place, whose corner it returns. Without a free one he leaves again.
    Vec2 CreateGetZhenXing(int heroId, int soldierId);
    /// False for a hero without a block.
    bool ChangeSoldier(int heroId, int soldierId);

    // A touch on a block. Its tiles are free from `pickUp` to `UpdateZhenXingAtPosition` or `TouchEndedIsHave`.
    void pickUp(int heroId, const Touch& touch);
    void dragTo(int heroId, const Touch& touch);
    /// Accepts the block where its view stands. On a taken place, or off the grid, the hero leaves the formation.
    void UpdateZhenXingAtPosition(int heroId);
    /// The same, except that a block on a taken place goes back to where it came from.
    void TouchEndedIsHave(int heroId);

private:
    void moveTo(BlockView& view, StartTile start) const;
    void DeleteWuJiang(int heroId);

    Node& _zone;
    FormationGrid::Kind _kind;
    FormationGrid _BuZhenTileTable;
    TouchHandler _touched;
    ZhenXing* _formation = nullptr;
    std::map<int, Handle<BlockView>> _views;
    Vec2 _MoveZhenXingOffsetPosition;
};

} // namespace velmora
