#include "main/UI/WorldMap/MapCamera.h"

#include "engine/Director.h"
#include "main/Config/DataConstDefine.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/WorldMap/MapPlaces.h"
#include "main/worldmap/WorldMap.h"
#include "protocol/GuideSteps.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace velmora {

MapCamera::MapCamera(MapContext& context, Callbacks callbacks) : _map(context), _callbacks(std::move(callbacks)) {
    _map.touchPanel.setTouchHandler([this](const engine::Touch& touch) { scrollViewDidScroll(touch); });
}

void MapCamera::scrollViewDidScroll(const engine::Touch& touch) {
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        ++_touches;
        _scrolling = false;
        onTouchMap(touch.position);
        break;
    case engine::TouchPhase::Moved:
        // By the rule by which the map's scroll view starts to drag: a touch that moved the map is no tap.
        if (!touch.nearStart()) _scrolling = true;
        break;
    case engine::TouchPhase::Ended:
        if (_scrolling || _callbacks.covered()) return;
        tapped();
        break;
    case engine::TouchPhase::Cancelled: break;
    }
    _callbacks.viewMoved();
}

const MapCity* MapCamera::palaceAt(engine::Vec2 point) const {
    if (!_map.layers.cityLayer) return nullptr;
    // Where two palaces' pictures meet, the one whose middle lies nearer.
    const MapCity* nearest = nullptr;
    float distance = 0;
    constexpr std::string_view Prefix = "_cityPicture";
    for (const auto& child : _map.layers.cityLayer->children()) {
        if (!child->visible() || !child->name().starts_with(Prefix)) continue;
        const engine::Rect painted = paintedBounds(*child);
        if (!painted.contains(point)) continue;
        const MapCity* city = worldMap().city(std::atoi(child->name().substr(Prefix.size()).c_str()));
        if (!city || !_map.cities.contains(city->id)) continue;
        if (const float to = (painted.center() - point).length(); !nearest || to < distance) {
            nearest = city;
            distance = to;
        }
    }
    return nearest;
}

void MapCamera::onTouchMap(engine::Vec2 point) {
    const engine::Vec2 world = _map.mapLayer->toLocal(point);
    // A city's hit box is smaller than its palace, whose roofs the lords stand on: a touch on the palace beside the box
    // is one on the city too, whatever stands over it there.
    const MapCity* city = worldMap().getCityByPos(world.x, world.y);
    if (!city) city = palaceAt(point);
    if (city && _callbacks.canPick() && !_map.closeLayerIsVisible) {
        if (!isFamilyBackground(city->id)) _curCityClick = &_map.cities.at(city->id);
        return;
    }
    // A touch that begins on no city forgets the last one, so that a tap on open ground opens nothing.
    if (!city) _curCityClick = nullptr;
    _callbacks.pickCancelled();
}

void MapCamera::tapped() {
    if (!_curCityClick) return;
    CityView& city = *_curCityClick;
    if (refuseFog(city)) {
        _curCityClick = nullptr;
        return;
    }
    _callbacks.cityTapped(city);
}

namespace {

/// How many fogs must be cleared, from `first` on in the order in which they open, until `last` is; none when `last`
/// does not follow from `first`.
std::optional<int> fogsUntil(int first, int last) {
    int count = 1;
    for (int fog = first; fog != last; ++count) {
        const auto* rows = tables()._fogDataManager.find(fog);
        if (!rows || rows->empty() || rows->front().opensFogs().empty() || count > MapZoneCount) return std::nullopt;
        fog = rows->front().opensFogs().front();
    }
    return count;
}

/// The refusal, and which army stands in the way: that of the city's own fog, or the first of those before it.
std::string fogRefusal(const CityView& city, std::optional<int> cityFog, const FogFlag* target) {
    std::string refusal = _T("请先清理迷雾区域，才可进行探索！");
    if (!target) return refusal;
    const int level = tables()._fogDataManager.at(target->id).front().lv;
    if (cityFog == target->id)
        return refusal + "\n" + formatText("击败@迷雾军 lv.%d@，即可拨开%s的迷雾。", level, _T(city.name));
    if (const auto count = cityFog ? fogsUntil(target->id, *cityFog) : std::nullopt)
        return refusal + "\n" + formatText("%s还隔着%d片迷雾，先击败@迷雾军 lv.%d@。", _T(city.name), *count, level);
    return refusal + "\n" + formatText("先击败@迷雾军 lv.%d@。", level);
}

} // namespace

