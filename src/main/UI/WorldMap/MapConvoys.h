#pragma once

#include "engine/base/Lifetime.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Sprite.h"
#include "main/ServerData/MapEvents.h"
#include "main/UI/Framework/View.h"
#include "main/UI/WorldMap/MapContext.h"
#include "main/UI/WorldMap/MapMarchers.h"
#include "protocol/messages/War.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

// The carts on the world map: a marker on each city that holds one, a small menu where the city also has events, the
// list of a city's carts from which the active team robs one, and the indicator of the lord's own cart on the convoy
// button.

namespace velmora {

struct MapEvent;
struct WagonEntry;
class RobList;

/// The indicator of the lord's cart under way, with its route, on the convoy button.
inline constexpr std::string_view ConvoyRouteName = "_convoyRoute";

/// The events of a city, in the order of the event list.
std::vector<MapEvent> eventSameCity(int32_t city);

class MapConvoys {
public:
    struct Callbacks {
        std::function<MapMarcher*(int32_t id)> marcher;
        /// Where a cart at rest draws in the window, at the place it stands or glides to; none for one on the road.
        std::function<std::vector<engine::Rect>(int32_t id)> restingCart;
        /// Where the figures of the lords who stand in the cities draw in the window.
        std::function<std::vector<engine::Rect>()> standingLords;
        /// A tap on a map event's marker.
        std::function<void(int32_t guid)> eventTapped;
        std::function<void(CityView& city)> setCurCityClick;
        /// The move of the active team to the city last tapped; none when refused.
        std::function<std::optional<bool>(engine::Callback afterRefill)> moveCheck;
        std::function<void(int team)> changeTeam;
        /// The refill dialog of the active team.
        std::function<void()> refill;
        std::function<void(bool panelUp)> hideUI;
        /// The question of a city under fog, which leads to the fog to clear first.
        std::function<void(const CityView& city)> refuseFog;
        /// The markers were drawn anew or moved, and show wherever they stand.
        std::function<void()> markersPlaced;
    };

    MapConvoys(MapContext& map, View& screen, engine::Button& runWagon, Callbacks callbacks);
    ~MapConvoys();

    /// At the opening: the indicator of a cart with a minute or more to go, and the markers.
    void createWagon();
    void updateWagonEvent();
    /// Places the markers that show again, as a name or flag near them that had made way comes back or changes hands;
    /// one whose menu is open stays.
    void placeMarkers();
    void showCityWagon(int32_t city);
    /// Folds a city's open menu back into its marker; false when none is open.
    bool closeMenu();
    /// A tap on a cart lists the carts of the city where it stands, or is bound for on the road.
    void cartTapped(int32_t cart);
    /// A convoy's move, which the war model has taken: its robbed marks and, for the lord's own, the indicator.
    void wagonMoved(const MapMarch& march);
    /// A convoy has left the map.
    void wagonRemoved(int32_t id);
    /// After the map connections were made again.
    void takePositions();
    /// Where the markers that stand aside will draw once back in their places, in world coordinates: what a cart
    /// coming to rest keeps clear of, as of the markers themselves.
    std::vector<engine::Rect> homesAway() const;

