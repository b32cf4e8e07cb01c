#pragma once

#include "engine/widgets/Sprite.h"
#include "main/UI/Framework/View.h"
#include "main/UI/WorldMap/MapContext.h"

#include <functional>

#include <map>
#include <optional>

namespace velmora {

/// The whole world small: a dot in its holder's colour for each city, a red pulse where a city is at war, a white
/// pulse on the active team's city, and a frame over what the world map shows. Dragging the frame or tapping beside it
/// moves the world map's camera.
class MiniMap : public View {
public:
    /// World units for each unit of the mini map. Upwards it reaches only the top of the city pictures.
    static constexpr double AcrossFactor = 4200.0 / 630, UpFactor = 2520.0 / 380;
    static constexpr std::string_view Layout = "csb/ui/MiniMap.csb";

    /// What it asks of the world map's camera, wired by the screen.
    struct Callbacks {
        /// The offset of the scrolled world: from the window's size minus the world's, to 0.
        std::function<engine::Vec2()> innerMapPos;
        /// Centres the camera on a world point at once.
        std::function<void(engine::Vec2 world)> moveToPos;
    };

    MiniMap(const MapContext& map, Callbacks callbacks);

    static engine::Vec2 wPos2mPos(engine::Vec2 world) {
        return {float(world.x / AcrossFactor), float(world.y / UpFactor)};
    }
    static engine::Vec2 mPos2wPos(engine::Vec2 mini) {
        return {float(mini.x * AcrossFactor), float(mini.y * UpFactor)};
    }
    /// The picture of a side as the world-map table counts them, from 1; none for the demon army.
    static std::optional<std::string_view> sidePicture(int tableSide);

    /// Redraws the dots from the cities' holders and battles, and the active team's.
    void refreshCitySprites();
    /// Puts the frame over the part of the world that the map shows, to the window's edges.
    void refreshFramePos();
    /// For the mini map that only opens the larger one.
    void disableTouch();

    engine::Sprite* citySprite(int32_t city) const;
    engine::Node& frame() const { return _selectImage; }

private:
    void createDefaultCitySprites();
    void setupMapTouch();
    void showDot(int32_t city, std::optional<std::string_view> picture, bool pulsing);
    engine::Vec2 adjustPos(engine::Vec2 framePos) const;
    void moveWorldMap(engine::Vec2 framePos);

    Callbacks _callbacks;
    engine::Lifetime _mapOpen; ///< the camera is asked nothing once the map has closed
    engine::Widget& _mapPanel = bind<engine::Widget>("_mapPanel");
    engine::Sprite& _selectImage = bind<engine::Sprite>("_selectImage");
    const engine::Size _fieldFrame = _selectImage.size(); ///< the frame over what a field of the design's size shows
    std::map<int32_t, engine::Handle<engine::Sprite>> _citySprites;
    std::optional<int32_t> _gcity;
    engine::Vec2 _grip; ///< where the frame was taken, inside it
};

/// The larger mini map's panel, over the world map that opens it.
struct UIMiniWorldMapArgs {
    const MapContext* map = nullptr; ///< none: it counts no city
    MiniMap::Callbacks camera;
};

} // namespace velmora
