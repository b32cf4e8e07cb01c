#pragma once

#include <string>
#include <vector>

namespace velmora::drive {

/// What `expect-uncluttered` weighs.
enum class FurnitureScope {
    /// What stands in the window and stays where it is built: the cities' names and flags, the prisons, the city panel
    /// and the controls and bars over the map; and the cities' pictures under the calls to arms while these stand on
    /// no plate of their own.
    Fixed,
    /// The same, with what moves or comes and goes over the map: the lords' plates and their counts, carts and
    /// bubbles, and the city panel's heading with the battle's summary; the carts and the lord's own plates also
    /// against the controls over the map, the plates against the marchers' figures and the cities' battles, the calls
    /// to arms and the boss's name and health against the marchers' figures and war flags, the war flags against the
    /// cities' names, the figures against them by each of their pictures unless they draw faint, the lord's own against
    /// the fog, and each plate against its place over its marcher and, off his figure, against the other cities and
    /// the lords there.
    All,
    /// The names, flags and prisons of the whole map, in the window or scrolled away from it.
    WholeMap,
};

/// What a look at the world map's furniture found.
struct Clutter {
    size_t mapPieces = 0, controls = 0; ///< measured
    size_t plates = 0;                  ///< the lords' plates among the map's pieces
    bool cityPanel = false;             ///< a city's panel is up, and the plates make way for it
    std::vector<std::string> overlaps;  ///< one line for each pair of pieces that cover each other
    std::vector<std::string> strays;    ///< one line for each plate that stands off from its marcher or by another city
    /// The lords' figures that stand in the open part of the window, with their middles in no cloud of the fog and
    /// some of them out from under the controls, and one line for each of them with no plate that reads, his own or
    /// that of the lords who stand on his spot; weighed with `All` while no city panel is up.
    size_t figures = 0;
    std::vector<std::string> unplated;
};

/// Weighs every piece of the world map's furniture against every other, as a player would: a piece that lies over
/// another by more than a sliver counts, unless it is meant to (a city's name on its own flag's plate), and a piece's
/// own parts are part of it.
Clutter weighFurniture(FurnitureScope scope);

} // namespace velmora::drive
