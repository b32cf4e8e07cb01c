#pragma once

#include "engine/widgets/Sprite.h"
#include "main/UI/WorldMap/MapContext.h"

#include <functional>

// The layers of the world map, the city views with their flags and battle states, the prisons and the fog.

namespace velmora {

class MapLayers {
public:
    struct Callbacks {
        /// The button of a fog that may be fought now was tapped.
        std::function<void(int zone, int fog)> fogTapped;
        /// A prison was tapped: that of the country `side`.
        std::function<void(int side)> prisonTapped;
    };

    MapLayers(MapContext& context, Callbacks callbacks) : _map(context), _callbacks(std::move(callbacks)) {}

    /// Stacks the layers that the loading screen built with new ones between them.
    void createMap();
    void createCities();
    /// Shows the holders and battles that the server has told of.
    void updateCities();
    /// `side` counts from 1, as the world-map table does.
    void updateCitySide(int city, int side);
    void updateCityState(int city, int state);
    void createFog();
    /// Waits for a won fight over the fog of `zone`, then lifts it.
    void updateFog(int zone, int fog);
    /// Marks the button of a fog that may be fought, with its army and level, and lays a glow over the land it holds,
    /// until the button is tapped or the fog changes.
    void pointAtFog(int fog);

private:
    /// Lays a glow over the fog of a zone, or takes it away.
    void markZone(int zone, bool marked);
    void addPrisons();

    MapContext& _map;
    Callbacks _callbacks;
};

/// The prisons' name plates, as the layers put them up.
std::vector<const engine::Node*> prisonPlates(const MapContext& map);

/// The clouds of the fog over the zones not yet cleared, each zone's picture, as the layers show them.
std::vector<const engine::Sprite*> fogClouds(const MapContext& map);

/// The fog of the lord's country that covers a zone of the map.
int fogOfZone(int zone, int country);

/// The pictures that the layers show in a window centred on `point` as the camera centres it, and a little beyond:
/// the backgrounds, the cities and the fogs not yet lifted, for the screen to ready before it shows.
std::vector<std::string> picturesAround(engine::Vec2 point, engine::Size window);
/// What the layers put up wherever the camera is: the cities' side plates and flags, and the prisons.
std::vector<std::string> picturesOfEveryWindow();

} // namespace velmora
