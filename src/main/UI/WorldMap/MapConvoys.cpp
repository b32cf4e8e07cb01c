#include "main/UI/WorldMap/MapConvoys.h"

#include "engine/scene/Action.h"
#include "engine/widgets/Text.h"
#include "main/GameEvent/FormationEvents.h"
#include "main/Logic/LevelState.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Convoy/ConvoyRules.h"
#include "main/UI/Convoy/Robbery.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/List.h"
#include "main/UI/Framework/Popup.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/UI/Toolkit/Escort.h"
#include "main/UI/War/CheckEvent.h"
#include "main/worldmap/WorldMap.h"
#include "protocol/messages/War.h"

#include <cmath>
#include <set>

namespace velmora {

using namespace engine;

namespace {

constexpr auto IndicatorTip = "csb/texiao/ui/T_zb_tishi_1.csb";
constexpr auto IndicatorCity = "csb/texiao/ui/T_zb_tishi_2.csb";
constexpr std::array<std::string_view, 3> CartEffects{
    "csb/texiao/ui/T_zb_Cbiaoche.csb", "csb/texiao/ui/T_zb_Bbiaoche.csb", "csb/texiao/ui/T_zb_Abiaoche.csb"};
constexpr auto RobbedMark = "meishu/ui/guozhanditu/UI_pb_beijie.png";
constexpr int IndicatorFromOpening = 60;
/// The names and flags of the cities so near a city that its marker of carts may reach over them.
constexpr double LabelsNear = 300;
/// How many of a rolling cart's next steps a marker keeps clear of as of the cart itself.
constexpr size_t NextSteps = 3;
/// How far apart the places weighed along the road of a cart that has yet to plan its leg lie.
constexpr float RoadStep = 10;
/// The sizes a marker of carts tries, largest first, where it finds no clear place at its own.
constexpr std::array<float, 3> MarkerScales{1.f, 0.75f, 0.55f};
/// The city label shows for a while, and then leaves the events beside it free.
constexpr float LabelSeconds = 4;
/// How often the markers of carts look round them.
constexpr float WatchSeconds = 0.25f;
/// How long a marker's own place stands clear before a marker moved aside goes back there: a cart rolling by, or a
/// bubble that comes and goes, moves it once, and not back and forth.
constexpr float ReturnAfter = 1;
/// How far off its own place a marker that stands clear may stay: what is weighed round it shifts that place by a
/// unit or two as bubbles and markers near come and go, which a marker does not follow.
constexpr float ReturnMargin = 5;
/// How far what a marker keeps clear of may come over it before it moves: a cart that sets out beside it, or a bubble,
/// by less than that leaves it where it stands, where moving off by a unit or two would be a jitter.
constexpr float Sliver = 1;
/// How long a marker glides back to its place.
constexpr float GlideSeconds = 0.4f;

void showForAWhile(View& screen, Node& label) {
    label.setVisible(true);
    screen.layout().after(LabelSeconds, [handle = Handle<>(label)] {
        if (handle) handle->setVisible(false);
    });
}

/// Frames with "meishu" in their name are files; the others are in the sheets.
std::string picture(std::string_view name) {
    return name.find("meishu") != std::string_view::npos || name.starts_with('#') ? std::string(name)
                                                                                  : "#" + std::string(name);
}

/// Where a cart's plate draws in the window, while it shows.
Rect plateOf(const MapMarcher& cart) {
    const Node* plate = cart.infoNode.get();
    return plate && cart.plateHolder && cart.plateHolder->visible() ? drawnBounds(*plate) : Rect{};
}

} // namespace

/// The carts of a city, from which the active team robs one.
class RobList : public Popup {
public:
    RobList(std::vector<WagonEntry> carts, std::function<void(const WagonEntry&)> robbed)
        : Popup("UIBiaoCheJieBiao.csb"),
          _rows{bind<TableView>("_jiebiaoView"), "JiebiaoItem.csb", [robbed](View& row, const WagonEntry& cart) {
                    const int left = CartRobberies - cart.times;
                    row.setText("_level", std::to_string(cart.level));
                    row.setText("_times", fmt::format("{}/{}", left, CartRobberies));
                    row.setText("_biaocheType", cartName(cart.type));
                    row.setText("_name", cart.name);
                    auto& button = row.bind<Button>("_jiebiaoButton");
                    // The lord's own cart and the one he guards are marked as such, in place of the button.
                    const std::string mark = keeperMark(cart);
                    button.setVisible(mark.empty());
                    row.setShown("_mine", !mark.empty());
                    row.setText("_mine", mark);
                    button.setEnabled(cart.can_rob);
                    button.setTint(cart.can_rob ? Color{255, 255, 255} : Color{127, 127, 127});
                    row.onTap(button, [robbed, cart, left] {
                        if (left > 0) robbed(cart);
                    });
                }} {
        onTap("_closeButton", [this] { close(); });
        show(std::move(carts));
    }

