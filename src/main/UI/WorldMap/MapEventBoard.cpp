#include "main/UI/WorldMap/MapEventBoard.h"

#include "engine/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Sprite.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/NetSystem/MapRequests.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/Tips.h"
#include "main/UI/Framework/Touch.h"
#include "main/UI/Navigation/Navigation.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/War/CheckEvent.h"
#include "main/UI/War/EventFightView.h"
#include "main/UI/War/EventFights.h"
#include "main/UI/WorldMap/MapCamera.h"
#include "main/UI/WorldMap/MapMarchers.h"
#include "main/Utility/Utility.h"
#include "main/worldmap/WorldMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora {
namespace {

// Kinds of events, and rows of the event table that are drawn apart.
constexpr int AnyTime = 1, Treasure = MapEventRow::Treasure, Kind4 = 4, Uprising = MapEventRow::Uprising,
              CountryWar = MapEventRow::CountryWar, DemonStar = MapEventRow::DemonStar;
constexpr int TreasureResult = MapEventRow::TreasureResult, DeadBoss = MapEventRow::DeadBoss,
              CountryWarResult = MapEventRow::CountryWarResult;
constexpr std::array Capitals{CapitalCities[CountryType_Shu], CapitalCities[CountryType_Wu],
                              CapitalCities[CountryType_Wei]};
constexpr engine::Vec2 PopupOffset{480, 220};
/// What the box keeps clear of at the window's top and bottom: the lord's bar and the buttons below.
constexpr float TopBar = 100, BottomBar = 76, EdgeGap = 4;
/// The names and flags of the cities so near a city that its bubble may reach over them, and how far the bubble may
/// move off them and still stand over its own city.
constexpr double NamesNear = 300;
constexpr float BubbleReach = 48;
/// The palaces so near a city that its bubble may reach over them: their corners, where the bubbles stand, no farther
/// apart than the ring's width and its reach and the widest picture's width.
constexpr double PalacesNear = 240;
/// How much farther over its own palace than its corner or the palace's middle a bubble may come, a step that does not
/// take it off the corner where it points; and how far down over the ridge of its roof it may hang.
constexpr float RoofSlack = 16;
/// How far inside what a city's picture draws the stem of its bubble points, at the least.
constexpr float StemInside = 2;
constexpr float ListSlide = 190, ListSlideSeconds = 0.1f;
/// The bubble's ring and its stem, in the ring's picture: the ring's middle, how far out from it the stem's foot stands
/// under the rim, and how long the stem's picture is from its foot to its tip; with how long a stem may grow or shrink
/// to reach the walls, that still reads as the bubble's.
constexpr engine::Vec2 RingMiddle{46, 50};
constexpr float StemFoot = 35, StemPicture = 23, LongestStem = 28, ShortestStem = 6;
constexpr std::string_view StemName = "_eventStem";
/// The ring with its stem as drawn, and the ring alone, whose stem turns on its own.
constexpr std::string_view StemmedRing = "#UI_gzdt_lingqukuang.png", BareRing = "#UI_gzdt_lingqukuang_quan.png";

/// The middle of the bubble's ring, from the bubble's spot.
engine::Vec2 ringFromSpot(const engine::Node& marker) {
    return RingMiddle - engine::Vec2{marker.anchor().x * marker.size().width, marker.anchor().y * marker.size().height};
}

/// Where the stem points at the walls: where it points as drawn, or, off the walls, the nearest place on them.
engine::Vec2 stemTarget(engine::Vec2 tip, const engine::Rect& walls) {
    if (walls.empty()) return tip;
    return {std::clamp(tip.x, walls.left(), walls.right()), std::clamp(tip.y, walls.bottom(), walls.top())};
}

/// Turns the bubble's stem from its ring's middle towards `target`, in the layer's coordinates, and makes it as long as
/// reaches it.
void pointStem(engine::Node& marker, engine::Vec2 target) {
    engine::Node* stem = marker.childByName(std::string(StemName));
    auto* ring = dynamic_cast<engine::Sprite*>(&marker);
    if (!stem || !ring) return;
    // Where it points as drawn, the ring's picture draws its stem itself.
    const bool asDrawn = (target - (marker.position() + MapEventBoard::StemTip)).length() < 0.5f;
    ring->setImage(asDrawn ? StemmedRing : BareRing);
    stem->setVisible(!asDrawn);
    if (asDrawn) return;
    engine::Vec2 way = target - marker.position() - ringFromSpot(marker);
    if (way.length() < 1) way = MapEventBoard::StemTip - ringFromSpot(marker);
    const float length = std::max(way.length() - StemFoot, ShortestStem);
    const engine::Vec2 along = way * (1 / way.length());
    stem->setPosition(RingMiddle + along * StemFoot);
    stem->setRotation(-std::atan2(along.y, along.x) * 180 / std::numbers::pi_v<float>);
    stem->setScale({length / StemPicture, 1});
}

bool unlisted(const MapEvent& event) {
    return event.type == 11 || event.type == 12 || event.type == 14;
}

bool hasNoButton(const MapEvent& event) {
    return event.type == Treasure || event.type == Kind4 || event.type == CountryWar ||
           event.typeId == TreasureResult || event.typeId == DeadBoss;
}

const char* actionOf(const MapEvent& event) {
    return event.type == Uprising || event.type == DemonStar ? "剿灭" : "领取";
}

int64_t endOf(const MapEvent& event) {
    return event.curtime + event.time;
}

std::string iconOf(const MapEvent& event) {
    if (event.type == DemonStar) return "UI_ts_tx_moxing.png";
    if (event.type == Uprising) return "UI_ts_tx_huangjin.png";
    return tables()._eventDataManager.at(event.typeId).icon + ".png";
}

} // namespace