    const std::map<int32_t, int32_t>& _wagonPlayer;
    const std::map<int32_t, std::vector<int32_t>>& _wagonCity;

private:
    /// The events of the map told afresh: a city with carts whose marker was drawn for other events than it holds now
    /// gets the marker they call for.
    void eventsChanged();
    void buildIndicator(int32_t city);
    void openMenu(int32_t city, engine::Sprite& marker);
    void keepClear(engine::Sprite& marker, const CityView& city);
    /// Whether a marker, where it stands and as large, is clear of all it keeps clear of and nearer its own city than
    /// any other; `sliver` is how far what it keeps clear of may come over it; `resting`, of the carts at rest too.
    bool standsClear(const engine::Sprite& marker, const CityView& city, float sliver = 0, bool resting = false) const;
    /// Where the carts on the road near a spot draw now, and where they will on the rest of the leg they walk, and
    /// where the carts at rest near it draw, on the markers' layer.
    struct RoadCarts {
        std::vector<engine::Rect> now, ahead, resting;
    };
    RoadCarts cartsOnTheRoad(engine::Vec2 spot) const;
    /// What a city's marker keeps clear of, first what it keeps clear of at least: the carts where they stand, the
    /// names and the flags; then the rest of the carts' way; then the bubbles; then the other markers and the figures
    /// of the lords who stand near, over whose heads it would hide who stands there.
    struct Obstacles {
        std::vector<engine::Rect> all;
        size_t road = 0;    ///< the city's own carts and those on the road where they stand
        size_t present = 0; ///< with the names and the flags
        size_t carts = 0;   ///< with the rest of the carts' way
        size_t bubbles = 0; ///< with the other cities' bubbles, before the other markers and the lords' figures
        /// Apart, the carts at rest, which a marker keeps clear of where it goes back to and stays: where it stands
        /// aside a while, they make way for it.
        std::vector<engine::Rect> resting;
    };
    Obstacles obstaclesOf(const engine::Sprite& marker, const CityView& city) const;
    /// How far a marker may move off its city's spot to stand clear of what lies there.
    static constexpr float MarkerReach = 60;
    /// How far it may go where no place within that reach is clear of the whole way of a cart rolling by: there the
    /// cart would come over it again and again as it rolls on.
    static constexpr float WideReach = 120;
    /// False where no place within its reach is clear enough, where it stays, at its full size.
    bool keepClear(engine::Sprite& marker, const CityView& city, const Obstacles& found, bool wholly = false,
                   float reach = MarkerReach);
    /// A marker that something came over moves off it from where it stands, by as much as clears it.
    void moveOff(engine::Sprite& marker, const CityView& city, const Obstacles& found);
    /// Where a marker stands, and how large it draws.
    struct Place {
        engine::Vec2 at;
        float scale = 1;
    };
    /// Where `keepClear` would put a marker from its city's spot, weighing `found`; the marker stays as it is.
    Place placeFor(engine::Sprite& marker, const CityView& city, const Obstacles& found);
    /// Whether a marker, at a place and as large, is clear of all of `found` and nearer its own city than any other.
    bool clearAt(engine::Sprite& marker, const CityView& city, const Place& place, const Obstacles& found);
    /// Of what a marker keeps clear of, what does not roll away: all but the carts on the road and their way, and the
    /// carts at rest with the names and flags.
    static Obstacles lasting(const Obstacles& found);
    /// All of what a marker keeps clear of, with the carts at rest among the names and flags: where it is placed to
    /// stay.
    static Obstacles withResting(const Obstacles& found);
    /// Every little while: a marker that something came over moves off it at once; one that stands aside goes back to
    /// its own place, gliding, once that place has stood clear of everything for a while.
    void watchMarkers();
    void glideHome(engine::Sprite& marker, const Place& home, const Obstacles& found);
    /// A marker on its way home is put there at once.
    void land(engine::Sprite& marker);
    void fitTapAreas();
    void initCityWagon(const std::vector<WagonEntry>& rows);
    void robTapped(const WagonEntry& cart);
    /// A team without soldiers is refilled first, and robs once its refill succeeds.
    void refillThenRob(int32_t convoy);
    /// The active team goes to the cart's city, unless a march there would halt before it.
    void goToCart(int32_t cart, int32_t city);
    void rob(int32_t convoy);
    /// Whether the map leads the lord on from the server's refusal of his robbery.
    bool robberyRefused(int32_t cart, int32_t result);
    /// Sends the active team to the city where the cart stands or is bound for; false when the move is refused.
    bool goAfter(int32_t cart, CityView& city);
    /// The team sent to a cart's city from the rob list, arrived: the city's carts again, or after the cart.
    void teamArrived(const MapArrival& arrival);

    MapContext& _map;
    View& _screen;
    engine::Button& _runWagon;
    Callbacks _callbacks;
    engine::Handle<> _wagonAni;
    engine::Handle<> _wagonAniCity;
    std::optional<std::vector<int32_t>> _hideCityEvents;
    engine::Handle<RobList> _robList;
    engine::Scope _refillWait;
    engine::Scope _robbery; ///< a robbery's wait for its answer and its record, which ends with the map
    /// The cart that a team was sent after from the rob list, until the team arrives or goes after it again.
    struct Chase {
        int32_t cart = 0;
        int32_t city = 0;
        int team = 0;      ///< index, 0 to 2
        int32_t from = 0;  ///< where the team set out
        int32_t bound = 0; ///< where the cart was last seen resting or bound for
    };
    std::optional<Chase> _chase;
    /// Whether a march ends in the city, as it does in a war hour in a city of another country or at war.
    bool haltsMarches(int32_t city) const;
    /// The first city on the way that ends a march before it comes to `to`, if any.
    const CityView* haltBefore(int32_t from, int32_t to) const;
    /// Whether a team sent after a cart stopped at `city` on its way there.
    bool haltedOnTheWay(const Chase& chase, int32_t city) const;
    engine::Scope _arrivals;
    engine::Scope _markers;
    /// The markers on their way home, by city: where they go, and their glide.
    struct Glide {
        Place home;
        engine::ActionHandle run;
    };
    std::map<int32_t, Glide> _glides;
    /// The markers that stand aside, by city: the place of their own they wait to go back to, and for how long it has
    /// stood clear.
    std::map<int32_t, std::pair<Place, float>> _homeClear;
    /// The markers moved off what came over them, by city: the place each stood in, which it goes back to once that
    /// stands clear, and where it draws there on its layer.
    struct Home {
        Place place;
        engine::Rect drawn;
    };
    std::map<int32_t, Home> _homes;
    /// The markers hidden while a cart on the road passes over them, by city: they found no place clear of it.
    std::set<int32_t> _gaveWay;
    /// The markers gone this frame as their city lost its last cart: where each stood, and the place it stood aside
    /// from, if any.
    struct Dropped {
        Place stood;
        std::optional<Home> home;
        double at = 0; ///< when
    };
    std::map<int32_t, Dropped> _dropped;
    engine::ActionHandle _watch;
};

} // namespace velmora
