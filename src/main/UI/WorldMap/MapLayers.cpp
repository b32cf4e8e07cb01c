/*
 * Builds the layers of the world map and keeps the plates, battle effects, prisons and fog on them
 * in step with the map data. createMap must run first, since it fills the layer pointers in the
 * shared MapContext; createCities, createFog and the updates hang their nodes on those layers.
 * City changes repaint the nodes that CityView remembers, while a change in the fog throws the fog
 * layer's nodes away and builds them again. Fog nodes and prison plates are found later by the
 * names given to them here. The free functions read the same state to list the pictures to ready
 * or the areas that are taken.
 */
#include "main/UI/WorldMap/MapLayers.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/Sprite.h"
#include "main/GameEvent/BattleEvents.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/RewardPopup.h"
#include "main/UI/WorldMap/MapPlaces.h"
#include "main/UI/WorldMap/MapStage.h"
#include "main/worldmap/WorldMap.h"

#include <cmath>

namespace velmora {
namespace {

constexpr auto Plate = "#UI_gzdt_chengshiming.png";
constexpr engine::Vec2 FlagOnPlate{5, 12};
// updateCitySide finds the flag on a standing plate by this name, so it has to be the name given
// when the plate was made.
constexpr std::string_view CityFlagName = "_cityFlagPicture";
constexpr float FlagScale = 0.5f;
constexpr auto PrisonPicture = "meishu/ui/guozhanditu/UI_gzdt_cheng8.png";
constexpr auto Mist = "csb/texiao/ui/T_u_miwu.csb";
constexpr float FogButtonSize = 100;
// How long updateFog leaves the opening animation on show before createFog removes every fog
// layout.
constexpr float FogRebuildDelay = 1;
constexpr int RaisedFogButtonZone = 3;
constexpr auto FogPointer = "csb/texiao/ui/T_u_zhishidonghua.csb";
constexpr auto FogPointerName = "_fogPointer";
constexpr float RaisedFogButton = 200;
/// The fog's picture in its zone's layout, and the glow over it while a refusal leads to the zone: a deep orange that
/// stands out of the pale fog of the other lands even at its dimmest, on a picture of the zone's bank of its own that
/// fades in from the cloud's soft rim.
constexpr auto FogCloudName = "fog";
constexpr auto ZoneMarkName = "_fogZoneMark";
constexpr auto ZoneMarkPicture = "meishu/ui/guozhanditu/fog/UI_gzdt_fog{}_mark.png";
constexpr engine::Color ZoneMarkTint{255, 130, 40};
constexpr uint8_t ZoneMarkBright = 215, ZoneMarkDim = 145;
// The time of one fade, up or down, so a full pulse takes twice this, 1.6.
constexpr float ZoneMarkPulse = 0.8f;
/// How far beyond a window its pictures are readied, and how far a fog's picture reaches round its zone's cities.
constexpr float ReadyReach = 240;
// Added on top of ReadyReach: a fogged city counts up to 240 + 400 = 640 beyond the window's edge.
constexpr float FogReach = 400;

engine::Node& newLayer(engine::Node& parent) {
    auto& layer = parent.add<engine::Node>();
    layer.setSize({float(WorldMap::Width), float(WorldMap::Height)});
    return layer;
}

std::string fogLayout(int zone) {
    return fmt::format("csb/ui/Fog{}.csb", zone);
}

} // namespace

// Either effect may be null, as for a city that the stage has no name for. An ended fight only
// hides and pauses them, so the same nodes serve the next one.
void showBattleState(CityView& city, bool fighting) {
    for (Animation* effect : {city.stateNode, city.stateNode1}) {
        if (!effect) continue;
        effect->setVisible(fighting);
        if (fighting)
            effect->play("animation0", true);
        else
            effect->pause();
    }
}

// Answers with areas in the coordinates of `layer`. Cities are measured by their base spot and
// prisons by the middle of their plate after conversion, so `spot` and `within` must be in
// coordinates that fit both. `except` leaves out one city, such as the one whose own bubble is
// being placed.
std::vector<engine::Rect> namesAndFlagsNear(const MapContext& map, engine::Vec2 spot, double within,
                                            const engine::Node& layer, int except) {
    std::vector<engine::Rect> found;
    const auto add = [&](const engine::Node& part) {
        // A part that draws nothing takes no room and is left out.
        if (const engine::Rect drawn = drawnBounds(part); !drawn.empty()) found.push_back(toLayer(layer, drawn));
    };
    for (const auto& [id, city] : map.cities) {
        if (id == except || !city.base || std::hypot(city.base->x - spot.x, city.base->y - spot.y) > within) continue;
        for (const engine::Node* part : std::array<const engine::Node*, 2>{city.nameLabel, city.sideNode})
            if (part) add(*part);
    }
    // A prison's name reads as a city's.
    for (const engine::Node* plate : prisonPlates(map))
        if (const engine::Rect drawn = drawnBounds(*plate); !drawn.empty())
            if (const engine::Rect there = toLayer(layer, drawn);
                std::hypot(there.center().x - spot.x, there.center().y - spot.y) <= within)
                found.push_back(there);
    return found;
}

// A fight shows when either source tells of one: a peace state other than 0, or a city state of 1.
// A city without an entry keeps its effects as they are.
void showPeaceFight(CityView& city) {
    const auto& fights = GetMapData()._peaceState;
    const auto fight = fights.find(city.id);
    if (fight != fights.end()) showBattleState(city, fight->second.state != 0 || city.state == 1);
}

// The same zone has a different fog id for each country, so an id means something only together
// with the country it was looked up for. An unknown zone or country throws from at().
int fogOfZone(int zone, int country) {
    return tables()._fogMapDataManager.at(zone).fogIds.at(size_t(country));
}

std::vector<std::string> picturesOfEveryWindow() {
    std::vector<std::string> pictures{Plate, PrisonPicture};
    // Entry 0 is skipped because sides count from 1 in this table.
    pictures.insert(pictures.end(), MapStage::SideImages.begin() + 1, MapStage::SideImages.end());
    return pictures;
}

// Lists what a window centred on `point` would show, with a margin. The window must not be larger
// than the world, or the clamps below would get an upper bound under their lower one. A picture
// can be listed twice when two cities share it.
std::vector<std::string> picturesAround(engine::Vec2 point, engine::Size window) {
    const float width = float(WorldMap::Width), height = float(WorldMap::Height);
    // The window is pushed back inside the world before it grows: 1000 wide around x = 200, it
    // would start at -300, is moved to 0, and with the margin covers -240 to 1240.
    const engine::Rect seen = engine::Rect{{std::clamp(point.x - window.width / 2, 0.f, width - window.width),
                                            std::clamp(point.y - window.height / 2, 0.f, height - window.height)},
                                           window}
                                  .grown(ReadyReach, ReadyReach);
    const WorldMap& model = worldMap();
    std::vector<std::string> pictures;
    for (const MapBlock& block : model._blocks)
        if (seen.intersects(MapStage::backgroundArea(block))) pictures.push_back(MapStage::backgroundOf(block));
    for (const auto& [id, city] : model._cities)
        if (seen.contains({float(city.x), float(city.y)})) pictures.push_back(MapStage::cityImage(city.gid));
    const auto& cleared = GetMapData()._fogData;
    const engine::Rect fogged = seen.grown(FogReach, FogReach);
    for (int zone = 1; zone <= MapZoneCount; ++zone) {
        if (cleared[zone]) continue;
        const auto& rows = tables()._fogDataManager.at(fogOfZone(zone, session().g_CountryID));
        // Row 0 is the fog's header, with its level, reward and the fogs it opens; its cities
        // start at row 1.
        for (size_t row = 1; row < rows.size(); ++row)
            if (const auto city = model._cities.find(rows[row].cityid);
                city != model._cities.end() && fogged.contains({float(city->second.x), float(city->second.y)})) {
                pictures.push_back(fogLayout(zone));
                // One city in reach is enough, and stopping here keeps the zone's layout from
                // being listed again.
                break;
            }
    }
    return pictures;
}

// Moves the prepared layers out of the stage into the map and makes the empty ones between them.
// The order of these calls is the order of the layers among the map's children, so a new layer has
// to be added at its place in the sequence.
void MapLayers::createMap() {
    MapStage& stage = mapStage();
    engine::Node& content = _map.touchPanel.content();
    _map.mapLayer = &content.addChild(std::move(stage.mapLayer));
    engine::Node& map = *_map.mapLayer;
    MapLayerStack& layers = _map.layers;
    for (auto& path : layers.pathLayers)
        path = &newLayer(map);
    layers.cityLayer = &map.addChild(std::move(stage.cityLayer));
    // Side 0 gets no layer; updateCitySide turns away sides below 1 for the same reason.
    for (size_t side = 1; side < layers.sideLayers.size(); ++side)
        layers.sideLayers[side] = &newLayer(map);
    layers.nameLayer = &map.addChild(std::move(stage.nameLayer));
    layers.eventLayer = &newLayer(map);
    layers.stateLayer = &map.addChild(std::move(stage.stateLayer));
    layers.showCityLayer = &newLayer(map);
    layers.moveLayer = &newLayer(map);
    layers.wagonEventLayer = &newLayer(map);
    layers.fogLayer = &newLayer(map);
    layers.ownPlateLayer = &newLayer(map);
}

// Needs the layers of createMap, as the plates go to the side layers and the prisons to the city
// layer.
void MapLayers::createCities() {
    const WorldMap& model = worldMap();
    const MapStage& stage = mapStage();
    for (int k = 1; k <= model._city_count; ++k) {
        const MapCity& city = *model._city_list[size_t(k)];
        CityView& view = _map.cities[city.id];
        // The whole view is replaced, which also clears its plate pointer, so updateCitySide below
        // makes a new plate instead of repainting an old one.
        view = {.id = city.id, .name = city.name, .base = &city};
        // The city list counts from 1 and the stage's names from 0, so city 1 takes names[0].
        // Cities past the end of the names keep a null label and null effects, which the readers
        // of CityView check for.
        if (size_t(k) <= stage.names.size()) {
            view.nameLabel = stage.names[size_t(k - 1)];
            view.stateNode = stage.states[size_t(k - 1)][0];
            view.stateNode1 = stage.states[size_t(k - 1)][1];
        }
        updateCitySide(city.id, city.side);
    }
    addPrisons();
}

// Gives the clouds that show now: a hidden layout or a hidden cloud is left out, and before
// createMap the list is empty.
std::vector<const engine::Sprite*> fogClouds(const MapContext& map) {
    std::vector<const engine::Sprite*> clouds;
    if (!map.layers.fogLayer) return clouds;
    for (const auto& layout : map.layers.fogLayer->children())
        if (layout->visible())
            if (const auto* cloud = dynamic_cast<const engine::Sprite*>(layout->find(FogCloudName));
                cloud && cloud->visible())
                clouds.push_back(cloud);
    return clouds;
}

std::vector<const engine::Node*> prisonPlates(const MapContext& map) {
    std::vector<const engine::Node*> plates;
    if (!map.layers.cityLayer) return plates;
    // The path repeats the names that addPrisons gives, such as "_prison1/_prisonPlate1"; change
    // both together.
    for (int side = 1; side <= int(PrisonSites.size()); ++side)
        if (const engine::Node* plate = map.layers.cityLayer->find(fmt::format("_prison{}/_prisonPlate{}", side, side)))
            plates.push_back(plate);
    return plates;
}

// `side` counts from 0 for the site and the callback, but from 1 in the node names and flag
// pictures: side 0 is "_prison1" with SideImages[1], and its tap reports 0.
void MapLayers::addPrisons() {
    for (int side = 0; side < int(PrisonSites.size()); ++side) {
        auto& button = _map.layers.cityLayer->add<engine::Button>(PrisonPicture);
        button.setImages(PrisonPicture, PrisonPicture);
        button.setName(fmt::format("_prison{}", side + 1));
        button.setPosition(PrisonSites[size_t(side)]);
        auto& plate = button.add<engine::Sprite>(Plate);
        plate.setName(fmt::format("_prisonPlate{}", side + 1));
        plate.setPosition({110, 10});
        auto& flag = plate.add<engine::Sprite>(MapStage::SideImages[size_t(side + 1)]);
        flag.setPosition({0, 12});
        flag.setScale(FlagScale);
        auto& label = plate.add<engine::Text>(_T("监狱"), 14);
        label.setOutline(engine::Color{0, 0, 0, 250}, 1);
        label.setPosition({45, 12});
        onTap(button, [this, side] { _callbacks.prisonTapped(side); });
    }
}

void MapLayers::updateCities() {
    for (const auto& [id, state] : GetMapData()._BuidId) {
        // The map data counts sides from 0 and updateCitySide from 1.
        updateCitySide(id, state.side + 1);
        updateCityState(id, state.state);
    }
}

// `side` counts from 1, as the layers and flag pictures do, while the view stores it from 0: a
// call with 2 paints SideImages[2], uses layer 2 and stores 1. Unknown cities and sides outside
// the layers are ignored.
void MapLayers::updateCitySide(int city, int side) {
    const auto found = _map.cities.find(city);
    if (found == _map.cities.end() || side < 1 || size_t(side) >= _map.layers.sideLayers.size()) return;
    CityView& view = found->second;
    view.side = side - 1;
    engine::Node& layer = *_map.layers.sideLayers[size_t(side)];
    // The server tells of the cities again and again: the plate stays the one the map faded or hid under its controls,
    // the calls, the boss or the lords, and a new holder only paints his flag on it and takes it to his layer.
    if (view.sideNode) {
        if (view.sideNode->parent() != &layer) view.sideNode->reparent(layer);
        view.sideNode->get<engine::Sprite>(CityFlagName).setImage(MapStage::SideImages[size_t(side)]);
        return;
    }
    auto& plate = layer.add<engine::Sprite>(Plate);
    plate.setName(fmt::format("_cityFlag{}", city));
    plate.setPosition({float(view.base->bx), float(view.base->by)});
    auto& flag = plate.add<engine::Sprite>(MapStage::SideImages[size_t(side)]);
    flag.setName(std::string(CityFlagName));
    flag.setPosition(FlagOnPlate);
    flag.setScale(FlagScale);
    view.sideNode = &plate;
}

void MapLayers::updateCityState(int city, int state) {
    const auto found = _map.cities.find(city);
    if (found == _map.cities.end()) return;
    CityView& view = found->second;
    // Kept as well as shown, because showPeaceFight reads it later to decide whether the effects
    // stay on.
    view.state = state;
    showBattleState(view, state == 1);
}

// Rebuilds the fog from the cleared zones in the map data, in two passes. The first works out
// which fogs and cities are open, the second builds the layouts. They can't be merged: a cleared
// zone may open the fog of a zone with a lower number, which would already have been built without
// its button.
void MapLayers::createFog() {
    MapFogState& fog = _map.fog;
    const int country = session().g_CountryID;
    fog = {};
    // The first zone in each country's order is open from the start, under that country's own fog
    // id.
    for (int side = 0; side < int(HomeCities.size()); ++side)
        if (const auto order = tables().fogZoneOrder(side); !order.empty())
            fog.openFogs.insert(fogOfZone(order.front(), side));
    fog.openCitys = {HomeCities.begin(), HomeCities.end()};
    _map.layers.fogLayer->removeChildren();

    const auto& cleared = GetMapData()._fogData;
    const auto& fogs = tables()._fogDataManager;
    for (int zone = 1; zone <= MapZoneCount; ++zone) {
        const int id = fogOfZone(zone, country);
        const auto& rows = fogs.at(id);
        for (size_t row = 1; row < rows.size(); ++row) {
            // Every city under a fog is entered, cleared or not; openCitys tells which of them can
            // be entered already.
            fog.allFogCitys[rows[row].cityid] = id;
            if (cleared[zone]) fog.openCitys.insert(rows[row].cityid);
        }
        if (cleared[zone])
            for (const int next : rows.front().opensFogs())
                fog.openFogs.insert(next);
    }

    for (int zone = 1; zone <= MapZoneCount; ++zone) {
        if (cleared[zone]) continue;
        const int id = fogOfZone(zone, country);
        auto& layout = _map.layers.fogLayer->add<Animation>(fogLayout(zone));
        layout.setName(fmt::format("_fog{}", zone));
        // Only an open fog gets a flag and a button. The others show their layout alone, so
        // pointAtFog can light their cloud but finds no button to point at.
        if (fog.openFogs.contains(id)) {
            engine::Node& place = layout.get<engine::Node>(std::to_string(zone));
            fog.fogFlags[id] = {place.x(), place.y(), id};
            auto& button = place.add<engine::Button>("null.png");
            button.setImages("null.png", "null.png");
            button.setName(fmt::format("_fogButton{}", zone));
            // The button's picture is stretched to a square of 100, and the mist and the pointer
            // are set at 50, 50 to stand in its middle.
            button.stretch({FogButtonSize, FogButtonSize});
            button.setPosition({0, zone == RaisedFogButtonZone ? RaisedFogButton : 0});
            Animation::playAt(button, Mist, "animation0",
                              {.position = {FogButtonSize / 2, FogButtonSize / 2}, .loop = true, .zOrder = -10});
            // The tap first takes down the pointer and the glow that pointAtFog may have left,
            // then passes the zone on. The handle is tested before the button is used.
            onTap(button, [this, zone, id, handle = engine::Handle<>(button)] {
                if (handle)
                    if (auto* pointer = handle->childByName(FogPointerName)) pointer->remove();
                markZone(zone, false);
                _callbacks.fogTapped(zone, id);
            });
        }
        fog.isFogFinish = true;
    }
}

// The old glow is removed before a new one is added, so repeated calls never stack two. A zone
// without a layout, such as a cleared one, is passed over.
void MapLayers::markZone(int zone, bool marked) {
    auto* layout = _map.layers.fogLayer->childByName(fmt::format("_fog{}", zone));
    auto* cloud = layout ? layout->find(FogCloudName) : nullptr;
    if (!cloud) return;
    if (auto* old = cloud->childByName(ZoneMarkName)) old->remove();
    if (!marked) return;
    // The zone's own bank of cloud lit, in orange, glowing and fading over it.
    auto& mark = cloud->add<engine::Sprite>(fmt::format(ZoneMarkPicture, zone));
    mark.setName(ZoneMarkName);
    mark.setPosition({cloud->size().width / 2, cloud->size().height / 2});
    mark.setTint(ZoneMarkTint);
    // Starts at the dim end, so the first fade of the loop rises without a jump.
    mark.setOpacity(ZoneMarkDim);
    mark.run(act::forever(act::sequence(act::fadeTo(ZoneMarkPulse, ZoneMarkBright, ease::sineInOut),
                                        act::fadeTo(ZoneMarkPulse, ZoneMarkDim, ease::sineInOut))));
}

// Goes through all zones, not just the one meant, so that a glow or pointer left by an earlier
// call goes out. An id that matches no zone therefore just clears them.
void MapLayers::pointAtFog(int fog) {
    const int country = session().g_CountryID;
    for (int zone = 1; zone <= MapZoneCount; ++zone) {
        markZone(zone, fogOfZone(zone, country) == fog);
        auto* button = _map.layers.fogLayer->find(fmt::format("_fogButton{}", zone));
        if (!button) continue;
        if (auto* old = button->childByName(FogPointerName)) old->remove();
        if (fogOfZone(zone, country) != fog) continue;
        // The map's own mark of a target, over the mist, and who holds the fog.
        auto& pointer = button->add<engine::Node>();
        pointer.setName(FogPointerName);
        pointer.setPosition({FogButtonSize / 2, FogButtonSize / 2});
        CreateAnimation(pointer, FogPointer, "animation0", {.loop = true});
        auto& plate = pointer.add<engine::Sprite>(Plate);
        plate.setPosition({0, -FogButtonSize / 2});
        const auto& header = tables()._fogDataManager.at(fog).front();
        auto& label = plate.add<engine::Text>(_T("迷雾军") + formatText(" lv.%d", header.lv), 14);
        label.setName("_fogArmy");
        label.setOutline(engine::Color{0, 0, 0, 250}, 1);
        label.setPosition({plate.size().width / 2, plate.size().height / 2});
    }
}

// Waits for the next map fog event and then shows the zone opening: its cities open, the reward
// shows, the layout plays its animation, and after the delay the fog is rebuilt.
void MapLayers::updateFog(int zone, int fog) {
    // The handler has to remove itself, but its handle exists only once AddEvent has returned. The
    // shared pointer is copied into the handler first and filled afterwards, so both see the same
    // handle.
    auto waiting = std::make_shared<EventHandle>();
    *waiting = AddEvent(GameEvent_MapFog, _map.open, [this, zone, fog, waiting] {
        // Removed at once, so that a later fog event doesn't open this zone and show its reward a
        // second time.
        RemoveEvent(*waiting);
        const auto& rows = tables()._fogDataManager.at(fog);
        // Opened here without waiting for the rebuild; createFog later empties this set and fills
        // it again from the map data.
        for (size_t row = 1; row < rows.size(); ++row)
            _map.fog.openCitys.insert(rows[row].cityid);
        showGetProps(tables().rewardItems(rows.front().rewardid));
        if (auto* layout = _map.layers.fogLayer->childByName(fmt::format("_fog{}", zone)))
            layout->as<Animation>().palyAndRemove("animation0");
        // createFog removes all fog layouts, so running it at once would cut the animation short.
        // The rebuild is also what gives the newly opened fogs their buttons.
        _map.layers.fogLayer->after(FogRebuildDelay, [this] { createFog(); });
    });
}

} // namespace velmora