MapEventBoard::MapEventBoard(MapContext& map, View& screen, Callbacks callbacks)
    : _map(map), _screen(screen), _callbacks(std::move(callbacks)),
      _popup(map.mapLayer->addChild(engine::make<View>("EventLayer.csb"), 10000)),
      _eventList(screen.bind<engine::ListView>("_eventList")),
      _treasureButton(screen.bind<engine::Button>("_treasureButton")),
      _mieguoButton(screen.bind<engine::Button>("_mieguoButton")),
      _eventCount(screen.bind<engine::Text>("_eventNumText1")),
      _treasureTimeDown(screen.bind<engine::Text>("_treasureTimeDown"), numberToTime),
      _mieguoTimeDown(screen.bind<engine::Text>("_mieguoTimeDown"), numberToTime),
      _bossTimeDown(screen.bind<engine::Text>("_bossTimeDown"), numberToTime) {
    _listRoom = _eventList.size().height;
    _listHome = _eventList.position();
    _flagScale = _screen.bind("_eventListFlag").scale();
    _popup.setVisible(false);
    auto& background = _popup.bind<engine::Widget>("_bgLayer");
    background.setTag(-1);
    _popup.onTap(background, [this] { touchEventInfo(-1); });
    auto& commit = _popup.bind<engine::Button>("_commitButton1");
    _popup.onTap(commit, [this, &commit] { touchEventInfo(commit.tag()); });
    _screen.onTap("_eventActionButton", [this] { slideList(); });
}

MapEventBoard::~MapEventBoard() {
    _listSlide.stop();
    _eventList.setSize({_eventList.size().width, _listRoom});
    _eventList.setPosition(_listHome);
    _eventList.setVisible(true);
    _screen.bind("_eventListFlag").setScale(_flagScale);
}

const MapEvent* MapEventBoard::eventOf(int32_t guid) const {
    if (guid == FirstMirror || guid == SecondMirror) {
        const size_t index = size_t(guid - FirstMirror);
        return index < _desAtkCountryEvent.size() ? &_desAtkCountryEvent[index] : nullptr;
    }
    const auto& events = GetMapData()._eventList;
    const auto found = events.find(guid);
    if (found == events.end() || !_map.fog.openCitys.contains(found->second.cityId)) return nullptr;
    return &found->second;
}