bool MapCamera::refuseFog(const CityView& city) {
    const MapFogState& fog = _map.fog;
    if (!fog.openCitys.contains(city.id) && session().gGuideStep != guide::OpeningChapter && fog.isFogFinish) {
        // The flag of the city's own fog, else that of the lowest fog that may be fought.
        std::optional<FogFlag> target;
        std::optional<int> cityFog;
        const auto zone = fog.allFogCitys.find(city.id);
        if (zone != fog.allFogCitys.end()) cityFog = zone->second;
        if (cityFog && fog.fogFlags.contains(*cityFog))
            target = fog.fogFlags.at(*cityFog);
        else if (!fog.fogFlags.empty())
            target = fog.fogFlags.begin()->second;
        _callbacks.ask(fogRefusal(city, cityFog, target ? &*target : nullptr), [this, target] {
            if (!target) return;
            moveToPos(target->x, target->y);
            _callbacks.fogShown(target->id);
        });
        return true;
    }
    return false;
}

engine::Vec2 MapCamera::bounded(engine::Vec2 offset) const {
    return _map.touchPanel.clamped(offset);
}

engine::Vec2 MapCamera::centring(float x, float y) const {
    return bounded(_map.touchPanel.size().center() - engine::Vec2{x, y});
}

void MapCamera::moveToPos(float x, float y) {
    _map.touchPanel.content().setPosition(centring(x, y));
    _callbacks.viewMoved();
}

engine::Vec2 MapCamera::moveBy(engine::Vec2 shift) {
    const engine::Vec2 from = getInnerMapPos();
    const engine::Vec2 to = bounded(from + shift);
    if (_moveStop || to == from) return {};
    glide(to, false);
    return to - from;
}

void MapCamera::moveMapToSelf(const CityView& target, bool instant) {
    moveTo({float(target.base->x), float(target.base->y)}, instant);
}

void MapCamera::moveTo(engine::Vec2 point, bool instant) {
    glide(centring(point.x, point.y), instant);
}

engine::Vec2 MapCamera::centringOn(engine::Vec2 point) const {
    return bounded(getInnerMapPos() + _map.touchPanel.size().center() - _map.touchPanel.toLocal(point));
}

engine::Vec2 MapCamera::showing(engine::Vec2 centred, std::span<const engine::Rect> parts,
                                std::span<const engine::Rect> obstacles) const {
    const engine::Vec2 from = getInnerMapPos();
    // Where the parts draw once the view stands at `centred`, and how far they may go on with the view from there.
    std::vector<engine::Rect> there;
    engine::Rect box;
    for (const engine::Rect& part : parts) {
        there.push_back({part.origin + (centred - from), part.size});
        box = joined(box, there.back());
    }
    if (box.empty()) return centred;
    const engine::Vec2 low = _map.touchPanel.leastOffset() - centred, high = _map.touchPanel.greatestOffset() - centred;
    const engine::Rect reach{box.origin + low, {box.size.width - low.x + high.x, box.size.height - low.y + high.y}};
    // What the window shows, the bars beside the field among it, where the world goes on into them.
    const engine::Rect window = engine::director().windowArea();
    // The parts keep a gap from the window's edges, but may go as far as the view takes them: the gap that the shift
    // keeps inside its room is given to the reach beforehand.
    const engine::Rect room = window.intersection(reach.grown(ClearGap, ClearGap));
    return bounded(centred + clearShift(there, obstacles, room.empty() ? window : room));
}

void MapCamera::glide(engine::Vec2 to, bool instant) {
    if (instant) {
        // The small world's frame follows a move at once as it follows a glide.
        _map.touchPanel.content().setPosition(to);
        _callbacks.viewMoved();
        return;
    }
    if (_moveStop) return;
    _moveStop = true;
    _map.touchPanel.content().run(act::sequence(act::moveTo(MoveSeconds, to), act::call([this] {
                                                    _moveStop = false;
                                                    _callbacks.viewMoved();
                                                })));
}

void MapCamera::glideTo(engine::Vec2 offset, engine::Vec2 via, float firstSeconds) {
    if (_moveStop) return;
    const engine::Vec2 to = bounded(offset), past = bounded(via);
    if (to == getInnerMapPos() && past == to) return;
    _moveStop = true;
    const float seconds = std::clamp(firstSeconds, 0.f, MoveSeconds);
    _map.touchPanel.content().run(
        act::sequence(act::moveTo(seconds, past), act::moveTo(MoveSeconds - seconds, to), act::call([this] {
                          _moveStop = false;
                          _callbacks.viewMoved();
                      })));
}

engine::Vec2 MapCamera::getInnerMapPos() const {
    return _map.touchPanel.content().position();
}

} // namespace velmora
