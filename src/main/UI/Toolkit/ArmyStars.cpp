/*
 * Works out which of five places in a column hold a lit or an unlit star, and draws that column on
 * a node. `createArmyStar` turns the unit's grades into star counts, while `starPlaces` alone
 * decides the layout, top place first.
 */
#include "main/UI/Toolkit/ArmyStars.h"

#include "main/Config/rows/ArmyRows.h"
#include "main/UI/Toolkit/Sprites.h"

namespace velmora {

using namespace engine;

std::array<Star, MostStars> starPlaces(int qualityStars, int aptitudeStars) {
    const bool centred = qualityStars <= 2 && aptitudeStars <= qualityStars;
    // One lit star starts at place 2, the middle of 0 to 4; two take places 1 and 2.
    const int first = centred ? 3 - qualityStars : 0;
    std::array<Star, MostStars> places{};
    for (int star = 0; star < std::max(qualityStars, aptitudeStars); ++star)
        places.at(first + star) = star < qualityStars ? Star::Lit : Star::Unlit;
    return places;
}

void createArmyStar(Node& parent, Vec2 position, const CharacterRow& unit) {
    constexpr auto ColumnName = "_armyStars";
    constexpr float Pitch = 25;
    if (Node* earlier = parent.childByName(ColumnName)) earlier->remove();
    Sprite& column = createSprite(parent, "#UI_gg_xingjidi.png", position, 100);
    column.setName(ColumnName);

    // The column has no more stars than the aptitude, even where the quality is higher.
    const int count = starsOf(unit.intelligent);
    Vec2 place = column.size().center() + Vec2{0, 2 * Pitch};
    for (const Star star : starPlaces(starsOf(unit.quality), count)) {
        if (star != Star::None && std::ssize(column.children()) < count)
            createSprite(column, star == Star::Lit ? "#UI_gg_xingji1.png" : "#UI_gg_xingji2.png", place);
        // An empty place moves down too, which is what keeps centred stars off the top.
        place.y -= Pitch;
    }
}

} // namespace velmora