    void show(std::vector<WagonEntry> carts) {
        setShown("_emptyText", carts.empty());
        _rows.show(std::move(carts));
    }

private:
    List<WagonEntry> _rows;
};

std::vector<MapEvent> eventSameCity(int32_t city) {
    std::vector<MapEvent> events;
    for (const auto& [guid, event] : GetMapData()._eventList)
        if (event.cityId == city) events.push_back(event);
    return events;
}

MapConvoys::MapConvoys(MapContext& map, View& screen, Button& runWagon, Callbacks callbacks)
    : _wagonPlayer(GetMapData().gWagonPlayer), _wagonCity(GetMapData().gWagonCity), _map(map), _screen(screen),
      _runWagon(runWagon), _callbacks(std::move(callbacks)) {
    AddEvent(GameEvent_UIMap_Move_City, _arrivals, [this](const MapArrival& arrival) { teamArrived(arrival); });
    _watch = _map.layers.wagonEventLayer->every(WatchSeconds, [this] { watchMarkers(); });
    AddEvent(GameEvent_UIMap_City_Event, _arrivals, [this] { eventsChanged(); });
}

void MapConvoys::eventsChanged() {
    // A city with carts that gained its first event or lost its last has the wrong marker: all are drawn again.
    const auto menus = _hideCityEvents.value_or(std::vector<int32_t>{});
    for (const auto& child : _map.layers.wagonEventLayer->children())
        if (eventSameCity(child->tag()).empty() == (std::ranges::find(menus, child->tag()) != menus.end()))
            return updateWagonEvent();
}

MapConvoys::~MapConvoys() {
    _watch.stop();
    _wagonAni.remove();
    _map.layers.wagonEventLayer->removeChildren();
}

void MapConvoys::createWagon() {
    const auto& cart = GetMapData()._wagonInfo;
    if (cart && !_wagonAni && cart->restTime >= IndicatorFromOpening) buildIndicator(cart->city);
    takePositions();
}

void MapConvoys::takePositions() {
    // The screen works on the session's own maps, which the convoy list push replaces.
    updateWagonEvent();
}

void MapConvoys::buildIndicator(int32_t city) {
    const auto& cart = GetMapData()._wagonInfo;
    Animation* tip = CreateAnimation(_runWagon, IndicatorTip, "animation0", {.position = {20, 50}, .loop = true});
    if (!tip) return;
    _wagonAni = *tip;
    tip->setName(std::string(ConvoyRouteName));
    if (auto* panel = dynamic_cast<Widget*>(tip->find("_panel"))) panel->setTouchable(false);
    Node& holder = tip->get<Node>("FileNode_1");
    Animation* wagon = CreateAnimation(holder, CartEffects.at(std::min<size_t>(cart ? cart->type : 0, 2)), "animation0",
                                       {.loop = true});
    holder.setPosition({0, -6});
    // The cart stands over the button's title, clear of it in either edition's letters, whose heights differ.
    if (const Rect title = drawnBounds(_runWagon.title()), drawn = wagon ? paintedBounds(*wagon) : Rect{};
        !title.empty() && !drawn.empty() && drawn.left() < title.right() && drawn.right() > title.left() &&
        drawn.bottom() < title.top() + ClearGap) {
        const Transform toWindow = holder.parent()->toWorldTransform();
        const float perUnit = toWindow.apply(Vec2{0, 1}).y - toWindow.apply(Vec2{}).y;
        if (perUnit > 0) holder.setPosition({0, -6 + (title.top() + ClearGap - drawn.bottom()) / perUnit});
    }
    // The button stands at the right edge, so its label opens to the left.
    Animation& label = Animation::playAt(holder, IndicatorCity, "animation0", {.position = {-96, 55}});
    _wagonAniCity = label;
    const auto view = _map.cities.find(city);
    label.get<Text>("Text_1").setString(view != _map.cities.end() ? view->second.name : std::string());
    showForAWhile(_screen, label);
}

void MapConvoys::updateWagonEvent() {
    if (_hideCityEvents)
        for (const int32_t city : *_hideCityEvents)
            for (const auto& marker : _map.layers.eventLayer->children())
                if (marker->tag() == city) marker->setVisible(true);
    _hideCityEvents.reset();
    // A city's marker drawn again stands where the one before it stood, while that stands clear; so does one whose
    // city lost its last cart and gained another in the same frame, as one sets out and another comes, and it keeps
    // the place it stood aside from.
    const double now = scheduler().time();
    std::erase_if(_dropped, [now](const auto& dropped) { return dropped.second.at != now; });
    std::map<int32_t, Place> stood;
    for (const auto& [city, dropped] : _dropped)
        stood[city] = dropped.stood;
    for (const auto& child : _map.layers.wagonEventLayer->children())
        if (auto* marker = dynamic_cast<Sprite*>(child.get())) {
            land(*marker);
            stood[marker->tag()] = {marker->position(), marker->scale().x};
        }
    const auto holdsCarts = [this](int32_t city) {
        const auto carts = _wagonCity.find(city);
        return carts != _wagonCity.end() && !carts->second.empty();
    };
    for (const auto& [city, place] : stood) {
        if (holdsCarts(city)) {
            if (const auto dropped = _dropped.find(city); dropped != _dropped.end()) {
                if (dropped->second.home) _homes.try_emplace(city, *dropped->second.home);
                _dropped.erase(dropped);
            }
            continue;
        }
        const auto home = _homes.find(city);
        _dropped.insert_or_assign(
            city, Dropped{place, home != _homes.end() ? std::optional<Home>(home->second) : std::nullopt, now});
    }
    _map.layers.wagonEventLayer->removeChildren();
    _markers.reset();
    _gaveWay.clear();
    const auto standAgain = [this, &stood](Sprite& marker, const CityView& city) {
        if (const auto was = stood.find(city.id); was != stood.end()) {
            marker.setPosition(was->second.at);
            marker.setScale(was->second.scale);
            if (standsClear(marker, city)) return;
            // It goes back once what came there has gone. Placed afresh from its city's spot where that finds a clear
            // place, else moved off from where it stood as a marker that stands is, rather than left at the spot at
            // its full size over what came there.
            const Home home{was->second, toLayer(*_map.layers.wagonEventLayer, drawnBounds(marker))};
            marker.setPosition({float(city.base->ex), float(city.base->ey)});
            if (keepClear(marker, city, withResting(obstaclesOf(marker, city))) ||
                keepClear(marker, city, obstaclesOf(marker, city))) {
                _homes.try_emplace(city.id, home);
                return;
            }
            marker.setPosition(home.place.at);
            marker.setScale(home.place.scale);
            return moveOff(marker, city, obstaclesOf(marker, city));
        }
        // A marker new to its city, as the first cart comes to rest there, stands clear of the carts at rest too.
        if (!keepClear(marker, city, withResting(obstaclesOf(marker, city)))) keepClear(marker, city);
    };
    std::erase_if(_homes, [&holdsCarts](const auto& home) { return !holdsCarts(home.first); });

    for (const auto& [place, carts] : _wagonCity) {
        if (carts.empty()) continue;
        const int32_t city = place;
        const auto view = _map.cities.find(city);
        if (view == _map.cities.end() || !view->second.base) continue;
        const auto events = eventSameCity(city);
        auto& marker = _map.layers.wagonEventLayer->add<Sprite>(
            picture(events.empty() ? "UI_gzdt_lingqukuang.png" : "UI_gzdt_dsj_tanhao_1.png"));
        marker.setPosition({float(view->second.base->ex), float(view->second.base->ey)});
        marker.setTag(city);
        auto& button = marker.add<Button>();
        button.setTag(city);
        button.setName("_wagonMarker");
        if (events.empty()) {
            button.setImages(picture("30024.png"), picture("30024.png"));
            button.setPosition({46, 46});
            button.setScale(0.7f);
            button.setZOrder(-1);
            _screen.onTap(button, [this, city] { showCityWagon(city); });
            standAgain(marker, view->second);
            continue;
        }
        button.setImages(picture("meishu/ui/guozhanditu/null.png"), picture("meishu/ui/guozhanditu/null.png"));
        button.setSize({50, 50});
        button.setPosition({27.5f, 37.5f});
        standAgain(marker, view->second);
        for (const auto& other : _map.layers.eventLayer->children())
            if (other->tag() == city) other->setVisible(false);
        if (!_hideCityEvents) _hideCityEvents.emplace();
        _hideCityEvents->push_back(city);
        _screen.onTap(button, [this, city, &marker] {
            if (_map.fog.openCitys.contains(city))
                openMenu(city, marker);
            else
                _callbacks.refuseFog(_map.cities.at(city));
        });
    }
    fitTapAreas();
    if (_callbacks.markersPlaced) _callbacks.markersPlaced();
}

void MapConvoys::placeMarkers() {
    // In the layer's order, as they were placed: each weighs those before it where they stand now.
    for (const auto& child : _map.layers.wagonEventLayer->children()) {
        auto* marker = dynamic_cast<Sprite*>(child.get());
        if (!marker || !marker->visible() || marker->childByName("_menu")) continue;
        const auto city = _map.cities.find(marker->tag());
        if (city == _map.cities.end() || !city->second.base) continue;
        land(*marker);
        // A marker moves only when it must: one that stands clear where it is, but for a sliver, stays there.
        if (standsClear(*marker, city->second, Sliver)) continue;
        moveOff(*marker, city->second, obstaclesOf(*marker, city->second));
    }
    fitTapAreas();
    if (_callbacks.markersPlaced) _callbacks.markersPlaced();
}

MapConvoys::RoadCarts MapConvoys::cartsOnTheRoad(Vec2 spot) const {
    RoadCarts found;
    if (!_callbacks.marcher) return found;
    const Node& layer = *_map.layers.wagonEventLayer;
    const Transform toWindow = _map.layers.moveLayer->toWorldTransform();
    for (const auto& [id, bound] : _wagonPlayer) {
        const MapMarcher* cart = _callbacks.marcher(id);
        if (!cart || !cart->node || !cart->node->visible()) continue;
        const Vec2 at = cart->node->position();
        // One far off comes near where its leg ends near: a marker stood aside from the others' way keeps clear of
        // its way too.
        const auto near = [&spot](Vec2 place) {
            return std::hypot(place.x - spot.x, place.y - spot.y) <= LabelsNear + WideReach;
        };
        const MoveLeg* leg =
            cart->path_index > 0 && cart->path_index <= cart->path.size() ? &cart->path[cart->path_index - 1] : nullptr;
        const bool comesNear = cart->marching && ((cart->planned < cart->plan.size() && near(cart->plan.back())) ||
                                                  (leg && leg->to && near({float(leg->to->x), float(leg->to->y)})));
        if (std::hypot(at.x - spot.x, at.y - spot.y) > LabelsNear + MarkerReach && !comesNear) continue;
        if (!cart->marching) {
            // One at rest stands where it is, or glides to where it rests: a marker that came back over it would hide
            // it, and move it on. While it glides it rolls as one on the road does, its owner's plate over it: a
            // marker in its way, or one that comes back there from giving way, moves off it or gives way again till
            // it has passed. Left over it, the cart would go round it, and back under it first, to stand clear.
            if (_callbacks.restingCart)
                for (const Rect& part : _callbacks.restingCart(id)) {
                    found.resting.push_back(toLayer(layer, part));
                    if (cart->restGoal) found.now.push_back(found.resting.back());
                }
            // Its owner's plate over it is weighed as where a cart stands now while it glides to its place, and along
            // that glide: it would come over a marker that stood there, and hide whose cart rests there.
            if (const Rect plate = plateOf(*cart); !plate.empty() && cart->restGoal) {
                std::vector<Vec2> places{at};
                places.insert(places.end(), cart->glideWay.begin(), cart->glideWay.end());
                places.push_back(*cart->restGoal);
                const Vec2 from = toWindow.apply(at);
                for (const Vec2 place : places)
                    found.now.push_back(toLayer(layer, {plate.origin + (toWindow.apply(place) - from), plate.size}));
            }
            continue;
        }
        const Rect here = toLayer(layer, toWindow.apply(cartBody(at)));
        found.now.push_back(here);
        const Rect drawn = toLayer(layer, paintedBounds(*cart->node));
        if (!drawn.empty()) found.now.push_back(drawn);
        // Farther on it draws as large as here, its picture over its body.
        const auto body = [&](Vec2 place) {
            const Rect there = toLayer(layer, toWindow.apply(cartBody(place)));
            found.ahead.push_back(
                drawn.empty() ? there : joined(there, {drawn.origin + (there.origin - here.origin), drawn.size}));
        };
        if (cart->planned < cart->plan.size()) {
            // Where it comes within the next steps counts as where it is: a marker looks round it only every little
            // while, by when a cart that rolls fast would have come over it.
            for (size_t step = cart->planned; step < std::min(cart->plan.size(), cart->planned + NextSteps); ++step)
                found.now.push_back(toLayer(layer, toWindow.apply(cartBody(cart->plan[step]))));
            for (size_t step = cart->planned; step < cart->plan.size(); ++step)
                body(cart->plan[step]);
            continue;
        }
        // One that has yet to plan its leg goes by its road, bends and all.
        for (size_t leg = cart->path_index == 0 ? 0 : cart->path_index - 1; leg < cart->path.size(); ++leg) {
            const MoveLeg& way = cart->path[leg];
            if (!way.from || !way.to) continue;
            std::vector<Vec2> bends{{float(way.from->x), float(way.from->y)}};
            for (const MapPoint& bend : way.path)
                bends.push_back({float(bend.x), float(bend.y)});
            bends.push_back({float(way.to->x), float(way.to->y)});
            for (size_t k = 1; k < bends.size(); ++k) {
                const Vec2 from = bends[k - 1], along = bends[k] - from;
                const int steps = std::max(1, int(std::ceil(along.length() / RoadStep)));
                for (int step = 0; step <= steps; ++step)
                    body(from + along * (float(step) / float(steps)));
            }
        }
    }
    return found;
}

MapConvoys::Obstacles MapConvoys::obstaclesOf(const Sprite& marker, const CityView& city) const {
    const Node& layer = *_map.layers.wagonEventLayer;
    const Vec2 spot{float(city.base->x), float(city.base->y)};
    Obstacles found{.all = {cartBody(spot)}};
    std::vector<Rect>& obstacles = found.all;
    auto [now, ahead, resting] = cartsOnTheRoad(spot);
    std::ranges::copy(now, std::back_inserter(obstacles));
    found.road = obstacles.size();
    std::ranges::copy(namesAndFlagsNear(_map, spot, LabelsNear, layer), std::back_inserter(obstacles));
    found.present = obstacles.size();
    found.resting = std::move(resting);
    std::ranges::copy(ahead, std::back_inserter(obstacles));
    found.carts = obstacles.size();
    for (const auto& bubble : _map.layers.eventLayer->children())
        if (bubble->tag() != city.id)
            if (const Rect drawn = paintedBounds(*bubble); !drawn.empty()) obstacles.push_back(toLayer(layer, drawn));
    found.bubbles = obstacles.size();
    // The markers before it in the layer are those placed before it; one on its way home, where it goes.
    for (const auto& other : layer.children()) {
        if (other.get() == &marker) break;
        const Rect drawn = paintedBounds(*other);
        if (drawn.empty()) continue;
        Rect there = toLayer(layer, drawn);
        if (const auto glide = _glides.find(other->tag()); glide != _glides.end() && other->scale().x > 0) {
            const Place& home = glide->second.home;
            const float grown = home.scale / other->scale().x;
            there = {home.at + (there.origin - other->position()) * grown,
                     {there.size.width * grown, there.size.height * grown}};
        }
        obstacles.push_back(there);
    }
    if (_callbacks.standingLords)
        for (const Rect& figure : _callbacks.standingLords())
            if (const Rect there = toLayer(layer, figure);
                std::hypot(there.center().x - spot.x, there.center().y - spot.y) <= LabelsNear + MarkerReach)
                obstacles.push_back(there);
    return found;
}

namespace {

/// A city's spot and those of the cities near it, against which a marker's middle is weighed.
struct CitiesNear {
    Vec2 spot;
    std::vector<Vec2> near;
};

CitiesNear citiesNear(const std::map<int32_t, CityView>& cities, const CityView& city) {
    CitiesNear found{.spot = {float(city.base->x), float(city.base->y)}};
    for (const auto& [id, near] : cities)
        if (id != city.id && near.base &&
            std::hypot(near.base->x - found.spot.x, near.base->y - found.spot.y) <= LabelsNear)
            found.near.push_back({float(near.base->x), float(near.base->y)});
    return found;
}

/// Whether the middle of a marker lies nearer its own city than any other near it.
bool nearerOwnCity(const CitiesNear& cities, Vec2 middle) {
    const float own = (middle - cities.spot).length();
    return std::ranges::none_of(cities.near, [&](Vec2 near) { return (middle - near).length() <= own; });
}

} // namespace

bool MapConvoys::standsClear(const Sprite& marker, const CityView& city, float sliver, bool resting) const {
    const Rect area = toLayer(*_map.layers.wagonEventLayer, drawnBounds(marker));
    if (area.empty() || !nearerOwnCity(citiesNear(_map.cities, city), area.center())) return false;
    const Obstacles obstacles = resting ? withResting(obstaclesOf(marker, city)) : obstaclesOf(marker, city);
    return std::ranges::none_of(obstacles.all,
                                [&](const Rect& other) { return overlaps(area, other.grown(-sliver, -sliver)); });
}

/// A city's marker of carts stands clear of the carts that stand there or roll by, of the names and flags of the
/// cities near, its own city's among them, and of the other cities' bubbles and markers; as near its own city as it
/// stood and nearer it than any other, so that it reads as its city's and never rests on the land of another, the
/// fog's among them. Where no such place is clear of them all, it keeps clear of all but the bubbles, and at no size
/// such place, of the names, flags and carts alone. Where it is too large for any such place, it draws smaller, down
/// to about half its size, rather than lie over a name or another marker; where the carts' way leaves it no room at
/// all, as beside a cart setting out on a crowded road, it keeps clear of all but the rest of that way, and moves
/// again as the carts roll on; else it stays.
void MapConvoys::keepClear(Sprite& marker, const CityView& city) {
    keepClear(marker, city, obstaclesOf(marker, city));
}

bool MapConvoys::keepClear(Sprite& marker, const CityView& city, const Obstacles& found, bool wholly, float reach) {
    const Node& layer = *_map.layers.wagonEventLayer;
    // However far it moved before, it goes no farther off its city's spot than its reach.
    const Vec2 off = marker.position() - Vec2{float(city.base->ex), float(city.base->ey)};
    const std::vector<Rect>& obstacles = found.all;
    std::vector<Rect> offTheWay(obstacles.begin(), obstacles.begin() + ptrdiff_t(found.present));
    offTheWay.insert(offTheWay.end(), obstacles.begin() + ptrdiff_t(found.carts), obstacles.end());
    constexpr float Far = 10000;
    const CitiesNear near = citiesNear(_map.cities, city);
    const auto tryScales = [&](std::initializer_list<std::span<const Rect>> tiers) {
        for (const float scale : MarkerScales) {
            marker.setScale(scale);
            const Rect area = toLayer(layer, drawnBounds(marker));
            if (area.empty()) return false;
            const auto ownCitys = [&](Vec2 shift) {
                return std::abs(off.x + shift.x) <= reach && std::abs(off.y + shift.y) <= reach &&
                       nearerOwnCity(near, area.center() + shift);
            };
            for (const std::span<const Rect> kept : tiers)
                if (const auto shift =
                        shiftClear(std::span(&area, 1), kept, area.grown(Far, Far), {reach, reach}, ownCitys, true)) {
                    marker.setPosition(marker.position() + *shift);
                    return true;
                }
        }
        return false;
    };
    // Another city's marker is kept clear of before its bubbles: two markers over each other read as one, and each
    // hides what the other's taps open.
    std::vector<Rect> noBubbles(obstacles.begin(), obstacles.begin() + ptrdiff_t(found.carts));
    noBubbles.insert(noBubbles.end(), obstacles.begin() + ptrdiff_t(found.bubbles), obstacles.end());
    const std::span<const Rect> all(obstacles);
    if (tryScales({all, noBubbles}) || (!wholly && (tryScales({all.first(found.carts)}) || tryScales({offTheWay}))))
        return true;
    marker.setScale(1);
    return false;
}

/// From where it stands, as a cart that sets out creeps over it a unit or two at a time: placed afresh from its city's
/// spot, the nearest clear place would be the one it left moved by as much as the cart crept, and it would follow the
/// cart by such steps. It keeps a full gap from what came over it, so that it moves once and not again a step later,
/// where that leaves it clear of everything it keeps clear of: a gap kept at the cost of the carts' way or another
/// marker would be a worse place than one a unit nearer. Else it goes as far as its wider reach to a place clear of
/// all of that. Else it keeps clear from where it stands as ever, and from
/// the spot only where no place within its reach is clear enough. Where none is clear from there either, it stays
/// where it stood, as large, until what came over it has rolled on: left at the spot at its full size, it would lie
/// over the very cart that came over it, and move off it again a moment later. Where what came over it is a cart on
/// the road, as one whose road runs through all its reach beside names and lords, it gives way while the cart passes,
/// as the names do: the cart would else roll over it.
void MapConvoys::moveOff(Sprite& marker, const CityView& city, const Obstacles& found) {
    const Place was{marker.position(), marker.scale().x};
    const Rect area = toLayer(*_map.layers.wagonEventLayer, drawnBounds(marker));
    // The place it leaves is the one it goes back to, and a cart that comes to rest meanwhile keeps clear of it; one
    // moved again before it went back keeps the first.
    const auto moved = [&] {
        if ((marker.position() - was.at).length() < 0.01f && marker.scale().x == was.scale) return;
        _homes.try_emplace(city.id, Home{was, area});
    };
    Obstacles apart = found;
    for (Rect& other : apart.all)
        if (overlaps(area, other)) other = other.grown(ClearGap, ClearGap);
    if (keepClear(marker, city, apart, true)) return moved();
    marker.setPosition(was.at);
    marker.setScale(was.scale);
    // Where no place within its reach is clear of the carts' whole way, the nearest one clear of where they are now
    // lies on their way, and a cart that rolls on would come over it again and again: it goes farther, clear of all
    // their way by a full gap, and back once they have passed.
    Obstacles wide = found;
    for (size_t k = 0; k < wide.all.size(); ++k)
        if (k < found.road || (k >= found.present && k < found.carts))
            wide.all[k] = wide.all[k].grown(ClearGap, ClearGap);
    if (keepClear(marker, city, wide, true, WideReach)) return moved();
    marker.setPosition(was.at);
    marker.setScale(was.scale);
    if (keepClear(marker, city, found)) return moved();
    marker.setPosition({float(city.base->ex), float(city.base->ey)});
    if (keepClear(marker, city, found)) return moved();
    marker.setPosition(was.at);
    marker.setScale(was.scale);
    const std::span<const Rect> rolling = std::span(found.all).subspan(1, found.road - 1);
    if (std::ranges::any_of(rolling,
                            [&area](const Rect& cart) { return overlaps(area, cart.grown(-Sliver, -Sliver)); })) {
        marker.setVisible(false);
        _gaveWay.insert(city.id);
    }
}

std::vector<Rect> MapConvoys::homesAway() const {
    const Transform toWindow = _map.layers.wagonEventLayer->toWorldTransform();
    std::vector<Rect> away;
    for (const auto& [city, home] : _homes)
        away.push_back(toWindow.apply(home.drawn));
    return away;
}

MapConvoys::Place MapConvoys::placeFor(Sprite& marker, const CityView& city, const Obstacles& found) {
    const Place was{marker.position(), marker.scale().x};
    marker.setPosition({float(city.base->ex), float(city.base->ey)});
    keepClear(marker, city, found);
    const Place placed{marker.position(), marker.scale().x};
    marker.setPosition(was.at);
    marker.setScale(was.scale);
    return placed;
}

bool MapConvoys::clearAt(Sprite& marker, const CityView& city, const Place& place, const Obstacles& found) {
    const Place was{marker.position(), marker.scale().x};
    marker.setPosition(place.at);
    marker.setScale(place.scale);
    const Rect area = toLayer(*_map.layers.wagonEventLayer, drawnBounds(marker));
    marker.setPosition(was.at);
    marker.setScale(was.scale);
    return !area.empty() && nearerOwnCity(citiesNear(_map.cities, city), area.center()) &&
           std::ranges::none_of(found.all, [&area](const Rect& other) { return overlaps(area, other); });
}

MapConvoys::Obstacles MapConvoys::withResting(const Obstacles& found) {
    Obstacles kept = found;
    const auto at = ptrdiff_t(found.present), added = ptrdiff_t(found.resting.size());
    kept.all.insert(kept.all.begin() + at, found.resting.begin(), found.resting.end());
    kept.present += size_t(added);
    kept.carts += size_t(added);
    kept.bubbles += size_t(added);
    kept.resting.clear();
    return kept;
}

MapConvoys::Obstacles MapConvoys::lasting(const Obstacles& found) {
    const auto& all = found.all;
    Obstacles kept;
    if (all.empty()) return kept;
    kept.all.push_back(all.front());
    kept.all.insert(kept.all.end(), all.begin() + ptrdiff_t(found.road), all.begin() + ptrdiff_t(found.present));
    kept.all.insert(kept.all.end(), found.resting.begin(), found.resting.end());
    kept.road = 1;
    kept.present = kept.carts = kept.all.size();
    kept.bubbles = kept.carts + (found.bubbles - found.carts);
    kept.all.insert(kept.all.end(), all.begin() + ptrdiff_t(found.carts), all.end());
    return kept;
}

void MapConvoys::watchMarkers() {
    const Node& layer = *_map.layers.wagonEventLayer;
    const auto same = [](const Place& one, const Place& other) {
        return (one.at - other.at).length() < 0.5f && std::abs(one.scale - other.scale) < 0.01f;
    };
    bool moved = false;
    std::set<int32_t> waiting;
    for (const auto& child : layer.children()) {
        auto* marker = dynamic_cast<Sprite*>(child.get());
        if (!marker || marker->childByName("_menu") || _glides.contains(marker->tag())) continue;
        const auto city = _map.cities.find(marker->tag());
        if (city == _map.cities.end() || !city->second.base) continue;
        // One that gave way to a cart on the road shows again, where it stood or off what lies there now, a cart
        // that came to rest meanwhile among it; or gives way again while the cart still comes over it.
        if (!marker->visible()) {
            if (!_gaveWay.erase(marker->tag())) continue;
            marker->setVisible(true);
            moved = true;
            if (!standsClear(*marker, city->second, Sliver, true))
                moveOff(*marker, city->second, withResting(obstaclesOf(*marker, city->second)));
            continue;
        }
        const Rect area = toLayer(layer, drawnBounds(*marker));
        if (area.empty()) continue;
        const Obstacles found = obstaclesOf(*marker, city->second);
        const Place now{marker->position(), marker->scale().x};
        // What came over it where it stands, by more than a sliver: the rest of a cart's way is weighed as the cart
        // sets out.
        const std::span<const Rect> all(found.all);
        const auto covers = [&area](std::span<const Rect> others) {
            return std::ranges::any_of(
                others, [&area](const Rect& other) { return overlaps(area, other.grown(-Sliver, -Sliver)); });
        };
        if (covers(all.first(found.present)) || covers(all.subspan(found.carts))) {
            moveOff(*marker, city->second, found);
            moved = moved || !same(now, {marker->position(), marker->scale().x});
            continue;
        }
        // Back to the place it left, while that stands clear; else to where it would be placed afresh, as where a
        // bubble came to stay over that place.
        const auto left = _homes.find(marker->tag());
        if (left != _homes.end() && same(left->second.place, now)) {
            _homes.erase(left);
            continue;
        }
        // Where it comes back to it stays, and so it keeps clear of the carts at rest there too: one that came to rest
        // while it stood aside would have it come over the cart, and the cart move on from under it.
        const Obstacles back = withResting(found);
        const Place home = left != _homes.end() && clearAt(*marker, city->second, left->second.place, back)
                               ? left->second.place
                               : placeFor(*marker, city->second, lasting(found));
        if ((home.at - now.at).length() <= ReturnMargin && home.scale == now.scale) continue;
        if (!clearAt(*marker, city->second, home, back)) continue;
        auto [wait, fresh] = _homeClear.try_emplace(marker->tag(), home, 0.f);
        if (!fresh && same(wait->second.first, home))
            wait->second.second += WatchSeconds;
        else
            wait->second = {home, 0.f};
        if (wait->second.second + WatchSeconds / 2 < ReturnAfter) {
            waiting.insert(marker->tag());
            continue;
        }
        glideHome(*marker, home, found);
    }
    std::erase_if(_homeClear, [&waiting](const auto& wait) { return !waiting.contains(wait.first); });
    if (moved) fitTapAreas();
}

/// The marker glides, unless its way there would take it over a name, a flag or a cart, where it goes at once.
void MapConvoys::glideHome(Sprite& marker, const Place& home, const Obstacles& found) {
    const Node& layer = *_map.layers.wagonEventLayer;
    const Place from{marker.position(), marker.scale().x};
    const std::span<const Rect> present = std::span(found.all).first(found.present);
    constexpr float Step = 5;
    const int steps = std::max(1, int(std::ceil((home.at - from.at).length() / Step)));
    bool open = true;
    for (int step = 1; step < steps && open; ++step) {
        const float part = float(step) / float(steps);
        marker.setPosition(from.at + (home.at - from.at) * part);
        marker.setScale(from.scale + (home.scale - from.scale) * part);
        const Rect area = toLayer(layer, drawnBounds(marker));
        open = std::ranges::none_of(present, [&area](const Rect& other) { return overlaps(area, other); });
    }
    marker.setPosition(from.at);
    marker.setScale(from.scale);
    if (!open) {
        marker.setPosition(home.at);
        marker.setScale(home.scale);
        fitTapAreas();
        return;
    }
    const int32_t city = marker.tag();
    _glides[city] = {
        .home = home,
        .run = marker.run(act::sequence(act::parallel(act::moveTo(GlideSeconds, home.at, ease::sineInOut),
                                                      act::scaleTo(GlideSeconds, home.scale, ease::sineInOut)),
                                        act::call([this, city] {
                                            _glides.erase(city);
                                            fitTapAreas();
                                        })))};
}

void MapConvoys::land(Sprite& marker) {
    const auto glide = _glides.find(marker.tag());
    if (glide == _glides.end()) return;
    glide->second.run.stop();
    marker.setPosition(glide->second.home.at);
    marker.setScale(glide->second.home.scale);
    _glides.erase(glide);
}

/// A marker drawn smaller takes taps as far as its button at its size would, or at three quarters of it, where that
/// reaches over nothing else that takes taps or is read: the carts, the names and flags near, the bubbles, the other
/// markers and the taps that those before it took so.
void MapConvoys::fitTapAreas() {
    const Node& layer = *_map.layers.wagonEventLayer;
    std::vector<Rect> taken;
    for (const auto& child : layer.children()) {
        auto* marker = dynamic_cast<Sprite*>(child.get());
        auto* button = marker ? dynamic_cast<Button*>(marker->childByName("_wagonMarker")) : nullptr;
        if (!button) continue;
        button->setTouchMargin(0);
        const float drawn = marker->scale().x;
        const auto city = _map.cities.find(marker->tag());
        if (!marker->visible() || drawn >= 1 || city == _map.cities.end() || !city->second.base) continue;
        std::vector<Rect> obstacles = obstaclesOf(*marker, city->second).all;
        for (const auto& other : layer.children())
            if (other.get() != marker && other->visible())
                if (const Rect painted = paintedBounds(*other); !painted.empty())
                    obstacles.push_back(toLayer(layer, painted));
        std::ranges::copy(taken, std::back_inserter(obstacles));
        const Size own = button->localBounds().size;
        for (const float scale : MarkerScales) {
            if (scale <= drawn) break;
            button->setTouchMargin(std::min(own.width, own.height) * (scale / drawn - 1) / 2);
            const Rect area = toLayer(layer, button->toWorldTransform().apply(button->touchArea()));
            if (std::ranges::none_of(obstacles, [&area](const Rect& other) { return overlaps(area, other); })) {
                taken.push_back(area);
                break;
            }
            button->setTouchMargin(0);
        }
    }
}

namespace {

/// A city's menu goes, and its marker stands as before the tap.
bool foldMenu(Sprite& marker) {
    Node* menu = marker.childByName("_menu");
    if (!menu) return false;
    menu->remove();
    marker.setImage(picture("UI_gzdt_dsj_tanhao_1.png"));
    marker.setSize({});
    return true;
}

} // namespace

bool MapConvoys::closeMenu() {
    bool folded = false;
    for (const auto& marker : _map.layers.wagonEventLayer->children())
        if (auto* sprite = dynamic_cast<Sprite*>(marker.get())) folded = foldMenu(*sprite) || folded;
    return folded;
}

/// The events of the city and its carts, round the marker.
void MapConvoys::openMenu(int32_t city, Sprite& marker) {
    if (marker.childByName("_menu")) return;
    marker.setImage(picture("null.png"));
    marker.setSize({55, 65});
    auto& menu = marker.add<Node>();
    menu.setName("_menu");
    // On a marker drawn smaller the menu keeps its size and its places round the marker's anchor.
    const Vec2 anchor{marker.anchor().x * 55, marker.anchor().y * 65};
    const float shrunk = marker.scale().x;
    menu.setScale(1 / shrunk);
    menu.setPosition(anchor - anchor * (1 / shrunk));
    const Vec2 centre{27.5f, 37.5f};
    constexpr std::array<Vec2, 4> Places{Vec2{-45, 40}, Vec2{95, 40}, Vec2{-45, 0}, Vec2{95, 0}};
    const auto closeMenu = [handle = Handle<Sprite>(marker)] {
        if (handle) foldMenu(*handle);
    };
    const auto entry = [&](size_t place, const std::string& title, const std::string& icon, Callback tapped) {
        auto& button = menu.add<Button>();
        button.setImages(picture("UI_gzdt_dsj_shijiandi_1.png"), picture("UI_gzdt_dsj_shijiandi_2.png"));
        button.setTitleText(title);
        button.title().setFontSize(16);
        button.setPosition(centre + Places.at(place) - Vec2{27.5f, 37.5f} + Vec2{27.5f, 0});
        auto& frame = button.add<Sprite>(picture("UI_gzdt_dsj_kuang.png"));
        const bool left = place % 2 == 0;
        frame.setPosition({left ? 0.f : button.size().width, button.size().height / 2});
        auto& symbol = frame.add<Sprite>(icon);
        symbol.setSize({35, 35});
        symbol.setPosition({frame.size().width / 2, frame.size().height / 2});
        button.setScale(0.5f);
        button.run(act::scaleTo(0.1f, 1.f));
        _screen.onTap(button, [closeMenu, tapped = std::move(tapped)] {
            closeMenu();
            tapped();
        });
    };
    const auto events = eventSameCity(city);
    // Four places: three events at most, and the carts.
    const size_t shown = std::min<size_t>(events.size(), Places.size() - 1);
    for (size_t index = 0; index < shown; ++index) {
        const MapEvent& event = events[index];
        const EventRow* row = tables()._eventDataManager.find(event.typeId);
        entry(index, row ? row->name : std::string(), row ? picture(row->icon + ".png") : picture("null.png"),
              [this, guid = event.guid] { _callbacks.eventTapped(guid); });
    }
    if (!events.empty())
        if (const auto view = _map.cities.find(city); view != _map.cities.end()) showPeaceFight(view->second);
    entry(shown, _T("跑镖"), picture("UI_pb_biaoqi2.png"), [this, city] { showCityWagon(city); });
    auto& shut = menu.add<Button>();
    shut.setImages(picture("UI_gzdt_dsj_tanhao_2.png"), picture("UI_gzdt_dsj_tanhao_2.png"));
    shut.setPosition({25, 25});
    _screen.onTap(shut, closeMenu);
}

void MapConvoys::showCityWagon(int32_t city) {
    // A cart under fog cannot be listed; the city's own question tells which fog to clear.
    if (!_map.fog.openCitys.contains(city)) {
        if (const auto view = _map.cities.find(city); view != _map.cities.end()) _callbacks.refuseFog(view->second);
        return;
    }
    _screen.request<msg::WagonCityList>(
        {city}, [this](const msg::WagonCityList::Reply&) { initCityWagon(GetMapData().G_MapWagon); });
}

void MapConvoys::cartTapped(int32_t cart) {
    if (const auto place = _wagonPlayer.find(cart); place != _wagonPlayer.end()) showCityWagon(place->second);
}

void MapConvoys::initCityWagon(const std::vector<WagonEntry>& rows) {
    // One list at a time: a team sent after a cart that arrives while the lord has the list open again, or a second
    // tap whose answer comes after the first, lists the carts afresh in the list that stands.
    if (_robList) return _robList->show(rows);
    _robList = _screen.showPopup<RobList>(rows, [this](const WagonEntry& cart) { robTapped(cart); });
}

void MapConvoys::robTapped(const WagonEntry& cart) {
    _callbacks.changeTeam(GetMapData().g_teamId);
    const auto closeList = [list = _robList] {
        if (list) list->close();
    };
    if (GetPlayer()._robWagonTimes >= ConvoyRobberiesPerDay) return CreateTipAction(_T("每天最多可劫镖3次"));
    // A captive team is neither sent after the cart nor refilled to rob it.
    if (refuseCaptive()) return;
    if (GetMapData().gcity != cart.city) {
        closeList();
        return goToCart(cart.id, cart.city);
    }
    if (GetMapData()._CurrentSoldierCount <= 0) {
        closeList();
        return refillThenRob(cart.id);
    }
    const double share = robberyShare(cart.level, GetPlayer()._Level);
    const std::string question =
        formatText(_T("镖车:%s\n护卫:%s\n打劫奖励:%s\n是否确定打劫"), cartName(cart.type),
                   cart.pname.empty() ? _T("无") : cart.pname, getRunReward(cart.type + 1, share, cart.level));
    // The question is a screen, under the pop-ups: the list goes first.
    closeList();
    _screen.confirm(question, [this, convoy = cart.id] { rob(convoy); });
}

void MapConvoys::goToCart(int32_t cart, int32_t city) {
    const auto view = _map.cities.find(city);
    if (view == _map.cities.end()) return;
    if (const CityView* halt = haltBefore(GetMapData().gcity, city))
        return CreateTipAction(formatText(_T("战时行军止于%s，无法前往镖车所在城池"), halt->name));
    // Only a move under way is told; the team that gets there finds the cart, or goes after it.
    if (goAfter(cart, view->second)) CreateTipAction(_T("正在前往镖车所在城池"));
}

bool MapConvoys::goAfter(int32_t cart, CityView& city) {
    _callbacks.setCurCityClick(city);
    if (_callbacks.moveCheck({}) != false) return false;
    _chase = Chase{
        .cart = cart, .city = city.id, .team = GetMapData().g_teamId - 1, .from = GetMapData().gcity, .bound = city.id};
    return true;
}

void MapConvoys::teamArrived(const MapArrival& arrival) {
    if (!_chase || _chase->team != arrival.team) return;
    const Chase chase = *std::exchange(_chase, std::nullopt);
    if (chase.city != arrival.city) {
        if (haltedOnTheWay(chase, arrival.city))
            CreateTipAction(formatText(_T("战时行军止于%s，未能追上镖车"), _map.cities.at(arrival.city).name));
        return; // else sent elsewhere since
    }
    const auto place = _wagonPlayer.find(chase.cart);
    if (place == _wagonPlayer.end()) {
        // A cart leaves the map only at the end of its way.
        const auto end = _map.cities.find(chase.bound);
        if (end == _map.cities.end()) return CreateTipAction(_T("镖车已离开"));
        return CreateTipAction(formatText(_T("镖车已抵达%s，运镖已结束"), end->second.name));
    }
    if (place->second == chase.city) return showCityWagon(chase.city);
    const auto next = _map.cities.find(place->second);
    if (next == _map.cities.end()) return CreateTipAction(_T("镖车已离开"));
    // A cart rests in a city for a while and then rolls on for a leg: a team whose march took longer comes too late,
    // and goes after it to the city it is bound for, where it rests again, while the lord still leads that team and
    // the city is open to him. A team faster than the cart comes up with it there or a city later.
    const bool leads = GetMapData().g_teamId - 1 == chase.team;
    if (leads && _map.fog.openCitys.contains(next->first) && goAfter(chase.cart, next->second))
        return CreateTipAction(formatText(_T("镖车已离开，追往%s"), next->second.name));
    CreateTipAction(formatText(_T("镖车已离开，正前往%s"), next->second.name));
}

bool MapConvoys::haltsMarches(int32_t city) const {
    const auto found = _map.cities.find(city);
    return GetMapData().gMapState == 1 && found != _map.cities.end() &&
           (found->second.side != session().g_CountryID || found->second.state == 1);
}

const CityView* MapConvoys::haltBefore(int32_t from, int32_t to) const {
    const auto route = worldMap().getPath(from, to);
    if (!route) return nullptr;
    for (const MapCity* step : route->cities)
        if (step->id != to && haltsMarches(step->id)) return &_map.cities.at(step->id);
    return nullptr;
}

bool MapConvoys::haltedOnTheWay(const Chase& chase, int32_t city) const {
    if (!haltsMarches(city)) return false;
    const auto route = worldMap().getPath(chase.from, chase.city);
    return route && std::ranges::any_of(route->cities, [city](const MapCity* step) { return step->id == city; });
}

void MapConvoys::refillThenRob(int32_t convoy) {
    if (checkMapMove(_screen.whileOpen().bind([this] { _callbacks.refill(); }))) {
        _callbacks.refill();
        _callbacks.hideUI(false);
    }
    // A refill that succeeds raises the event without a payload; a closed dialog with one.
    _refillWait.reset();
    AddEvent(GameEvent_UIFog, _refillWait, [this, convoy](const std::optional<int>& payload) {
        _refillWait.reset();
        if (!payload) rob(convoy);
    });
}

void MapConvoys::rob(int32_t convoy) {
    startRobbery(convoy, _robbery, [this](int32_t cart, int32_t result) { return robberyRefused(cart, result); });
}

bool MapConvoys::robberyRefused(int32_t cart, int32_t result) {
    // The server counts the team's ranks empty: they are refilled first, as for a tap with them known empty.
    if (result == msg::RobWagon::NoSoldiers) {
        refillThenRob(cart);
        return true;
    }
    // The team has set out from the cart's city, or not come yet: it goes there, as a team elsewhere is sent. A cart
    // that has rolled on meanwhile is told of where it went.
    const auto place = _wagonPlayer.find(cart);
    if (result != msg::RobWagon::NotBeside || place == _wagonPlayer.end() || place->second != GetMapData().gcity)
        return false;
    goToCart(cart, place->second);
    return true;
}

void MapConvoys::wagonMoved(const MapMarch& march) {
    const bool own = march.name == GetPlayer()._UserName;
    const int32_t id = march.guid, from = march.from, to = march.to, robbed = march.vip;
    if (_chase && _chase->cart == id) _chase->bound = to;
    _screen.layout().after(0.1f, [this, id, from, to, robbed, own] {
        // The cart has planned its leg by now, which the markers keep clear of.
        placeMarkers();
        if (GetMapData()._wagonInfo && !_wagonAni) buildIndicator(from);
        if (MapMarcher* marcher = _callbacks.marcher(id); marcher && marcher->infoNode) {
            for (int i = 1; i <= robbed; ++i) {
                const auto name = fmt::format("_robbed{}", i);
                if (marcher->infoNode->childByName(name)) continue;
                auto& mark = marcher->infoNode->add<Sprite>(RobbedMark);
                mark.setName(name);
                mark.setPosition({35.f + 25.f * float(i), 30});
            }
        }
        if (!own || !_wagonAniCity) return;
        auto* label = static_cast<Animation*>(_wagonAniCity.get());
        label->play("animation1");
        const auto name = [this](int32_t city) {
            const auto view = _map.cities.find(city);
            return view == _map.cities.end() ? std::string() : view->second.name;
        };
        // The cart's own way, start to goal, as its start was asked; a leg only of a cart known from its move alone.
        const auto& info = GetMapData()._wagonInfo;
        const bool known = info && info->from != 0 && info->to != 0;
        label->get<Text>("Text_1").setString(name(known ? info->from : from));
        label->get<Text>("Text_2").setString(name(known ? info->to : to));
        showForAWhile(_screen, *label);
        const int marks = GetMapData()._wagonInfo ? GetMapData()._wagonInfo->robtimes.value_or(0) : 0;
        for (int i = 1; i <= marks; ++i) {
            const auto mark = fmt::format("_robbed{}", i);
            if (_wagonAni->childByName(mark)) continue;
            auto& sprite = _wagonAni->add<Sprite>(RobbedMark);
            sprite.setName(mark);
            sprite.setPosition({-15.f + 25.f * float(i), -40});
        }
    });
    updateWagonEvent();
}

void MapConvoys::wagonRemoved(int32_t id) {
    updateWagonEvent();
    const auto& cart = GetMapData()._wagonInfo;
    if (!cart || cart->id != id || !_wagonAni) return;
    _wagonAniCity.remove();
    CreateAnimation(*_wagonAni, _TC("T_zb_tishi_3"), "animation0", {.position = {0, 55}, .loop = true});
    _screen.layout().after(CartArrivedSeconds, [this] { _wagonAni.remove(); });
}

} // namespace velmora
