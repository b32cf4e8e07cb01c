#pragma once

#include "main/UI/Formation/FormationGrid.h"
#include "main/UI/Framework/Screen.h"

namespace velmora {

struct CharacterRow;

/// A hero with the soldiers he leads, as they stand in a formation. Its origin is the corner of its start tile.
class BlockView : public View {
public:
    enum class Marker { None, Free, Blocked };

    BlockView(FormationGrid::Kind kind, int columns);

    /// An id without a row shows nothing.
    void show(int heroId, int soldierId);
    void setMarker(Marker marker);

    Sprite& touchArea() const { return _zone; }

private:
    void addHero(const CharacterRow& hero);
    void addSoldiers(const CharacterRow& soldier);
    Node& addFigure(const CharacterRow& unit, std::string name, Vec2 tile);

    bool _lords;
    Sprite& _zone = bind<Sprite>("Image_ItemZone");
    Node& _figures = bind("_figures");
};

} // namespace velmora
