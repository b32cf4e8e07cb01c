#pragma once

#include "engine/base/Lifetime.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "main/Utility/Animation.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

// What the parts of the world-map screen share. The screen owns one while it is open; each part gets a reference to
// it and nothing of the other parts.

namespace velmora {

struct MapCity;

/// One city on the screen.
struct CityView {
    int id = 0;
    std::string name;
    const MapCity* base = nullptr;
    int side = 0; ///< the holder, 0-based as the server counts sides
    engine::Node* sideNode = nullptr;
    int state = 0; ///< 1 while a battle goes on there
    engine::Text* nameLabel = nullptr;
    Animation* stateNode = nullptr;  ///< the battle effect in front
    Animation* stateNode1 = nullptr; ///< the fires behind the city
};

/// Plays or stops a city's two battle effects.
void showBattleState(CityView& city, bool fighting);
/// The badge that names the map's period, by its state (0 peace, 1 war): the peace's, or the war's while a city that
/// no battle holds waits out the war hour.
inline const char* periodBadge(int mapState) {
    return mapState == 0 ? "#UI_gzdt_heping.png" : "#UI_gzdt_zhanzheng.png";
}
/// A city's battle effects while the Yellow Turbans or the demon star are fought there; a city at war keeps its own.
void showPeaceFight(CityView& city);

/// Where the button of a fog that may be fought now stands.
struct FogFlag {
    float x = 0;
    float y = 0;
    int id = 0; ///< the fog id
};

/// The layers of the map, from the bottom up.
struct MapLayerStack {
    std::array<engine::Node*, 3> pathLayers{}; ///< the route dots of the teams
    engine::Node* cityLayer = nullptr;
    std::array<engine::Node*, 7> sideLayers{}; ///< by table side, from 1
    engine::Node* nameLayer = nullptr;
    engine::Node* eventLayer = nullptr;
    engine::Node* stateLayer = nullptr;
    engine::Node* showCityLayer = nullptr;
    engine::Node* moveLayer = nullptr;
    engine::Node* wagonEventLayer = nullptr;
    engine::Node* fogLayer = nullptr;
    engine::Node* ownPlateLayer = nullptr; ///< the plates of the lord's own teams
};

struct MapFogState {
    std::set<int> openFogs;          ///< the fogs that may be fought now, and those fought already
    std::set<int> openCitys;         ///< the cities free of fog
    std::map<int, int> allFogCitys;  ///< city id -> fog id of its zone
    std::map<int, FogFlag> fogFlags; ///< fog id -> its button
    bool isFogFinish = false;        ///< some zone is still under fog
};

struct MapContext {
    engine::ScrollView& touchPanel; ///< its content is the world
    engine::Lifetime open;          ///< ends when the screen closes
    engine::Node* mapLayer = nullptr;
    MapLayerStack layers;
    std::map<int, CityView> cities;
    MapFogState fog;
    bool closeLayerIsVisible = false; ///< a city's panel is up
};

/// Where the names and flags draw of the cities that stand within `within` of a spot, but that of `except`, and the
/// names of the prisons within it, in the coordinates of `layer`: what a marker that the layer holds there keeps clear
/// of.
std::vector<engine::Rect> namesAndFlagsNear(const MapContext& map, engine::Vec2 spot, double within,
                                            const engine::Node& layer, int except = 0);

} // namespace velmora