void MapEventBoard::addRow(const MapEvent& event, std::string text) {
    auto& row = _eventList.addItem(engine::make<View>("MapEventItem.csb"));
    row.setText("_nameText", text);
    row.bind<engine::Text>("_nameText").setColor(event.type == AnyTime ? GetCityColor(2) : engine::Color{255, 255, 0});
    auto& button = row.bind<engine::Button>("_mapEventItemButton");
    button.setTag(event.guid);
    button.setSwallowTouches(false);
    const int32_t guid = event.guid;
    row.onTap(button, [this, guid] { mapEventList(guid); });
}

void MapEventBoard::updateCitiesEvent() {
    _eventList.clearItems();
    _map.layers.eventLayer->removeChildren();
    _treasureButton.setVisible(false);
    _mieguoButton.setVisible(false);
    _badArmyList.clear();
    _bossStarList.clear();
    _desAtkCountryEvent.clear();
    engine::Node* uprisingRow = nullptr;
    engine::Node* starRow = nullptr;
    int rows = 0;
    const auto& events = GetMapData()._eventList;
    std::vector<int32_t> expired;
    for (const auto& entry : events) {
        // Named apart from the pair, since a lambda may not capture a structured binding.
        const int32_t guid = entry.first;
        const MapEvent& event = entry.second;
        const auto city = _map.cities.find(event.cityId);
        if (!unlisted(event) && city != _map.cities.end()) {
            showMapEvent(event);
            const EventRow& row = tables()._eventDataManager.at(event.typeId);
            const auto group = [&](std::vector<int32_t>& list, engine::Node*& first, const char* pattern) {
                list.push_back(guid);
                if (!first) {
                    addRow(event, row.name);
                    first = &_eventList.item(_eventList.itemCount() - 1);
                    ++rows;
                } else {
                    static_cast<View&>(*first).setText("_nameText", formatText(pattern, std::to_string(list.size())));
                }
            };
            if (event.type == Uprising)
                group(_badArmyList, uprisingRow, "黄巾作乱(%s)");
            else if (event.type == DemonStar)
                group(_bossStarList, starRow, "魔星降世(%s)");
            else {
                const bool named = event.type == Treasure || event.type == Kind4;
                addRow(event, named ? row.name + "(" + city->second.name + ")" : row.name);
                ++rows;
            }
        }
        if (event.type == CountryWar) {
            dropAllConvenes();
            for (const int32_t capital : Capitals) {
                if (capital == event.cityId) continue;
                MapEvent mirror = event;
                mirror.cityId = capital;
                mirror.guid = FirstMirror + int32_t(_desAtkCountryEvent.size());
                _desAtkCountryEvent.push_back(mirror);
                if (_map.cities.contains(capital)) showMapEvent(mirror);
            }
        }
        specialButtons(event);
        if (event.typeId == DeadBoss && endOf(event) <= engine::wallClock().now()) expired.push_back(guid);
    }
    for (const int32_t guid : expired)
        eventRanOut(guid);
    _callbacks.updateBossState();
    _eventCount.setString(std::to_string(rows));
    fitList();
}

/// The list is as tall as its rows, up to the room under its heading, and keeps its top: its empty part would take the
/// taps off the markers and cities under it.
void MapEventBoard::fitList() {
    // A slide would take the list back to where it began, from under the new height: it ends at once.
    if (_listSlide.running()) {
        _listSlide.stop();
        endSlide();
    }
    const float top = _eventList.bounds().top();
    const size_t count = _eventList.itemCount();
    // The rows stand from the content's top down, gaps and all.
    const float rows =
        count == 0 ? 0 : _eventList.item(0).bounds().top() - _eventList.item(count - 1).bounds().bottom();
    _eventList.setSize({_eventList.size().width, std::min(_listRoom, rows)});
    _eventList.setY(_eventList.y() + top - _eventList.bounds().top());
    _eventList.arrange();
}

