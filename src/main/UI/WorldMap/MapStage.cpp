/*
 * Builds the heavy nodes of the world map into four layers of the world's size and works out which
 * picture goes where. begin() must come first, because buildBackground() and buildCities() add
 * straight into the layers it makes. buildCities() can be called over and over with a small count:
 * citiesBuilt carries the progress from call to call until complete() holds. release() takes
 * everything down again, and begin() calls it, so a half-built stage can be started afresh.
 */
#include "main/UI/WorldMap/MapStage.h"

#include "engine/render/Images.h"
#include "engine/widgets/Sprite.h"
#include "main/worldmap/WorldMap.h"

#include <fmt/format.h>

namespace velmora {
namespace {

constexpr int BackgroundCount = 20;
constexpr int FirstBackgroundGid = 11;
constexpr float BackgroundDrop = 42;
constexpr float RearFireDrop = 10;
constexpr auto FrontState = "csb/texiao/ui/T_gz_zhandouzhuangtai.csb";
constexpr auto RearState = "csb/texiao/ui/T_gz_zhandouzhuangtai_0.csb";

} // namespace

std::string MapStage::cityImage(int gid) {
    return fmt::format("#UI_gzdt_cheng{}.png", gid);
}

std::string MapStage::background(int number) {
    return fmt::format("meishu/ui/guozhanditu/UI_gzdt_daditu_0{}.jpg", number);
}

std::string MapStage::backgroundOf(const MapBlock& block) {
    // The first background gid stands for picture 1: gid 11 gives 11 - 11 + 1 = 1, and gid 30
    // gives 20, the last number that release() frees.
    return background(block.gid - FirstBackgroundGid + 1);
}

engine::Rect MapStage::backgroundArea(const MapBlock& block) {
    return {{float(block.x), float(block.y - BackgroundDrop)}, {float(block.width), float(block.height)}};
}

void MapStage::begin() {
    release();
    mapLayer = engine::make<engine::Node>();
    cityLayer = engine::make<engine::Node>();
    nameLayer = engine::make<engine::Node>();
    stateLayer = engine::make<engine::Node>();
    for (auto* layer : {mapLayer.get(), cityLayer.get(), nameLayer.get(), stateLayer.get()})
        layer->setSize({float(WorldMap::Width), float(WorldMap::Height)});
}

void MapStage::buildBackground() {
    for (const MapBlock& block : worldMap()._blocks) {
        auto& sprite = mapLayer->add<engine::Sprite>(backgroundOf(block));
        sprite.setAnchor(engine::anchor::BottomLeft);
        sprite.setPosition(backgroundArea(block).origin);
    }
}

bool MapStage::buildCities(int count) {
    const WorldMap& map = worldMap();
    for (; count > 0 && citiesBuilt < map._city_count; --count) {
        // The model's list is read from index 1, so the counter goes up before it is used: the
        // first city is _city_list[1], while its label and effects land in slot 0.
        const MapCity& city = *map._city_list[size_t(++citiesBuilt)];
        auto& picture = cityLayer->add<engine::Sprite>(cityImage(city.gid));
        picture.setName(fmt::format("_cityPicture{}", city.id));
        picture.setPosition({float(city.ix), float(city.iy)});

        auto& label = nameLayer->add<engine::Text>(city.name, 14);
        label.setName(fmt::format("_cityLabel{}", city.id));
        label.setOutline(engine::Color{0, 0, 0, 250}, 1);
        label.setPosition({float(city.nx), float(city.ny)});
        names.push_back(&label);

        auto& front = stateLayer->add<Animation>(FrontState);
        front.setName(fmt::format("_cityBattle{}", city.id));
        front.setPosition({float(city.sx), float(city.sy)});
        front.setVisible(false);
        // Order -1 puts the fires behind the city pictures of the same layer; the front effect
        // goes to stateLayer instead.
        auto& rear = cityLayer->addChild(engine::make<Animation>(RearState), -1);
        rear.setName(fmt::format("_cityFires{}", city.id));
        rear.setPosition({float(city.ix), float(city.iy - RearFireDrop)});
        rear.setVisible(false);
        states.push_back({&front, &rear});
    }
    return complete();
}

bool MapStage::complete() const {
    // The layer is asked for as well, so a stage that was never begun does not pass as complete
    // when the model has no cities.
    return mapLayer && citiesBuilt == worldMap()._city_count;
}

void MapStage::release() {
    // Both lists hold plain pointers to nodes of the layers, so they are emptied before the layers
    // go.
    names.clear();
    states.clear();
    citiesBuilt = 0;
    mapLayer.reset();
    cityLayer.reset();
    nameLayer.reset();
    stateLayer.reset();
    for (int number = 1; number <= BackgroundCount; ++number)
        engine::images().release(background(number));
}

} // namespace velmora
