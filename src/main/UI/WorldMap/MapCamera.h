#pragma once

#include "engine/input/Touch.h"
#include "main/UI/WorldMap/MapContext.h"

#include <functional>
#include <span>
#include <string_view>

// Touch on the world map and the camera over it: a drag moves the map, a tap on a city opens it, a city under fog is
// refused, and the view moves to a city or point inside the world's bounds.

namespace velmora {

class MapCamera {
public:
    static constexpr float MoveSeconds = 0.3f;

    struct Callbacks {
        /// Whether the active team stands on the map, so that its cities may be picked.
        std::function<bool()> canPick;
        /// A tap on a city free of fog.
        std::function<void(CityView& city)> cityTapped;
        /// A touch that began off any city, or on one while nothing may be picked: a pending dash or retreat ends.
        std::function<void()> pickCancelled;
        /// Asks a question; `confirmed` runs on yes.
        std::function<void(std::string_view question, engine::Callback confirmed)> ask;
        /// The visible part of the world has changed.
        std::function<void()> viewMoved;
        /// Whether a pop-up over the map takes the taps.
        std::function<bool()> covered;
        /// The view has come to the flag of a fog that must be cleared, after a refusal.
        std::function<void(int fog)> fogShown;
    };

    MapCamera(MapContext& context, Callbacks callbacks);

    void moveMapToSelf(const CityView& target, bool instant);
    /// Centres a world point, at once or in one move; a move asked for during another is dropped.
    void moveTo(engine::Vec2 point, bool instant);
    /// The container offset that goes from `centred` as little further as takes `parts`, where they draw now, off the
    /// obstacles and inside the window, as far as the world's bounds allow: where no such way lies inside them, none.
    engine::Vec2 showing(engine::Vec2 centred, std::span<const engine::Rect> parts,
                         std::span<const engine::Rect> obstacles) const;
    /// The container offset that brings a point of the window to its middle, inside the world's bounds.
    engine::Vec2 centringOn(engine::Vec2 point) const;
    /// Moves the view to a container offset, at once or in one move; a move asked for during another is dropped.
    void glideTo(engine::Vec2 offset, bool instant = false) { glide(bounded(offset), instant); }
    /// The same move by way of another offset, in a straight line to it and on from there in the same time, taking so
    /// many of its seconds to the offset on the way.
    void glideTo(engine::Vec2 offset, engine::Vec2 via, float firstSeconds);
    void moveToPos(float x, float y);
    /// Moves the view of the world by so much, in one move, as far as the world's bounds allow; what it moved.
    engine::Vec2 moveBy(engine::Vec2 shift);
    engine::Vec2 getInnerMapPos() const;
    /// The container offset that centres a world point, inside the world's bounds.
    engine::Vec2 centring(float x, float y) const;
    /// The question that a city under fog gets instead of its panel, naming the fog army that stands in the way and how
    /// many fogs lie before the city, whose yes leads to that army's fog; false for a city that may be entered.
    bool refuseFog(const CityView& city);
    void forgetCity() { _curCityClick = nullptr; }
    /// A container offset held inside the world's bounds, where the world covers the window's bars as far as it
    /// reaches them.
    engine::Vec2 bounded(engine::Vec2 offset) const;
    /// How many touches the map has had since it opened: a view that one of them went to is the player's.
    unsigned touches() const { return _touches; }
    /// Whether the view is in one of its moves.
    bool moving() const { return _moveStop; }
    void setCurCityClick(CityView& city) { _curCityClick = &city; }
    const CityView* curCityClick() const { return _curCityClick; }

private:
    void scrollViewDidScroll(const engine::Touch& touch);
    void onTouchMap(engine::Vec2 point);
    /// The city whose palace's picture holds a point of the window, beside its hit box.
    const MapCity* palaceAt(engine::Vec2 point) const;
    void tapped();
    void glide(engine::Vec2 offset, bool instant);

    MapContext& _map;
    Callbacks _callbacks;
    CityView* _curCityClick = nullptr;
    bool _scrolling = false;
    bool _moveStop = false;
    unsigned _touches = 0;
};

} // namespace velmora