void MapEventBoard::specialButtons(const MapEvent& event) {
    const bool open = _map.fog.openCitys.contains(event.cityId);
    if ((event.type == Treasure || event.typeId == TreasureResult) && open) {
        _treasureButton.setVisible(true);
        _screen.setShown("_treasureTime", true);
        _treasureButton.setTag(event.guid);
        if (event.typeId == TreasureResult)
            _treasureButton.setImages("#UI_gzdt_lingjiang_1.png", "#UI_gzdt_lingjiang_2.png");
        else
            _treasureButton.setImages("#UI_qiankunmibao_anniu1.png", "#UI_qiankunmibao_anniu2.png");
        _treasureTimeDown.start(endOf(event));
    }
    if (event.typeId == DeadBoss) {
        _screen.setShown("_bossTime", true);
        _screen.setText("_bossStateText", "");
        const int32_t guid = event.guid;
        _bossTimeDown.start(endOf(event), [this, guid] {
            _screen.setShown("_boosHpBg", false);
            eventRanOut(guid);
        });
    }
    if ((event.type == CountryWar || event.typeId == CountryWarResult) && open) {
        _mieguoButton.setVisible(true);
        _screen.setShown("_mieguoTime", true);
        _mieguoButton.setTag(event.guid);
        if (event.typeId == CountryWarResult)
            _mieguoButton.setImages("#UI_mgz_lingjiang_1.png", "#UI_mgz_lingjiang_2.png");
        else
            _mieguoButton.setImages("#UI_mgz_anniu_1.png", "#UI_mgz_anniu_2.png");
        _mieguoTimeDown.start(endOf(event));
    }
}

void MapEventBoard::showMapEvent(const MapEvent& event) {
    CityView& city = _map.cities.at(event.cityId);
    if (event.type == Uprising || event.type == DemonStar) showPeaceFight(city);
    auto& marker = _map.layers.eventLayer->add<engine::Sprite>(StemmedRing);
    marker.setPosition({float(city.base->ex), float(city.base->ey)});
    marker.setTag(event.cityId);
    auto& stem = marker.add<engine::Sprite>("#UI_gzdt_lingqukuang_jian.png");
    stem.setName(std::string(StemName));
    stem.setAnchor({0, 0.5f});
    stem.setVisible(false);
    const std::string icon = iconOf(event);
    auto& button = marker.add<engine::Button>();
    button.setImages(icon, icon);
    button.setName("_eventMarker");
    button.setPosition({46, 46});
    button.setScale(event.type == Uprising || event.type == DemonStar ? 0.4f : 0.7f);
    button.setTag(event.guid);
    const int32_t guid = event.guid;
    _screen.onTap(button, [this, guid] { mapEventTouch(guid); });
    standClear(marker, city);
    // A city that holds carts shows its events in the menu of its marker of carts.
    const auto carts = GetMapData().gWagonCity.find(event.cityId);
    marker.setVisible(carts == GetMapData().gWagonCity.end() || carts->second.empty());
}

engine::Vec2 MapEventBoard::stemTip(const engine::Node& marker) {
    const engine::Node* stem = marker.childByName(std::string(StemName));
    if (!stem || !stem->visible() || !marker.parent()) return marker.position() + StemTip;
    return marker.parent()->toLocal(stem->toWorld({StemPicture, stem->size().height / 2}));
}

