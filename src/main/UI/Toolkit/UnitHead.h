#pragma once

#include "main/UI/Framework/View.h"
#include "main/UI/Toolkit/Sprites.h"

namespace velmora {

struct CharacterRow;
struct UnitData;

/// The head of a hero or a soldier in the frame of its quality, with its type, stars and level; 78 square and anchored
/// at its centre. It takes no touches until it is given a handler.
///
///     UnitHead::at(cell.bind("_head")).show(*hero);
class UnitHead : public View {
public:
    static constexpr float Side = 78;

    UnitHead();
    static UnitHead& at(engine::Node& slot) { return occupantOf<UnitHead>(slot); }

    /// Level 0 shows none.
    void show(const CharacterRow& unit, int level = 0);
    void show(const UnitData& unit);

    /// A soldier line past the first stage of its quality wears "+stage"; heroes and first stages wear nothing.
    void showStage(const CharacterRow& unit);

    void setSelected(bool selected) { setShown("_selection", selected); }
    void setGray(bool gray);
};

} // namespace velmora
