#pragma once

#include "engine/scene/Action.h"
#include "engine/widgets/ListView.h"
#include "main/UI/Framework/View.h"
#include "main/UI/WorldMap/MapContext.h"

#include <functional>
#include <optional>
#include <span>

// The countrymen's calls to arms, at most five tokens over the map, each with the time it has left; a tap answers one
// with a team that the lord picks, which the server then places in the call's city at once.

namespace velmora {

class MapConveneStrip {
public:
    static constexpr size_t MostShown = 5;

    struct Callbacks {
        /// A team (its index) is on its way to a call: its arrival is a jump, not a march. None once no team is.
        std::function<void(std::optional<int> team)> jumpPending;
    };

    MapConveneStrip(MapContext& map, View& screen, Callbacks callbacks);
    /// Takes its tokens with it: their timers call back into it, and the next strip binds the hidden token that each
    /// clones by the name that its clones share. Puts the strip back at its home for the next opening.
    ~MapConveneStrip();
    MapConveneStrip(const MapConveneStrip&) = delete;
    MapConveneStrip& operator=(const MapConveneStrip&) = delete;

    /// Drops the calls under fog and shows the first five.
    void initConvene();
    /// Tops the strip up from the calls not yet shown.
    void onConveneChangeListener();
    size_t tokens() const { return _conveneList.itemCount(); }
    /// Where the strip may stand with five tokens, in its parent's coordinates.
    const engine::Rect& room() const { return _room; }
    /// That room in the window, where the strip may show; none where it may not.
    engine::Rect roomArea() const;
    /// Where the strip draws in the window, its tokens on its plate; none while it is hidden or shows no token.
    std::vector<engine::Rect> tokenAreas() const;
    /// Lays the strip out in the room that the controls beside it leave at its height, in the window's coordinates, as
    /// the boss's button and health bar take some while he is on: at its home while that is clear of them, else with
    /// the tokens closer and centred in the room, else below what stands in its way. Room is kept for five tokens, so
    /// that the strip does not jump as calls come.
    void keepClearOf(std::span<const engine::Rect> controls, const engine::Rect& window);
    /// Whether the strip may stand so far along its row from its room, in the window's units, its room for five
    /// tokens still inside what the window and the controls at its height leave it.
    bool mayStandAside(float by) const;
    /// Stands the strip at its room at once, so that the way the view makes for it is weighed from there; the next
    /// `standAside` sets out from where it drew before.
    void backToRoom();
    /// Stands the strip so far along its row from its room, in the window's units, as far as it may: where the
    /// world's edge holds the view, the strip goes the rest of the way that the view makes for it, at once or gliding
    /// there in so many seconds, as the view glides beside it. It keeps that place as its room moves, until it is told
    /// another.
    void standAside(float by, float seconds = 0);
    /// Whether the strip is on its way to the place beside the view.
    bool moving() const { return _glide.running(); }
    /// What of that way is left, in the window's units; none while it stands.
    engine::Vec2 wayLeft() const;
    /// Takes the way left in `seconds`, setting out `after` so many, so that it goes with one leg of the view's glide.
    void paceAside(float after, float seconds);

private:
    void addToken(int32_t call);
    void removeToken(int32_t call);
    void conveneTouchEvent(int32_t call);
    void scrollToEnd();
    /// The strip as wide as its tokens, from the left of its room, on its plate; with no plate while it holds none.
    void fitTokens();

    MapContext& _map;
    View& _screen;
    Callbacks _callbacks;
    engine::Node& _convente;
    engine::ListView& _conveneList;
    engine::Rect _home; ///< the layout's place for the strip, in its parent's coordinates
    float _homeGap;
    engine::Rect _room; ///< where the strip may stand with five tokens, in its parent's coordinates
    /// How far the strip stands along its row from its room, and between which bounds its room may go so, in its
    /// parent's coordinates.
    float _aside = 0, _leftmost = 0, _rightmost = 0;
    /// Where the strip drew before it went back to its room to be weighed from there.
    std::optional<engine::Vec2> _drawnBefore;
    /// The glide to its place beside the view's, and that place.
    engine::ActionHandle _glide;
    engine::Vec2 _glideTo;
    /// The window's units in its parent's, along its row.
    float local(float across) const;
};

} // namespace velmora