void MapEventBoard::standClear(engine::Node& marker, const CityView& city) {
    const engine::Node& layer = *_map.layers.eventLayer;
    // Weighed as it stands with its stem as drawn.
    pointStem(marker, marker.position() + StemTip);
    const engine::Vec2 spot{float(city.base->ex), float(city.base->ey)};
    std::vector<engine::Rect> obstacles = namesAndFlagsNear(_map, spot, NamesNear, layer, city.id);
    // The bubbles before it in the layer are those placed before it.
    for (const auto& other : layer.children()) {
        if (other.get() == &marker) break;
        if (other->tag() != city.id)
            if (const engine::Rect drawn = paintedBounds(*other); !drawn.empty())
                obstacles.push_back(toLayer(layer, drawn));
    }
    const engine::Rect area = toLayer(layer, paintedBounds(marker));
    if (area.empty()) return;
    // The stem at the bubble's foot keeps pointing at what the city's picture draws, wherever the bubble moves: a
    // small town's bubble moved as far as a name's width would point at the road beside it.
    engine::Rect palace;
    if (const engine::Node* picture = _map.layers.cityLayer
                                          ? _map.layers.cityLayer->childByName(fmt::format("_cityPicture{}", city.id))
                                          : nullptr)
        palace = toLayer(layer, paintedBounds(*picture));
    const engine::Rect walls = palace.empty() ? palace : palace.grown(-StemInside, -StemInside);
    // The ring stands over its palace's corner, where its stem points, and may come over it as far as its middle, or
    // as far as at its corner where that reaches farther: over the roof's middle or down over the walls it reads as a
    // lid on the palace rather than its bubble.
    std::vector<engine::Rect> besideRoof = obstacles;
    if (!palace.empty()) {
        // Moved off its own roof, it keeps off the palaces beside it, where it would read as theirs.
        for (const auto& [id, other] : _map.cities)
            if (id != city.id && other.base &&
                std::hypot(other.base->ex - spot.x, other.base->ey - spot.y) <= PalacesNear)
                if (const engine::Node* picture = _map.layers.cityLayer->childByName(fmt::format("_cityPicture{}", id)))
                    if (const engine::Rect drawn = paintedBounds(*picture); !drawn.empty())
                        besideRoof.push_back(toLayer(layer, drawn));
        const float across = std::min(area.left(), palace.center().x) - RoofSlack,
                    up = std::min(area.bottom(), palace.center().y) - RoofSlack;
        if (across > palace.left())
            besideRoof.push_back(engine::Rect::between(palace.origin, {across, palace.top() - RoofSlack}));
        if (up > palace.bottom()) besideRoof.push_back(engine::Rect::between(palace.origin, {palace.right(), up}));
    }
    const engine::Vec2 tip = marker.position() + StemTip, ring = marker.position() + ringFromSpot(marker);
    const auto pointsAtCity = [&walls, tip](engine::Vec2 shift) {
        return walls.empty() || walls.contains(tip + shift);
    };
    // Where every place the stem as drawn points at lies over a name near, the stem turns, stretches or shortens to
    // reach the walls from the ring, as long as it still reads as the bubble's.
    const auto reachesCity = [&walls, tip, ring](engine::Vec2 shift) {
        return walls.empty() || (stemTarget(tip + shift, walls) - (ring + shift)).length() <= StemFoot + LongestStem;
    };
    constexpr float Far = 10000;
    // Where every such place lies over a name or a flag near, the names are kept clear, as near to the city as may be.
    const engine::Rect window = area.grown(Far, Far);
    const std::span parts(&area, 1);
    // Kept beside its palace, it goes no farther from its spot than the reach: a bubble that moves so far both across
    // and up no longer reads as the city's.
    const auto near = [](engine::Vec2 shift) { return shift.length() <= BubbleReach; };
    auto shift = shiftClear(parts, besideRoof, window, {BubbleReach, BubbleReach},
                            [&](engine::Vec2 shift) { return near(shift) && pointsAtCity(shift); });
    if (!shift)
        shift = shiftClear(parts, besideRoof, window, {BubbleReach, BubbleReach},
                           [&](engine::Vec2 shift) { return near(shift) && reachesCity(shift); });
    if (!shift) shift = shiftClear(parts, obstacles, window, {BubbleReach, BubbleReach}, pointsAtCity);
    if (!shift) shift = shiftClear(parts, obstacles, window, {BubbleReach, BubbleReach}, reachesCity);
    if (!shift) shift = shiftClear(parts, obstacles, window, {BubbleReach, BubbleReach});
    if (shift) marker.setPosition(marker.position() + *shift);
    pointStem(marker, stemTarget(marker.position() + StemTip, walls));
}

void MapEventBoard::placeBubbles() {
    for (const auto& marker : _map.layers.eventLayer->children()) {
        // One that gives way for now is placed again when it comes back.
        if (!marker->visible()) continue;
        const auto city = _map.cities.find(marker->tag());
        if (city == _map.cities.end() || !city->second.base) continue;
        marker->setPosition({float(city->second.base->ex), float(city->second.base->ey)});
        standClear(*marker, city->second);
    }
}

