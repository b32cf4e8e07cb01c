#pragma once

#include "engine/base/Service.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Text.h"
#include "main/Utility/Animation.h"

#include <array>
#include <string>
#include <vector>

// The heavy part of the world map, which the loading screen builds step by step before the map opens and the map
// screen adopts while it is open: the background, the city pictures with their battle fires, the name labels and the
// battle-state effects, in the model's city order.

namespace velmora {

struct MapBlock;
struct MapCity;

struct MapStage {
    /// The side flags by table side, 1 to 6.
    static constexpr std::array<std::string_view, 7> SideImages{"",
                                                                "#UI_gzdt_shu.png",
                                                                "#UI_gzdt_wei.png",
                                                                "#UI_gzdt_wu.png",
                                                                "#UI_gzdt_man.png",
                                                                "#UI_gzdt_huang.png",
                                                                "#UI_gzdt_qin.png"};

    /// Cities built in one frame when the stage is built a step at a time: each brings a picture, a label and two
    /// effects.
    static constexpr int CitiesPerStep = 32;

    static std::string cityImage(int gid);
    /// The background pictures, numbered from 1.
    static std::string background(int number);
    /// The picture of a block of the map, and where it is drawn.
    static std::string backgroundOf(const MapBlock& block);
    static engine::Rect backgroundArea(const MapBlock& block);

    engine::Owned<engine::Node> mapLayer;
    engine::Owned<engine::Node> cityLayer;
    engine::Owned<engine::Node> nameLayer;
    engine::Owned<engine::Node> stateLayer;
    std::vector<engine::Text*> names;              ///< slot k - 1 belongs to the k-th city
    std::vector<std::array<Animation*, 2>> states; ///< front and rear battle effects, by slot
    int citiesBuilt = 0;

    /// Starts afresh: the layers are new and empty.
    void begin();
    void buildBackground();
    /// Builds the next `count` cities; returns whether all are built.
    bool buildCities(int count);
    bool complete() const;
    /// Drops what is still held, the layers and their pictures.
    void release();
};

inline MapStage& mapStage() {
    return engine::service<MapStage>();
}

} // namespace velmora
