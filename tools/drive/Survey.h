#pragma once

#include "engine/scene/Node.h"

namespace velmora::drive {

/// A node that a player could see.
struct Sighting {
    engine::Node* node;
    engine::Rect area; ///< in the world, cut to the screen and to the clips around it
    int opacity;       ///< with that of its ancestors

    /// Empty for a node that is no text.
    std::string_view text() const;
};

/// All that is visible, back to front; the cells of a table in reading order. Good until the next frame.
std::vector<Sighting> survey();

/// Whether a touch on the middle of the sighting would be taken by something that lies over it.
bool isCovered(const Sighting& sighting, const std::vector<Sighting>& all);

/// Whether `node` is `ancestor` or lies below it.
bool isWithin(const engine::Node& node, const engine::Node& ancestor);

/// One line for each sighting that has a name or a text.
std::string describe(const std::vector<Sighting>& sightings);

} // namespace velmora::drive