void MapEventBoard::mapEventList(int32_t guid) {
    const MapEvent* event = eventOf(guid);
    if (!event && guid != FirstMirror && guid != SecondMirror) {
        const auto& events = GetMapData()._eventList;
        const auto found = events.find(guid);
        event = found == events.end() ? nullptr : &found->second;
    }
    if (!event) return;
    int32_t chosen = guid;
    const auto& events = GetMapData()._eventList;
    // How plainly a marker shows once the view has gone to its city as far as it may: clear of every control, clear
    // once the controls over it that fold have folded (the list, the team cards, the merit bar), or under one that
    // stays.
    const auto sight = [this](const MapEvent& member) {
        const auto city = _map.cities.find(member.cityId);
        const engine::Rect there = landing(member);
        if (city == _map.cities.end() || there.empty()) return Sight::Covered;
        return _callbacks.sight(city->second, std::span(&there, 1));
    };
    // A shared row counts all of its events, and leads to one that the player can reach: one of those whose city lies
    // open, or one of them all when the fog covers every one, where the marker's tap tells which fogs lie before it;
    // and of those, one whose marker shows the most plainly.
    const auto pick = [this, &events, &sight](const std::vector<int32_t>& group) {
        std::vector<int32_t> open;
        for (const int32_t member : group)
            if (const auto found = events.find(member);
                found != events.end() && _map.fog.openCitys.contains(found->second.cityId))
                open.push_back(member);
        const std::vector<int32_t>& reachable = open.empty() ? group : open;
        std::vector<int32_t> best;
        int plainest = -1;
        for (const int32_t member : reachable) {
            const auto found = events.find(member);
            if (found == events.end()) continue;
            const int seen = int(sight(found->second));
            if (seen > plainest) {
                best.clear();
                plainest = seen;
            }
            if (seen == plainest) best.push_back(member);
        }
        const std::vector<int32_t>& from = best.empty() ? reachable : best;
        return from[size_t(engine::rng().between(0, int(from.size()) - 1))];
    };
    if (event->type == Uprising && !_badArmyList.empty())
        chosen = pick(_badArmyList);
    else if (event->type == DemonStar && !_bossStarList.empty())
        chosen = pick(_bossStarList);
    const auto found = events.find(chosen);
    if (found == events.end()) return;
    const auto city = _map.cities.find(found->second.cityId);
    if (city == _map.cities.end()) return;
    const engine::Rect there = landing(found->second);
    const bool covered = !there.empty() && sight(found->second) == Sight::Covered;
    _callbacks.show(city->second, there.empty() ? std::span<const engine::Rect>{} : std::span(&there, 1));
    // A marker that stays under a control, where the world's edge stops the view, is never one that the player is led
    // to without seeing it: its box opens once the view has come, as the marker's tap would open it.
    if (covered) _popup.after(ListSlideSeconds + MapCamera::MoveSeconds, [this, chosen] { mapEventTouch(chosen); });
}

const engine::Node* MapEventBoard::markerOf(int32_t guid) const {
    for (const auto& marker : _map.layers.eventLayer->children())
        if (const engine::Node* button = marker->childByName("_eventMarker"); button && button->tag() == guid)
            return marker.get();
    return nullptr;
}

engine::Rect MapEventBoard::landing(const MapEvent& event) const {
    // The city's bubble by what of it draws, shown or not: one that gives way to a panel or a call to arms for now,
    // or to the carts' bubble that stands in its place and leads to it, lands there all the same.
    for (const auto& marker : _map.layers.eventLayer->children())
        if (marker->tag() == event.cityId)
            if (const engine::Rect drawn = marker->visible() ? paintedBounds(*marker) : marker->worldBounds();
                !drawn.empty())
                return drawn;
    return {};
}

void MapEventBoard::updateEventInfo(const MapEvent& event) {
    const EventRow& row = tables()._eventDataManager.at(event.typeId);
    std::string image = row.icon + ".png";
    if (event.type == DemonStar) image = "UI_gzdt_moxing.png";
    if (event.type == Uprising) image = "UI_gzdt_huangjin.png";
    _popup.setImage("_itemImage", image);
    _popup.setText("_itemNum", row.name);
    _popup.setText("_eventDesText", row.iddia);
}

