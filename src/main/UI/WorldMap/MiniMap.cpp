/*
 * Draws the small map and ties it to the world map's camera in both directions. Dots are made once
 * from the world table, and refreshCitySprites() then repaints them from the server's data. When
 * the camera moves, refreshFramePos() turns its offset into a place for the frame; when the player
 * drags or taps, the touch handler moves the frame first and then sends the camera to the frame's
 * centre. The two scale factors of wPos2mPos() and mPos2wPos() link the two spaces.
 */
#include "main/UI/WorldMap/MiniMap.h"

#include "engine/Director.h"
#include "engine/widgets/Sprite.h"
#include "main/ServerData/GuoZhanServerDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Framework/Layers.h"
#include "main/UI/Framework/Touch.h"
#include "main/worldmap/WorldMap.h"

#include <array>

namespace velmora {
namespace {

constexpr std::array<std::string_view, 5> SidePictures{"UI_gzdt_dian_cheng.png", "UI_gzdt_dian_lan.png",
                                                       "UI_gzdt_dian_lv.png", "UI_gzdt_dian_bai.png",
                                                       "UI_gzdt_dian_huang.png"};
constexpr std::string_view WarDot = "UI_gzdt_dian_hong.png";
constexpr int NeutralSide = 4;

/// Half a second brighter and larger, half a second back, for ever.
engine::Action createBattleAction() {
    using namespace engine::act;
    // Both sequences last one second, so brightness and size stay in step on each repeat.
    // showDot() starts a dot at opacity 255, so its first half second only grows.
    return forever(
        parallel(sequence(fadeTo(0.5f, 255), fadeTo(0.5f, 128)), sequence(scaleTo(0.5f, 1.8f), scaleTo(0.5f, 1))));
}

} // namespace

std::optional<std::string_view> MiniMap::sidePicture(int tableSide) {
    // Sides count from 1 and index the array from 0: side 4 gives slot 3, while 0 and 6 give no
    // picture.
    if (tableSide < 1 || tableSide > int(SidePictures.size())) return std::nullopt;
    return SidePictures[size_t(tableSide - 1)];
}

MiniMap::MiniMap(const MapContext& map, Callbacks callbacks)
    : View(Layout), _callbacks(std::move(callbacks)), _mapOpen(map.open) {
    _selectImage.setZOrder(10);
    // The frame is the window's share of the world, taller in a taller window and wider in a wider one, the bars
    // beside or above the field among it, where the world goes on into them.
    followWindow(*this, [this](engine::Size) {
        const engine::Size window = wholeWindow().size;
        // The frame is stretched from the size it had in the layout, not from its present one, so
        // repeated window changes do not add up. A window 1.25 times the design width gives a
        // frame 1.25 times as wide.
        _selectImage.stretch({_fieldFrame.width * window.width / engine::Director::DesignWidth,
                              _fieldFrame.height * window.height / engine::Director::LeastHeight});
        refreshFramePos();
    });
    setupMapTouch();
    // The dots must exist before the refresh, which only repaints those it finds.
    createDefaultCitySprites();
    refreshCitySprites();
}

void MiniMap::createDefaultCitySprites() {
    for (const auto& [id, city] : worldMap()._cities) {
        const auto picture = sidePicture(city.side);
        if (!picture) continue;
        auto& dot = _mapPanel.add<engine::Sprite>(*picture);
        dot.setPosition(wPos2mPos({float(city.ix), float(city.iy)}));
        _citySprites[id] = dot;
    }
}

engine::Sprite* MiniMap::citySprite(int32_t city) const {
    const auto found = _citySprites.find(city);
    return found == _citySprites.end() ? nullptr : found->second.get();
}

void MiniMap::showDot(int32_t city, std::optional<std::string_view> picture, bool pulsing) {
    engine::Sprite* dot = citySprite(city);
    if (!dot) return;
    dot->stopActions();
    // Without a picture for the side, the dot keeps the one it has.
    if (!picture) return;
    dot->setImage(*picture);
    // A pulse may have been stopped halfway, so opacity and size go back to their full values
    // before a new one starts.
    dot->setOpacity(255);
    dot->setScale(1);
    if (pulsing) dot->run(createBattleAction());
}

void MiniMap::refreshCitySprites() {
    const auto& states = GetMapData()._BuidId;
    // The server's sides count from 0 and the table's from 1, hence the + 1.
    for (const auto& [id, state] : states)
        showDot(id, state.state == 1 ? std::optional(WarDot) : sidePicture(state.side + 1), state.state == 1);
    // The city that the active team was in at the last refresh must lose its white pulse. It may
    // have no entry in the server's states, and then the side from the world table is used.
    if (_gcity) {
        const auto known = states.find(*_gcity);
        const MapCity* city = worldMap().city(*_gcity);
        showDot(*_gcity,
                known != states.end() ? sidePicture(known->second.side + 1)
                                      : (city ? sidePicture(city->side) : std::nullopt),
                false);
    }
    const int32_t own = GetMapData().gcity;
    // Drawn last, so the team's own mark wins over a war dot on the same city.
    showDot(own, sidePicture(NeutralSide), true);
    _gcity = own;
}

void MiniMap::refreshFramePos() {
    if (!_mapOpen.alive() || !_callbacks.innerMapPos) return;
    // The offset is the field's; the window's corner stands the bars' width from the field's.
    const engine::Vec2 corner = wholeWindow().origin - _callbacks.innerMapPos();
    // With the window's corner at 0 and a scroll offset of -1000 across, the corner shows world x
    // 1000, which is 150 on the mini map.
    _selectImage.setPosition(wPos2mPos(corner));
}

void MiniMap::disableTouch() {
    _mapPanel.setTouchable(false);
}

engine::Vec2 MiniMap::adjustPos(engine::Vec2 framePos) const {
    const engine::Size room = _mapPanel.size(), frame = _selectImage.size();
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow,
    // when the frame is larger than the panel. A frame 150 wide in a panel 630 wide may stand from
    // 0 to 480.
    return {std::clamp(framePos.x, 0.f, std::max(0.f, room.width - frame.width)),
            std::clamp(framePos.y, 0.f, std::max(0.f, room.height - frame.height))};
}

void MiniMap::moveWorldMap(engine::Vec2 framePos) {
    if (!_mapOpen.alive() || !_callbacks.moveToPos) return;
    const engine::Size frame = _selectImage.size();
    _callbacks.moveToPos(mPos2wPos({framePos.x + frame.width / 2, framePos.y + frame.height / 2}));
}

void MiniMap::setupMapTouch() {
    // One handler on the map area sees both: a touch that begins on the frame drags it, any other is a tap.
    _mapPanel.setSwallowTouches(false);
    onTouchMove(_mapPanel, [this](const engine::Touch& touch) {
        const engine::Vec2 point = _mapPanel.toLocal(touch.position);
        const engine::Rect framed = _selectImage.bounds();
        if (touch.phase == engine::TouchPhase::Began) {
            // The grip is measured from the frame's corner, so the frame does not jump under the
            // finger; -1 marks a touch that began outside it.
            _grip = framed.contains(point) ? point - framed.origin : engine::Vec2{-1, -1};
            return;
        }
        const bool dragging = _grip.x >= 0;
        engine::Vec2 place;
        // A drag follows each move. A touch that began beside the frame acts only at its end, as
        // does one on the frame that hardly moved: both centre the frame on the point.
        if (dragging && touch.phase == engine::TouchPhase::Moved)
            place = point - _grip;
        else if (touch.phase == engine::TouchPhase::Ended && (!dragging || touch.nearStart()))
            place = point - engine::Vec2{_selectImage.size().width / 2, _selectImage.size().height / 2};
        else
            return;
        place = adjustPos(place);
        _selectImage.setPosition(place);
        moveWorldMap(place);
    });
}

} // namespace velmora
