#pragma once

#include "engine/scene/Node.h"

namespace velmora {

struct CharacterRow;

inline constexpr int MostStars = 5;

/// The stars of a quality or an aptitude: one for grade 2 and below, five for grade 6 and above.
constexpr int starsOf(int grade) {
    return std::clamp(grade - 1, 1, MostStars);
}

enum class Star { None, Unlit, Lit };

/// Five places: a star for each grade of aptitude, lit for each grade of quality. One or two lit stars with no unlit
/// one after them move to the middle.
std::array<Star, MostStars> starPlaces(int qualityStars, int aptitudeStars);

/// Adds the column of stars beside a unit's portrait, or updates the one that `parent` has.
void createArmyStar(engine::Node& parent, engine::Vec2 position, const CharacterRow& unit);

} // namespace velmora