void MapEventBoard::mapEventTouch(int32_t guid) {
    const MapEvent* event = eventOf(guid);
    if (!event) {
        // An event under the fog is out of reach: its marker tells which fogs lie before it, as its city does.
        const auto& events = GetMapData()._eventList;
        if (const auto found = events.find(guid); found != events.end())
            if (const auto city = _map.cities.find(found->second.cityId); city != _map.cities.end())
                _callbacks.refuseFog(city->second);
        return;
    }
    auto city = _map.cities.find(event->cityId);
    if (city == _map.cities.end()) return;
    _callbacks.setCurCityClick(city->second);
    _popupCity = &city->second;
    changeTeam(GetMapData().g_teamId);
    const CityView* shown = &city->second;
    // The box hangs over the marker where it stands, moved off the names and bubbles round it, or over the city's spot
    // while the carts' marker stands in its place.
    const engine::Node* marker = markerOf(guid);
    const engine::Vec2 spot =
        marker && marker->visible() ? marker->position() : engine::Vec2{float(shown->base->ex), float(shown->base->ey)};
    _popup.setVisible(true);
    _popup.setPosition(spot - PopupOffset);
    std::vector<engine::Rect> own{_map.layers.eventLayer->toWorldTransform().apply(cityGround(*shown->base))};
    if (marker && marker->visible()) own.push_back(paintedBounds(*marker));
    keepClear(own);
    updateEventInfo(*event);
    auto& commit = _popup.bind<engine::Button>("_commitButton1");
    const auto title = [this, &commit](const char* word) {
        commit.setTitleText(word);
        _popup.setText("Text_1", word);
    };
    _arrivalWatch.stop();
    if (shown->id == GetMapData().gcity) {
        commit.setVisible(!hasNoButton(*event));
        commit.setTag(guid);
        title(actionOf(*event));
        return;
    }
    commit.setVisible(true);
    commit.setTag(guid);
    title("前往");
    const std::string action = actionOf(*event);
    const int32_t target = shown->id;
    _arrivalWatch = _popup.every(1, [this, target, action, title] {
        if (!_popup.visible()) {
            _arrivalWatch.stop();
        } else if (GetMapData().gThreeCitys[GetMapData().g_teamId - 1] == target) {
            title(action.c_str());
            _arrivalWatch.stop();
        }
    });
}

/// The list folds up under its heading, where it takes no touch, or comes down again.
void MapEventBoard::slideList() {
    if (_listSlide.running()) return;
    const bool folding = !_popUp;
    _screen.bind("_eventListFlag").setScale({_flagScale.x, folding ? -_flagScale.y : _flagScale.y});
    if (!folding) _eventList.setVisible(true);
    const float slide = folding ? ListSlide : -ListSlide;
    _listSlideEnd = _eventList.y() + slide;
    _listSlide = _eventList.run(engine::act::sequence(engine::act::moveBy(ListSlideSeconds, {0, slide}),
                                                      engine::act::call([this] { endSlide(); })));
}

void MapEventBoard::endSlide() {
    _eventList.setY(_listSlideEnd);
    _popUp = !_popUp;
    _eventList.setVisible(!_popUp);
}

