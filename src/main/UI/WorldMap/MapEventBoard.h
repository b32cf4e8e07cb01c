#pragma once

#include "engine/base/Lifetime.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"
#include "main/UI/Framework/Countdown.h"
#include "main/UI/Framework/View.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/WorldMap/MapContext.h"

#include <functional>
#include <span>

// The map's events: a row for each in the list beside the map, a marker on its city, a box over the marker from which
// the active team claims it, fights it or goes there; and the buttons of the boss, the treasure and the war on a
// country with their countdowns.

namespace velmora {

struct MapEvent;

class MapEventBoard {
public:
    /// The two capitals that a war on a country also marks.
    static constexpr int32_t FirstMirror = 10001, SecondMirror = 10002;
    /// Where the stem at the foot of a bubble points, from the bubble's middle, as its picture draws it: down and left,
    /// from the corner of its city's picture where the bubble stands towards the walls.
    static constexpr engine::Vec2 StemTip{-24, -45};

    /// Where the stem of a bubble points, in the coordinates of the bubble's layer: its tip, as it has turned.
    static engine::Vec2 stemTip(const engine::Node& marker);

    struct Callbacks {
        /// How plainly what draws at `parts` shows once the view has gone to the city, as far as the world's bounds let
        /// it take them off the controls.
        std::function<Sight(const CityView& city, std::span<const engine::Rect> parts)> sight;
        /// The view goes so, in a short move, and the controls that would lie over `parts` fold away.
        std::function<void(const CityView& city, std::span<const engine::Rect> parts)> show;
        /// Sends the active team to the city last tapped.
        std::function<void()> moveCheck;
        /// Makes the city the one last tapped.
        std::function<void(CityView& city)> setCurCityClick;
        /// The boss panel has a new state.
        std::function<void()> updateBossState;
        /// Tells why a city under the fog cannot be reached, naming the fogs before it.
        std::function<void(const CityView& city)> refuseFog;
        /// Where the calls to arms stand over the map, which the box keeps below.
        std::function<std::vector<engine::Rect>()> callsToArms;
    };

    MapEventBoard(MapContext& map, View& screen, Callbacks callbacks);
    /// Leaves the list down and as the layout made it, for the screen's next opening.
    ~MapEventBoard();
    MapEventBoard(const MapEventBoard&) = delete;
    MapEventBoard& operator=(const MapEventBoard&) = delete;

    /// Draws everything anew from the event list.
    void updateCitiesEvent();
    /// Places every bubble shown again from its city's spot, in the order drawn: after what they keep clear of has
    /// changed under them, a flag that changed hands or a name that came back.
    void placeBubbles();
    void mapEventTouch(int32_t guid);
    void mapEventList(int32_t guid);
    bool popupShown() const { return _popup.visible(); }
    /// Closes the event's box as a tap beside it does; false when none shows.
    bool closePopup();
    /// Whether the list stands down, neither folded nor sliding.
    bool listDown() const { return !_popUp && !_listSlide.running() && _eventList.visible(); }
    /// The list folds up under its heading, unless it is folded or sliding already.
    void foldList() {
        if (listDown()) slideList();
    }

private:
    void showMapEvent(const MapEvent& event);
    void addRow(const MapEvent& event, std::string text);
    void touchEventInfo(int32_t tag);
    /// `own` is where the marker tapped and its city draw, which the box keeps clear of too.
    void keepClear(std::span<const engine::Rect> own);
    /// A city's bubble moves off the names and flags of the cities near and the bubbles placed before it, no farther
    /// than it still stands over its own city; its stem turns and stretches or shortens to point at the walls.
    void standClear(engine::Node& marker, const CityView& city);
    void slideList();
    /// The list stands where its slide ends, down or folded.
    void endSlide();
    /// Where the marker of an event draws now, shown or not; none for a city without one.
    engine::Rect landing(const MapEvent& event) const;
    /// The marker that the event's button stands on; none for an event without one.
    const engine::Node* markerOf(int32_t guid) const;
    void fitList();
    void updateEventInfo(const MapEvent& event);
    const MapEvent* eventOf(int32_t guid) const;
    void specialButtons(const MapEvent& event);

    MapContext& _map;
    View& _screen;
    Callbacks _callbacks;
    View& _popup;
    engine::ListView& _eventList;
    /// Shown and hidden at each redrawing of the events, so bound once: a search of the screen's layout goes through
    /// the whole map.
    engine::Button& _treasureButton;
    engine::Button& _mieguoButton;
    engine::Text& _eventCount;
    /// The height that the layout gives the list under its heading, which its rows fill as far as they reach.
    float _listRoom = 0;
    engine::Vec2 _listHome;
    /// The fold button's arrow as the layout draws it, pointing up while the list is folded.
    engine::Vec2 _flagScale;
    engine::ActionHandle _listSlide;
    float _listSlideEnd = 0;
    bool _popUp = false;
    std::vector<int32_t> _badArmyList, _bossStarList;
    std::vector<MapEvent> _desAtkCountryEvent;
    const CityView* _popupCity = nullptr;
    engine::ActionHandle _arrivalWatch;
    engine::Scope _fight; ///< an event fight's wait for its answer and its record, which ends with the map
    Countdown _treasureTimeDown, _mieguoTimeDown, _bossTimeDown;
};

} // namespace velmora
