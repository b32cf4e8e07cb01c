#pragma once

#include "engine/scene/Node.h"
#include "main/worldmap/WorldMap.h"

#include <array>
#include <functional>
#include <map>
#include <set>

// What the parts of the world-map screen share. The screen makes one context on opening, hands it to each part it
// makes then, and drops both on closing. A part keeps this and nothing of another part: where one part acts through
// another (a panel moves the camera, a marker starts a march), the screen fills in the callback below.

namespace velmora {

class UIBase;

/// The screen's record of one city of the map.
struct CityView {
    int32_t id = 0;
    std::string name;
    const MapCity* base = nullptr;
    int side = 0;  ///< the holder, as the server counts sides (from 0)
    int state = 0; ///< 0 at peace, 1 at war
    engine::Handle<> sideNode;
    engine::Handle<> nameLabel;  ///< on the name layer; others hang marks on it
    engine::Handle<> stateNode;  ///< the battle in front of the city
    engine::Handle<> stateNode1; ///< and its glow behind it
};

/// The layers over the background, bottom to top. They live from the screen's opening to its closing.
struct MapLayers {
    std::array<engine::Node*, 3> path{}; ///< the route dots of teams 1 to 3
    engine::Node* city = nullptr;
    std::array<engine::Node*, 6> side{}; ///< the flags of sides 1 to 6, as the world-map table counts them
    engine::Node* name = nullptr;
    engine::Node* event = nullptr;
    engine::Node* state = nullptr;
    engine::Node* showCity = nullptr; ///< where a dash or a retreat may go
    engine::Node* move = nullptr;     ///< marchers, war flags and calls for help
    engine::Node* wagonEvent = nullptr;
    engine::Node* fog = nullptr;
};

struct WorldMapContext {
    WorldMapContext(UIBase& screen, engine::Node& mapLayer) : screen(screen), mapLayer(mapLayer) {}
    WorldMapContext(const WorldMapContext&) = delete;

    UIBase& screen;
    /// The whole world, 4200 x 2730, scrolled by the touch panel.
    engine::Node& mapLayer;
    MapLayers layers;
    std::map<int32_t, CityView> cities;
    std::set<int32_t> openCitys; ///< free of fog

    CityView* city(int32_t id) {
        const auto found = cities.find(id);
        return found == cities.end() ? nullptr : &found->second;
    }
    bool isOpen(int32_t city) const { return openCitys.contains(city); }

    // Wired by the screen.

    /// The offset of the scrolled world: from the window's size minus the world's to 0.
    std::function<engine::Vec2()> innerMapPos;
    /// Centres the camera on a world point at once.
    std::function<void(engine::Vec2 world)> moveToPos;
    /// Centres the camera on a city, at once or in a short move.
    std::function<void(const CityView& city, bool instant)> moveMapToSelf;
    /// True brings the city panel up and hides the other controls; false the reverse.
    std::function<void(bool panelUp)> hideUI;

    /// Ends with the context, for what outlives it, such as a panel opened over the map.
    engine::Lifetime lifetime() const { return _alive.lifetime(); }

private:
    engine::Scope _alive;
};

/// The screen tells who asks while it is open.
void setOpenMapContext(WorldMapContext& map);
/// None while the world map is closed.
WorldMapContext* openMapContext();

} // namespace velmora