/// A box over a city near the window's edge is moved in, right of the team cards and left of the small world, the
/// convoy's button, the event list and the treasure's and the war's buttons beside it, and below the lord's merit and
/// head and the calls to arms over the map's top. What stands beside the box is weighed where the box comes to stand
/// up and down: one moved down from over the window's top comes beside the event list.
void MapEventBoard::keepClear(std::span<const engine::Rect> own) {
    const engine::Rect box = _popup.bind("_eventBox").worldBounds();
    std::vector<engine::Rect> controls; ///< all that the box keeps clear of, wherever it stands
    // The window's own edges, the bars beside the field among it, where the controls stand over the world.
    const engine::Rect window = wholeWindow();
    std::vector<engine::Rect> cards, rightSide;
    if (_screen.bind("_leftCenterPanel").visible())
        for (int team = 1; team <= TeamCount; ++team)
            cards.push_back(_screen.bind(fmt::format("_teamButton{}", team)).worldBounds());
    for (const auto* control : {"_smallMapButton", "_runWagon"})
        if (const engine::Node& node = _screen.bind(control); node.visible()) rightSide.push_back(node.worldBounds());
    // The map's event list with its heading and fold button, down or folded, and the treasure's and the war's buttons
    // below it.
    for (const auto* control : {"_eventButton", "_treasureButton", "_mieguoButton"})
        if (const engine::Node& node = _screen.bind(control); node.visible() && node.parent()->visible())
            if (const engine::Rect area = drawnBounds(node); !area.empty()) rightSide.push_back(area);
    const auto across = [&box, &cards, &rightSide, &window](float up) {
        const engine::Rect moved{box.origin + engine::Vec2{0, up}, box.size};
        float left = window.left() + EdgeGap, right = window.right() - EdgeGap;
        const auto beside = [&moved](const engine::Rect& area) {
            return moved.bottom() < area.top() && area.bottom() < moved.top();
        };
        for (const engine::Rect& card : cards)
            if (beside(card)) left = std::max(left, card.right() + EdgeGap);
        for (const engine::Rect& area : rightSide)
            if (beside(area)) right = std::min(right, area.left() - EdgeGap);
        if (moved.left() < left) return left - moved.left();
        if (moved.right() > right) return std::max(right - moved.right(), left - moved.left());
        return 0.0f;
    };
    engine::Vec2 shift;
    if (box.top() > window.top() - TopBar)
        shift.y = window.top() - TopBar - box.top();
    else if (box.bottom() < window.bottom() + BottomBar)
        shift.y = window.bottom() + BottomBar - box.bottom();
    shift.x = across(shift.y);
    // What stands over the map's top beside the top bar: the lord's merit and head, and the calls to arms.
    std::vector<engine::Rect> overhead =
        _callbacks.callsToArms ? _callbacks.callsToArms() : std::vector<engine::Rect>{};
    for (const auto* control : {"Image_bg2", "_headImage"})
        if (const engine::Node& node = _screen.bind(control); node.visible() && node.parent()->visible())
            overhead.push_back(drawnBounds(node));
    const float beforeOverhead = shift.y;
    for (const engine::Rect& above : overhead)
        if (const engine::Rect moved{box.origin + shift, box.size}; moved.intersects(above))
            shift.y = std::min(shift.y, above.bottom() - EdgeGap - box.top());
    if (shift.y != beforeOverhead) shift.x = across(shift.y);
    // Moved in from the window's edges, the box may come over its own marker or city: it goes beside them instead, as
    // little way as takes it off them and off the controls, and stays where it came when no place is clear.
    const engine::Rect placed{box.origin + shift, box.size};
    if (std::ranges::any_of(own, [&placed](const engine::Rect& area) { return overlaps(placed, area); })) {
        std::vector<engine::Rect> obstacles(own.begin(), own.end());
        for (const auto* list : {&cards, &rightSide, &overhead})
            obstacles.insert(obstacles.end(), list->begin(), list->end());
        const auto room =
            engine::Rect::between({window.left() + EdgeGap - ClearGap, window.bottom() + BottomBar - ClearGap},
                                  {window.right() - EdgeGap + ClearGap, window.top() - TopBar + ClearGap});
        constexpr float Anywhere = std::numeric_limits<float>::infinity();
        if (const auto clear = shiftClear(std::span(&box, 1), obstacles, room, {Anywhere, Anywhere})) shift = *clear;
    }
    _popup.setPosition(_popup.position() + shift);
}

bool MapEventBoard::closePopup() {
    if (!_popup.visible()) return false;
    touchEventInfo(-1);
    return true;
}

void MapEventBoard::touchEventInfo(int32_t tag) {
    _popup.setVisible(false);
    _arrivalWatch.stop();
    if (tag == -1) return;
    const MapEvent* event = eventOf(tag);
    if (!event || !_popupCity) return;
    if (_popupCity->id == GetMapData().gThreeCitys[GetMapData().g_teamId - 1]) {
        if (event->type == Uprising || event->type == DemonStar) {
            const int kind = event->type;
            return startRefreshBattle(kind, _popupCity->id, _fight, [kind](int outcome, const FightInfo& record) {
                OpenUI(UIType_UIBattleBossYellowBand, {.kind = kind, .win = outcome, .record = record});
            });
        }
        if (event->type != AnyTime && GetMapData().gMapState == 0) {
            CreateTipAction("不可领取");
            return;
        }
        handInEvent(tag);
        return;
    }
    _callbacks.moveCheck();
}

} // namespace velmora
