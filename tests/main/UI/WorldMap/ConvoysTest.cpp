// The carts on the world map and the convoy screen: markers, menus, the robbers' share, the lord's own cart and its
// history.

#include "engine/base/Clock.h"
#include "main/Config/TableDataManager.h"
#include "main/GameEvent/WarEvents.h"
#include "main/NetSystem/Reconnection.h"
#include "main/ServerData/FightEvents.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/MapEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Convoy/ConvoyPanels.h"
#include "main/UI/Convoy/ConvoyRules.h"
#include "main/UI/Convoy/UIRunDart.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/WorldMap/MapConvoys.h"
#include "main/UI/WorldMap/MapPlaces.h"
#include "main/UI/WorldMap/UIWorldMap.h"
#include "main/worldmap/WorldMap.h"
#include "server/core/World.h"
#include "tests/main/Logic/Armies.h"
#include "tests/support/OnlineRun.h"
#include "tests/support/ScreenRun.h"

#include <set>

namespace velmora {
namespace {

constexpr int32_t Home = 500009, FirstCart = 99'000'001;
constexpr int ConvoyMarcher = 9;

class Convoys : public test::ScreenRun {
protected:
    explicit Convoys(const std::string& edition = {}) : ScreenRun(edition) {
        logIn();
        session().g_CountryID = 0;
        session().gGuideStep = 30;
        writeMapData().gThreeCitys[0] = Home;
    }

    UIWorldMap& enter() {
        UIWorldMap& map = open(UIType_WorldMap);
        run(1);
        return map;
    }

    /// As the map's connection tells it.
    static void cartMoves(int32_t id, int32_t from, int32_t to, const std::string& owner = "bot", int robbed = 0) {
        test::deliver(msg::MoveNotify{.army = id,
                                      .name = owner,
                                      .from = from,
                                      .to = to,
                                      .vip = uint8_t(robbed),
                                      .side = MapSide::Wei,
                                      .type = ConvoyMarcher},
                      Connection::Map);
    }

    /// A cart in two cities of three and a bubble in every city, as in a war hour among many lords.
    static void crowd(UIWorldMap& map) {
        std::map<int32_t, MapEvent> events;
        int32_t cart = FirstCart + 10, guid = 100;
        for (const auto& [id, city] : map._cities()) {
            if (guid % 3 != 0) writeMapData().gWagonCity[id] = {cart++};
            events.emplace(guid, MapEvent{.guid = guid, .type = 1, .typeId = 1, .time = 3600, .cityId = id});
            ++guid;
        }
        writeMapData()._eventList = events;
        DispatchEvent(GameEvent_UIMap_City_Event);
        cartMoves(FirstCart, Home, Home);
    }

    /// The map with every fog cleared, in the crowd.
    UIWorldMap& enterTheCrowd() {
        for (int zone = 1; zone <= 15; ++zone)
            writeMapData()._fogData[zone] = true;
        UIWorldMap& map = enter();
        crowd(map);
        settle();
        return map;
    }

    /// On the map, a Wei bot's cart rests in the lord's camp.
    UIWorldMap& weiCartRestsAtHome() {
        UIWorldMap& map = enter();
        run(2);
        // The screen has no map connection here: the cart's move is told it by hand.
        server().world().runCommand(fmt::format("convoy {} 1", Home));
        cartMoves(FirstCart, Home, Home);
        settle();
        return map;
    }

    /// The convoy screen's list of all carts, at its weapon carts, which the console's cart in Xuchang is.
    /// The carts looked up stand in Xuchang, which the list offers once demo has cleared its fog.
    void lookUpWeaponCarts() {
        server().world().runCommand("fog demo 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15");
        tap("_runWagon");
        settle();
        tap("_darkCarButton");
        settle();
        tap("_bingqiTab");
        settle();
    }

    /// A cart resting in a city, looked up from far away: whether it shows clear of the controls once the map has
    /// gone to it.
    bool lookUpCartAtTheEdge(int32_t city) {
        for (int zone = 1; zone <= 15; ++zone)
            writeMapData()._fogData[zone] = true;
        UIWorldMap& map = enter();
        server().world().runCommand(fmt::format("convoy {}", city));
        cartMoves(FirstCart, city, city);
        lookUpWeaponCarts();
        EXPECT_EQ(node<engine::Button>("_position").title().string(), map._cities().at(city).name);
        map.moveToPos(float(WorldMap::Width / 2), float(WorldMap::Height / 2));
        tap("_position");
        // The view's move, and the cart's glide to where it rests clear of the controls in the view's new place.
        run(3);
        const engine::Rect cart = paintedBounds(node("_cartButton"));
        const engine::Rect window{{}, engine::director().visibleSize()};
        return window.contains(cart.origin) &&
               window.contains(cart.origin + engine::Vec2{cart.size.width, cart.size.height}) &&
               std::ranges::none_of(map.mapControls(),
                                    [&cart](const engine::Rect& control) { return overlaps(cart, control); });
    }

    /// The markers over the carts that rest in their city, a name or flag that shows, their own city's among them, a
    /// prison's name, or another city's bubble or marker, by city.
    static std::set<std::string> covering(UIWorldMap& map) {
        std::set<std::string> found;
        const engine::Node& markers = *node("_wagonMarker").parent()->parent();
        // With no event on the map, none of its bubbles.
        const engine::Node* bubble = shown("_eventMarker");
        const engine::Node* bubbles = bubble ? bubble->parent()->parent() : &markers;
        for (const auto& marker : markers.children()) {
            if (!marker->visible()) continue;
            const CityView& own = map._cities().at(marker->tag());
            const engine::Rect drawn = paintedBounds(*marker);
            if (overlaps(toLayer(markers, drawn), cartBody({float(own.base->x), float(own.base->y)}).grown(-1, -1)))
                found.insert(own.name + " over its carts");
            for (const auto& [id, other] : map._cities())
                for (const engine::Node* part : std::array<const engine::Node*, 2>{other.nameLabel, other.sideNode})
                    if (part && overlaps(drawn, drawnBounds(*part).grown(-1, -1)))
                        found.insert(own.name + " over " + other.name);
            for (int side = 1; side <= int(PrisonSites.size()); ++side)
                if (const engine::Node* plate = shown(fmt::format("_prisonPlate{}", side));
                    plate && overlaps(drawn, drawnBounds(*plate).grown(-1, -1)))
                    found.insert(own.name + " over a prison's name");
            for (const engine::Node* layer : {&markers, bubbles})
                for (const auto& other : layer->children())
                    if (other->tag() != own.id && other->visible() &&
                        overlaps(drawn, paintedBounds(*other).grown(-1, -1)))
                        found.insert(own.name + " over the bubble of " + map._cities().at(other->tag()).name);
            for (const engine::Node* cart : shownNamed("_cartButton"))
                if (overlaps(drawn, cart->worldBounds().grown(-1, -1))) found.insert(own.name + " over a cart");
        }
        return found;
    }

    /// The nodes of the name that show.
    static std::vector<const engine::Node*> shownNamed(std::string_view name) {
        std::vector<const engine::Node*> found;
        const std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
            if (!node.visible()) return;
            if (node.name() == name) found.push_back(&node);
            for (const auto& child : node.children())
                visit(*child);
        };
        visit(engine::director().scene());
        return found;
    }

    /// Where each city's marker of carts that shows stands on its layer, and at what size, by city.
    struct MarkerPlace {
        Vec2 at;
        float scale = 1;
    };
    static std::map<int32_t, MarkerPlace> markerPlaces() {
        std::map<int32_t, MarkerPlace> found;
        if (const engine::Node* button = shown("_wagonMarker"))
            for (const auto& marker : button->parent()->parent()->children())
                if (marker->visible()) found[marker->tag()] = {marker->position(), marker->scale().x};
        return found;
    }

    /// How the markers of carts move over so many frames, by city: how many times one sets off (a glide of several
    /// frames counts once), how many of those moves end no farther off than a gap's width from where it set off, its
    /// longest step in a frame, where it ends, by how much the moves that end over a cart at rest cover it, and by
    /// how much it covers a cart on the road in any frame.
    struct Moves {
        int setOff = 0;
        int nudged = 0;
        float longest = 0;
        MarkerPlace end;
        std::vector<std::string> overResting;
        std::vector<std::string> overRolling;
    };
    /// The carts that show, by the node that takes their taps: where they stand on their layer, and since when.
    struct CartStands {
        Vec2 at;
        int since = 0; ///< the frame of the last step
    };
    static void watchCarts(std::map<const engine::Node*, CartStands>& carts, int frame) {
        std::map<const engine::Node*, CartStands> now;
        for (const engine::Node* cart : shownNamed("_cartButton")) {
            const auto was = carts.find(cart);
            const Vec2 at = cart->parent()->position();
            now[cart] = {at, was != carts.end() && (was->second.at - at).length() < 0.01f ? was->second.since : frame};
        }
        carts = std::move(now);
    }
    /// How much of the carts at rest, those that stood still for half a second, or else of those on the road, the
    /// city's marker covers, "WxH" each. One on the road may roll a unit or two into it between its looks round.
    static std::vector<std::string> overCarts(int32_t city, const std::map<const engine::Node*, CartStands>& carts,
                                              int frame, bool resting = true) {
        constexpr int AtRest = 15;
        std::vector<std::string> over;
        const engine::Node* marker = nullptr;
        for (const auto& child : node("_wagonMarker").parent()->parent()->children())
            if (child->tag() == city && child->visible()) marker = child.get();
        if (!marker) return over;
        const engine::Rect drawn = paintedBounds(*marker);
        const float sliver = resting ? 0 : 2;
        for (const auto& [cart, stands] : carts)
            if ((frame - stands.since >= AtRest) == resting)
                if (const engine::Rect common = drawn.intersection(cart->worldBounds().grown(-1, -1));
                    common.size.width > sliver && common.size.height > sliver)
                    over.push_back(fmt::format("{:.0f}x{:.0f}", common.size.width, common.size.height));
        return over;
    }
    std::map<int32_t, Moves> watchMarkers(int frames) {
        std::map<int32_t, Moves> moves;
        std::map<int32_t, MarkerPlace> before = markerPlaces();
        std::map<int32_t, MarkerPlace> moving; // where each that moves set off
        std::map<const engine::Node*, CartStands> carts;
        watchCarts(carts, -frames);
        for (int frame = 0; frame < frames; ++frame) {
            run(Tick);
            watchCarts(carts, frame);
            const std::map<int32_t, MarkerPlace> now = markerPlaces();
            for (const auto& [city, place] : now) {
                Moves& kept = moves[city];
                kept.end = place;
                const auto last = before.find(city);
                const float step = last == before.end() ? 0 : (place.at - last->second.at).length();
                const bool moved = last != before.end() && (step > 0.01f || place.scale != last->second.scale);
                if (moved && !moving.contains(city)) {
                    ++kept.setOff;
                    moving[city] = last->second;
                } else if (const auto from = moving.find(city); !moved && from != moving.end()) {
                    kept.nudged +=
                        int(from->second.scale == place.scale && (place.at - from->second.at).length() < ClearGap);
                    moving.erase(from);
                    std::ranges::move(overCarts(city, carts, frame), std::back_inserter(kept.overResting));
                }
                for (const std::string& over : overCarts(city, carts, frame, false))
                    kept.overRolling.push_back(over + " in frame " + std::to_string(frame));
                kept.longest = std::max(kept.longest, step);
            }
            before = now;
        }
        return moves;
    }

    /// The crowd's carts on a map opened afresh, where no city has an event: where each marker stands then is its
    /// place. The crowd's events of the cities that hold no cart are kept aside, to come and go among the markers.
    struct Placed {
        UIWorldMap* map = nullptr;
        std::map<int32_t, MarkerPlace> places;
        /// The markers whose city lies so close to another's that they find no room apart: they stand over each other
        /// as on any opening, and may stand clear later at another place than their own.
        std::set<int32_t> boxedIn;
        std::set<std::string> crowded; ///< what they cover
        std::map<int32_t, MapEvent> bubbles;
    };
    Placed crowdOfCartsAfresh() {
        for (int zone = 1; zone <= 15; ++zone)
            writeMapData()._fogData[zone] = true;
        crowd(enter());
        Placed placed;
        for (const auto& [guid, event] : GetMapData()._eventList)
            if (const auto carts = GetMapData().gWagonCity.find(event.cityId);
                carts == GetMapData().gWagonCity.end() || carts->second.empty())
                placed.bubbles.emplace(guid, event);
        writeMapData()._eventList.clear();
        // A closed map forgets its carts, which the next opening is told again.
        const auto carts = GetMapData().gWagonCity;
        const auto cartsAt = GetMapData().gWagonPlayer;
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
        writeMapData().gWagonCity = carts;
        writeMapData().gWagonPlayer = cartsAt;
        placed.map = &enter();
        settle();
        placed.places = markerPlaces();
        EXPECT_GT(placed.places.size(), placed.map->_cities().size() / 2);
        placed.crowded = covering(*placed.map);
        const engine::Node& layer = *node("_wagonMarker").parent()->parent();
        for (const auto& marker : layer.children())
            for (const auto& other : layer.children())
                if (other != marker && overlaps(drawnBounds(*marker), paintedBounds(*other)))
                    placed.boxedIn.insert(marker->tag());
        return placed;
    }

    /// Carts set out between cities that hold carts already, so that no marker comes or goes: a marker in their way
    /// moves aside as they set out, and they roll on and rest beyond it. At most `most` of them, from the cities whose
    /// number is even (`parity` 0) or odd. The markers of the cities `once` move off the carts once and back.
    void cartsSetOutAmongMarkers(int32_t parity, size_t most, const std::set<std::string>& once = {}) {
        const Placed placed = crowdOfCartsAfresh();
        UIWorldMap& map = *placed.map;
        const auto cityName = [&map](int32_t city) { return map._cities().at(city).name; };
        std::vector<std::pair<int32_t, int32_t>> legs;
        for (const auto& [id, place] : placed.places) {
            const MapCity* from = worldMap().city(id);
            if (!from || legs.size() >= most || id % 2 != parity) continue;
            for (const auto& [to, road] : from->joins)
                if (placed.places.contains(to)) {
                    legs.emplace_back(id, to);
                    break;
                }
        }
        ASSERT_FALSE(legs.empty());
        // Carts of their own, numbered past the crowd's: a move of one of those would take it from its city, whose
        // marker would go, and come again elsewhere as the cart rests.
        const int32_t first = FirstCart + 10 + int32_t(map._cities().size());
        int32_t cart = first;
        for (const auto& [from, to] : legs)
            cartMoves(cart++, from, from);
        settle();
        cart = first;
        for (const auto& [from, to] : legs)
            cartMoves(cart++, from, to);
        std::set<int32_t> aside;
        for (const auto& [city, moved] : watchMarkers(15 * 30)) {
            if (moved.setOff > 0) aside.insert(city);
            // Off a cart by as much as clears it and back, not by a unit or two to and fro as the carts roll by.
            EXPECT_EQ(moved.nudged, 0) << cityName(city) << "'s marker, of " << moved.setOff << " moves";
            // Where it stops, back in its place or aside, it hides no cart at rest: one that came to rest while it
            // stood aside kept clear of the place it goes back to.
            EXPECT_THAT(moved.overResting, testing::IsEmpty())
                << cityName(city) << "'s marker ended a move over a cart at rest, by so much";
            // Nor does it stand over a cart that rolls by: one that finds no place clear of it gives way while it
            // passes.
            EXPECT_THAT(moved.overRolling, testing::IsEmpty())
                << cityName(city) << "'s marker stood over a cart on the road, by so much";
            if (once.contains(cityName(city))) {
                EXPECT_LE(moved.setOff, 2) << cityName(city) << "'s marker moved off the carts again";
            }
        }
        ASSERT_FALSE(aside.empty()) << "a marker that a cart moved aside";
        // Resting where they went, the carts are out of every marker's way: within two seconds each stands in its
        // place.
        constexpr float Near = 5;
        for (const auto& [city, moved] : watchMarkers(60)) {
            if (placed.boxedIn.contains(city)) continue;
            const MarkerPlace& place = placed.places.at(city);
            EXPECT_LT((moved.end.at - place.at).length(), Near)
                << cityName(city) << "'s marker is not back in its place";
            EXPECT_EQ(moved.end.scale, place.scale) << cityName(city) << "'s marker";
        }
        EXPECT_THAT(covering(map), testing::IsSubsetOf(placed.crowded));
    }

    static void cartLeaves(int32_t id) { test::deliver(msg::MapRemoveNotify{id, ConvoyMarcher}, Connection::Map); }

    /// The markers on display, and the event markers of the city that show.
    static int count(std::string_view name) {
        int found = 0;
        const std::function<void(engine::Node&)> visit = [&](engine::Node& node) {
            if (!node.visible()) return;
            if (node.name() == name) ++found;
            for (const auto& child : node.childrenInDrawOrder())
                visit(*child);
        };
        visit(engine::director().scene());
        return found;
    }
};

TEST_F(Convoys, TwoCartsInACityMakeOneMarkerAndACityWithEventsAMenuOverItsEventMarkers) {
    enter();
    cartMoves(FirstCart, Home, Home);
    cartMoves(FirstCart + 1, Home, Home);
    settle();
    EXPECT_EQ(count("_wagonMarker"), 1);
    EXPECT_EQ(writeMapData().gWagonCity.at(Home), (std::vector<int32_t>{FirstCart, FirstCart + 1}));

    // An event in the city: its marker goes under the menu's while carts are there, and comes back when they leave.
    const int markersBefore = count("_eventMarker");
    const int32_t event = 10'100;
    writeMapData()._eventList[event] = {.guid = event, .type = 1, .typeId = 1, .time = 600, .cityId = Home};
    DispatchEvent(GameEvent_UIMap_City_Event);
    settle();
    cartMoves(FirstCart + 1, Home, Home);
    settle();
    EXPECT_EQ(count("_eventMarker"), markersBefore);
    EXPECT_EQ(count("_wagonMarker"), 1);
    cartLeaves(FirstCart);
    cartLeaves(FirstCart + 1);
    settle();
    EXPECT_EQ(count("_wagonMarker"), 0);
    EXPECT_EQ(count("_eventMarker"), markersBefore + 1);
}

TEST_F(Convoys, TheIndicatorShowsFromTheOpeningOnlyForACartWithAMinuteToGo) {
    for (const auto& [rest, shownAtOpening] : std::vector<std::pair<int32_t, bool>>{{60, true}, {59, false}}) {
        writeMapData()._wagonInfo = WagonInfo{.id = FirstCart, .type = 2, .city = 530017, .restTime = rest};
        enter();
        EXPECT_EQ(shown("FileNode_1") != nullptr, shownAtOpening) << rest;
        // A move of the lord's cart builds it all the same.
        writeMapData()._wagonInfo = WagonInfo{.id = FirstCart, .type = 2, .city = 530017, .restTime = rest};
        cartMoves(FirstCart, 530017, Home, GetPlayer()._UserName);
        run(0.5);
        ASSERT_TRUE(shown("FileNode_1")) << rest;
        EXPECT_TRUE(shows("成都")) << "the city label";
        // The cart stands over the button's title, clear of its letters.
        const engine::Rect cart = paintedBounds(*shown("FileNode_1")),
                           title = drawnBounds(node<engine::Button>("_runWagon").title());
        EXPECT_FALSE(overlaps(cart, title))
            << "the cart's foot at " << cart.bottom() << ", the title's top at " << title.top();
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
}

// The label of the lord's cart reads its way, start and goal either side of the arrow, on a board that holds them
// with a margin and no more: the longest names of the map's cities too, and as the board grows into its second look.
TEST_F(Convoys, TheCartsWayReadsOnABoardThatFitsItEvenForTheLongestNames) {
    constexpr int32_t Chengdu = 530017, Tianshui = 1010049, Hebei = 1090132;
    for (const auto& [from, to] : {std::pair{Chengdu, Tianshui}, {Home, Hebei}}) {
        writeMapData()._wagonInfo = WagonInfo{.id = FirstCart, .type = 2, .from = from, .to = to, .city = from};
        UIWorldMap& map = enter();
        cartMoves(FirstCart, from, to, GetPlayer()._UserName);
        double now = 0;
        for (const double at : {0.3, 1.0, 2.5}) {
            run(at - now);
            now = at;
            const std::string way =
                fmt::format("{}➡{} at {} s", map._cities().at(from).name, map._cities().at(to).name, at);
            ASSERT_TRUE(shown("Text_2")) << way;
            EXPECT_EQ(node<engine::Text>("Text_2").string(), map._cities().at(to).name) << way;
            const engine::Rect start = drawnBounds(node("Text_1")), goal = drawnBounds(node("Text_2")),
                               arrow = paintedBounds(node("arrow")), board = paintedBounds(node("board"));
            // Each name whole on the board, apart from the arrow and the other.
            EXPECT_FALSE(overlaps(start, arrow) || overlaps(goal, arrow) || overlaps(start, goal)) << way;
            // In the label's own units, as the art draws it.
            const engine::Transform label = node("board").parent()->toWorldTransform();
            const float unit = label.apply(engine::Vec2{1, 0}).x - label.apply(engine::Vec2{}).x;
            const engine::Rect pair = joined(joined(start, arrow), goal);
            const float left = (pair.left() - board.left()) / unit, right = (board.right() - pair.right()) / unit;
            EXPECT_GE(std::min(left, right), 4.f) << way << ": the board's margin";
            EXPECT_LE(std::abs(left - right), 70.f) << way << ": the pair off the board's middle";
            // No wider than the longest pair takes: the board stands over the map's middle, hiding what is under it.
            EXPECT_LE(board.size.width / unit, 180.f) << way;
        }
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
}

// Three robberies done before the list came: the button still says why it robs no more.
TEST_F(Convoys, TheRobListNamesWhatIsLeftAndRefusesAFourthRobberyOfTheDay) {
    server().world().runCommand(fmt::format("set demo {} 3", int(G_VALUE_ROB_WAGON)));
    weiCartRestsAtHome();
    ASSERT_EQ(GetPlayer()._robWagonTimes, 3);
    tap("_wagonMarker");
    settle();
    EXPECT_EQ(textOf("_times"), "2/2");
    EXPECT_EQ(textOf("_biaocheType").empty(), false);
    ASSERT_TRUE(shown("_jiebiaoButton")) << "a Wei cart, for a lord of Shu";
    EXPECT_FALSE(shown("_mine"));
    tap("_jiebiaoButton");
    run(0.3);
    EXPECT_TRUE(shows("每天最多可劫镖3次"));
    EXPECT_FALSE(shows("是否确定打劫"));
}

// The lord's own cart in a city's list has no rob button, and says whose it is, as the list of all carts does.
TEST_F(Convoys, TheListsMarkTheLordsOwnCart) {
    // His capital out of the fog, as the server and the map have it.
    server().world().runCommand("fog demo 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15");
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    UIWorldMap& map = enter();
    const auto path = convoyPath(routeStart(), routeGoal(0));
    ASSERT_EQ(ask<msg::RunWagon>({WagonType::Provision, path, 0}).result, 0);
    // On its first leg it counts as in the city it is bound for.
    cartMoves(FirstCart, path.at(0), path.at(1), GetPlayer()._UserName);
    map.moveMapToSelf(map._cities().at(path.at(1)), true);
    settle();
    tap("_wagonMarker");
    settle();
    ASSERT_TRUE(shown("_mine")) << "the rob list of the city it is bound for";
    EXPECT_EQ(textOf("_mine"), "我的镖车");
    EXPECT_FALSE(shown("_jiebiaoButton"));
    tap("_closeButton");
    settle();

    // The list of all carts, at its provision carts, names its owner: the lord himself.
    tap("_runWagon");
    settle();
    tap("_darkCarButton");
    settle();
    EXPECT_EQ(textOf("_name"), GetPlayer()._UserName);
}

// A cart known only from its move has no times: no progress, no countdown and no refusal on the client.
TEST_F(Convoys, TheLordsCartKnownOnlyFromItsMoveShowsNoTimeAndRefusesNothing) {
    enter();
    cartMoves(FirstCart, Home, 530017, GetPlayer()._UserName, 1);
    run(1);
    ASSERT_TRUE(writeMapData()._wagonInfo);
    EXPECT_FALSE(writeMapData()._wagonInfo->timed);
    EXPECT_EQ(writeMapData()._wagonInfo->robtimes, 1);

    open(UIType_RunDart);
    EXPECT_FALSE(shown("_timeFrame"));
    EXPECT_FALSE(shown("_requestButton")) << "a cart is on the road";
    tap("_inviteButton");
    settle();
    EXPECT_FALSE(shows("距离下次运镖还需等待"));
    EXPECT_TRUE(shown("_inviteView")) << "the escorts are asked for";
}

TEST_F(Convoys, ACartThatRunsShowsItsWayAndTheDayLimitComesAfterTheQuestion) {
    enter();
    const auto now = int32_t(engine::wallClock().now());
    writeMapData()._wagonInfo =
        WagonInfo{.id = FirstCart, .type = 1, .startTime = now - 30, .totalTime = 120, .city = Home, .restTime = 90};
    open(UIType_RunDart);
    EXPECT_TRUE(shown("_timeFrame"));
    EXPECT_EQ(textOf("_progressTime"), "01:30");
    run(2);
    EXPECT_EQ(textOf("_progressTime"), "01:28");
    CloseUI(UIType_RunDart, Closing::AtOnce);
    settle();

    // Its time up, the cart is forgotten; three runs used refuse only once the start has been confirmed.
    writeMapData()._wagonInfo->startTime = now - 200;
    GetPlayer()._runWagonTimes = 3;
    open(UIType_RunDart);
    EXPECT_FALSE(writeMapData()._wagonInfo);
    EXPECT_FALSE(shows("运镖次数已达上限"));
    tap("_requestButton");
    settle();
    ASSERT_TRUE(shows("是否开始此次运镖"));
    tap("_confirmButton");
    run(0.3);
    EXPECT_TRUE(shows("运镖次数已达上限"));
}

// The look-up list of the convoy screen that the map opened leads the map to the city where a cart stands.
TEST_F(Convoys, ACartLookedUpTakesTheMapToItsCity) {
    constexpr int32_t Xuchang = 1060125;
    UIWorldMap& map = enter();
    server().world().runCommand(fmt::format("convoy {}", Xuchang));
    lookUpWeaponCarts();
    ASSERT_EQ(node<engine::Button>("_position").title().string(), "许昌");
    const engine::Vec2 before = map.getInnerMapPos();
    tap("_position");
    run(2);
    EXPECT_FALSE(isUIOpen(UIType_RunDart));
    const engine::Vec2 after = map.getInnerMapPos();
    EXPECT_NE(after, before);
    map.moveMapToSelf(map._cities().at(Xuchang), true);
    EXPECT_EQ(map.getInnerMapPos(), after) << "the map stands centred on the cart's city";
}

// A cart that sets out while the list stands open is named at once by the city it is bound for; its place leads to the
// cart itself on the road, clear of the controls over the map, rather than to that city.
TEST_F(Convoys, ACartLookedUpThatSetsOutWhileTheListStandsTakesTheMapToItOnTheRoad) {
    constexpr int32_t Xuchang = 1060125;
    UIWorldMap& map = enter();
    server().world().runCommand(fmt::format("convoy {}", Xuchang));
    cartMoves(FirstCart, Xuchang, Xuchang);
    lookUpWeaponCarts();
    const auto place = [] { return node<engine::Button>("_position").title().string(); };
    ASSERT_EQ(place(), "许昌");
    const int32_t next = tables()._WorldMapDataManager.at(Xuchang).neighbours().front();
    const std::string nextName = map._cities().at(next).name;
    cartMoves(FirstCart + 1, Xuchang, next); // another cart's move changes nothing here
    run(0.5);
    EXPECT_EQ(place(), "许昌");
    cartMoves(FirstCart, Xuchang, next);
    run(0.5);
    EXPECT_EQ(place(), nextName) << "the list follows the cart's move";
    tap("_zhenbaoTab");
    tap("_bingqiTab");
    settle();
    EXPECT_EQ(place(), nextName) << "another look at the tab";
    tap("_position");
    run(1);
    // The other cart on the same road goes beside it.
    const engine::Vec2 middle = engine::director().visibleSize().center();
    engine::Rect cart;
    const std::function<void(engine::Node&)> visit = [&](engine::Node& found) {
        if (found.name() == "_cartButton" &&
            (cart.empty() || (found.worldBounds().center() - middle).length() < (cart.center() - middle).length()))
            cart = found.worldBounds();
        for (const auto& child : found.children())
            visit(*child);
    };
    visit(engine::director().scene());
    EXPECT_LT((cart.center() - middle).length(), 100) << "the cart, half its leg from the city it is bound for";
    for (const engine::Rect& control : map.mapControls())
        EXPECT_TRUE(cart.intersection(control).empty()) << "under a control";
}

// A cart looked up at the world's edge, where the view stops: in Qingyi, at the western edge, the view goes as far as
// it may to take the cart off the controls; in Yangxian, in the south-eastern corner under the small world, which
// nothing folds away from, the carts of its city open once the view has come, as the cart's tap opens them.
TEST_F(Convoys, ACartLookedUpAtTheWorldsEdgeShowsClearOfTheControls) {
    EXPECT_EQ(lookUpCartAtTheEdge(180005), true);
    EXPECT_FALSE(shown("_jiebiaoButton"));
}

TEST_F(Convoys, ACartLookedUpUnderAControlThatStaysOpensItsCitysCarts) {
    EXPECT_EQ(lookUpCartAtTheEdge(60193), false) << "the small world stands over Yangxian's cart";
    EXPECT_TRUE(shown("_jiebiaoButton")) << "Yangxian's carts, with the rob button";
}

// The places of all carts told afresh move a listed cart too; one gone from the map at the end of its way is named
// where it was last seen, not where the list first found it.
TEST_F(Convoys, ACartLookedUpFollowsThePlacesToldAfreshAndKeepsItsLastOnceGone) {
    constexpr int32_t Xuchang = 1060125;
    UIWorldMap& map = enter();
    server().world().runCommand(fmt::format("convoy {}", Xuchang));
    lookUpWeaponCarts();
    const auto place = [] { return node<engine::Button>("_position").title().string(); };
    const int32_t next = tables()._WorldMapDataManager.at(Xuchang).neighbours().front();
    test::deliver(msg::WagonListNotify{{{FirstCart, next}}}, Connection::Map);
    run(0.5);
    EXPECT_EQ(place(), map._cities().at(next).name);
    cartLeaves(FirstCart);
    run(0.5);
    test::deliver(msg::WagonListNotify{}, Connection::Map);
    tap("_zhenbaoTab");
    tap("_bingqiTab");
    settle();
    EXPECT_EQ(place(), map._cities().at(next).name);
}

// A team sent from a city's rob list after a cart that it cannot come up with says why at the end of its march: the
// cart has left the map at the end of its way, before the team came or where the team followed it; or, in a war
// hour, the march has stopped at a city at war on the way. A team sent elsewhere meanwhile hears nothing of the cart;
// a cart beyond a city where a march would stop sends no team at all, and says so.
struct Chase {
    const char* name;
    bool leavesFirst; ///< the cart at the end of its way before the team comes to the city it rested in
    bool war;         ///< a war hour, with a battle in Chengdu on the team's way
    bool elsewhere;   ///< the team is sent elsewhere meanwhile
    bool warFirst;    ///< the battle in Chengdu already on at the tap
    const char* told; ///< the end of the march's tip, none when empty
};

void PrintTo(const Chase& chase, std::ostream* out) {
    *out << chase.name;
}

class ConvoyChase : public Convoys, public testing::WithParamInterface<Chase> {};

TEST_P(ConvoyChase, ATeamSentAfterACartItCannotReachSaysWhyWhenItStops) {
    constexpr int32_t Chengdu = 530017;
    const Chase& test = GetParam();
    const auto& cities = tables()._WorldMapDataManager;
    const auto beyond = [&](int32_t city, int32_t back) {
        for (const int32_t next : cities.at(city).neighbours())
            if (next != back) return next;
        return 0;
    };
    const int32_t end = beyond(Chengdu, Home), past = beyond(end, Chengdu);
    ASSERT_NE(past, 0);
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    UIWorldMap& map = enter();
    const auto name = [&map](int32_t city) { return map._cities().at(city).name; };
    writeMapData().gMapState = test.war ? 1 : 0;
    writeMapData()._CurrentSoldierTeam[0] = writeMapData()._TotalSoldierTeam[0] = 80;
    writeMapData()._CurrentSoldierCount = 80;
    server().world().runCommand("fog demo 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15");
    // In peace the cart rests a road from the camp; in war two roads on, past Chengdu.
    const int32_t rests = test.war ? end : Chengdu;
    server().world().runCommand(fmt::format("convoy {} 1", rests));
    cartMoves(FirstCart, rests, rests);
    settle();
    tap("_wagonMarker");
    settle();
    ASSERT_TRUE(shown("_jiebiaoButton"));
    if (test.warFirst) map._cities().at(Chengdu).state = 1;
    tap("_jiebiaoButton");
    run(0.3);
    if (test.warFirst) {
        EXPECT_TRUE(shows(fmt::format("战时行军止于{}，无法前往镖车所在城池", name(Chengdu))));
        EXPECT_FALSE(shows("正在前往镖车所在城池")) << "no march";
        return;
    }
    ASSERT_TRUE(shows("正在前往镖车所在城池"));
    settle();
    const auto arrives = [this](int32_t city) {
        test::deliver(msg::MapCityEnterNotify{city}, Connection::Map);
        run(0.5);
    };
    if (test.war) {
        map._cities().at(Chengdu).state = 1;
        map._cities().at(past).state = 1;
        arrives(test.elsewhere ? past : Chengdu);
        EXPECT_EQ(shows(fmt::format("战时行军止于{}，未能追上镖车", name(Chengdu))), *test.told != 0);
        EXPECT_FALSE(shows("战时行军止于" + name(past)));
        return;
    }
    cartMoves(FirstCart, rests, end);
    run(0.5);
    if (test.leavesFirst) cartLeaves(FirstCart);
    arrives(rests);
    if (!test.leavesFirst) {
        ASSERT_TRUE(shows("镖车已离开，追往" + name(end)));
        settle();
        cartLeaves(FirstCart);
        arrives(end);
    }
    EXPECT_TRUE(shows(fmt::format("镖车已抵达{}，{}", name(end), test.told)));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvoyChase,
                         testing::Values(Chase{"LeftTheMapBeforeTheTeamCame", true, false, false, false, "运镖已结束"},
                                         Chase{"LeftTheMapWhereTheTeamFollowedIt", false, false, false, false,
                                               "运镖已结束"},
                                         Chase{"HaltedByAWarOnTheWay", false, true, false, false, "未能追上镖车"},
                                         Chase{"SentElsewhere", false, true, true, false, ""},
                                         Chase{"AWarOnTheWayAtTheTap", false, true, false, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Convoys, ATapOnACartListsTheCartsOfItsCityAndOpensNoCityPanel) {
    weiCartRestsAtHome();
    // The cart stands by the camp, at the window's edge, partly under the team cards: a point of it that is clear.
    auto& cart = node("_cartButton");
    const engine::Rect area = cart.worldBounds();
    std::optional<engine::Vec2> clear;
    for (float x = area.left() + 2; x < area.right() && !clear; x += 4)
        for (float y = area.bottom() + 2; y < area.top() && !clear; y += 4)
            if (const auto under = engine::input().widgetsAt({x, y}); !under.empty() && under.front() == &cart)
                clear = engine::Vec2{x, y};
    ASSERT_TRUE(clear) << "some of the cart takes touches";
    engine::input().tap(*clear);
    settle();
    EXPECT_TRUE(shown("_jiebiaoButton")) << "the cart's rob list";
    EXPECT_FALSE(shown("_buildButton_3")) << "no panel of the city under it";
}

TEST_F(Convoys, ACitysMarkerOfCartsStandsClearOfTheCartsThere) {
    weiCartRestsAtHome();
    const engine::Rect cart = node("_cartButton").worldBounds();
    const engine::Rect marker = drawnBounds(*node("_wagonMarker").parent());
    ASSERT_GT(marker.size.width, 20) << "the marker's real picture";
    const engine::Rect common = cart.intersection(marker);
    EXPECT_FALSE(common.size.width > 0 && common.size.height > 0) << "the cart under its marker";
}

/// A cart at rest that must leave where it stands glides to its new place: its city's marker of carts, which stood over
/// it, or came back from giving way over its way, moves off it or gives way again while it glides, and the cart goes
/// straight on; it would else go round the marker, back under it first, the marker over it all that while.
TEST_F(Convoys, ACartGlidingToItsRestFromUnderItsCitysMarkerIsNeverCoveredByIt) {
    UIWorldMap& map = weiCartRestsAtHome();
    const engine::Node& marker = *node("_wagonMarker").parent();
    const engine::Node& markers = *marker.parent();
    // The cart's own node on the marchers' layer, which lies beside the markers' one.
    engine::Node* cart = &node("_cartButton");
    while (cart->parent() && cart->parent()->parent() != markers.parent())
        cart = cart->parent();
    ASSERT_TRUE(cart->parent());
    const engine::Rect body = node("_cartButton").worldBounds(), over = drawnBounds(marker);
    cart->setPosition(cart->position() + (over.center() - body.center()));
    const engine::Node& button = node("_cartButton");
    std::vector<int> covered;
    for (int frame = 0; frame < 5 * 30; ++frame) {
        run(1.0 / 30);
        // From the marker's first look round on.
        if (frame >= 10 && marker.visible() && overlaps(paintedBounds(marker), button.worldBounds().grown(-1, -1)))
            covered.push_back(frame);
    }
    EXPECT_THAT(covered, testing::IsEmpty()) << "the frames in which the marker lies over the cart";
    ASSERT_TRUE(marker.visible()) << "the marker back once the cart rests";
    EXPECT_THAT(covering(map), testing::IsEmpty()) << "once it rests";
}

TEST_F(Convoys, ACitysMarkerOfCartsStaysNearerItsOwnCityThanAnyOtherUnderTheFogOrWithout) {
    // A cart in every city, among a bubble in every city: however boxed in, a marker stays within its reach of the spot
    // its city gives it, and nearer its own city than any other, so that it never rests on another's land, the fog's.
    constexpr float Reach = 60;
    for (const bool cleared : {false, true}) {
        for (int zone = 1; zone <= 15; ++zone)
            writeMapData()._fogData[zone] = cleared || zone == 7;
        UIWorldMap& map = enter();
        crowd(map);
        settle();
        const engine::Node& layer = *node("_wagonMarker").parent()->parent();
        size_t weighed = 0;
        for (const auto& marker : layer.children()) {
            const CityView& own = map._cities().at(marker->tag());
            const Vec2 spot{float(own.base->ex), float(own.base->ey)};
            const Vec2 shift = marker->position() - spot;
            EXPECT_TRUE(std::abs(shift.x) <= Reach && std::abs(shift.y) <= Reach) << own.name << " left its city";
            const Vec2 middle = layer.toLocal(drawnBounds(*marker).center());
            const auto apart = [&middle](const CityView& city) {
                return (middle - Vec2{float(city.base->x), float(city.base->y)}).length();
            };
            for (const auto& [id, other] : map._cities())
                if (id != own.id && apart(other) <= apart(own))
                    ADD_FAILURE() << own.name << "'s marker rests nearer " << other.name << (cleared ? "" : ", fog");
            ++weighed;
        }
        EXPECT_GT(weighed, map._cities().size() / 2);
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
}

TEST_F(Convoys, ACitysMarkerOfCartsCoversNoNameOrFlagInACrowdNorOneThatComesBack) {
    UIWorldMap& map = enterTheCrowd();
    EXPECT_THAT(covering(map), testing::IsEmpty()) << "in the crowd";
    // Where it draws smaller for want of room, its menu opens as large and as far round it as on a marker at its size.
    const auto menuOf = [this, &map](bool smaller) -> std::optional<std::pair<engine::Rect, engine::Vec2>> {
        for (const auto& marker : node("_wagonMarker").parent()->parent()->children()) {
            if ((marker->scale().x < 1) != smaller || !marker->visible()) continue;
            map.moveToPos(marker->position().x, marker->position().y);
            settle();
            auto* button = static_cast<engine::Node*>(marker->childByName("_wagonMarker"));
            tap(*button);
            settle();
            const engine::Node* menu = marker->childByName("_menu");
            if (!menu || menu->children().empty()) return std::nullopt;
            const engine::Rect entry = menu->children().front()->worldBounds();
            const engine::Vec2 anchor = marker->parent()->toWorld(marker->position());
            tap(*menu->children().back());
            settle();
            return std::pair(entry, entry.center() - anchor);
        }
        return std::nullopt;
    };
    const auto small = menuOf(true), full = menuOf(false);
    ASSERT_TRUE(small && full) << "a marker drawn smaller and one at its size, each with its menu";
    EXPECT_NEAR(small->first.size.width, full->first.size.width, 0.5);
    EXPECT_NEAR(small->second.x, full->second.x, 0.5);
    EXPECT_NEAR(small->second.y, full->second.y, 0.5);

    // The names under a city's panel make way while the carts move, and come back when it closes.
    CloseUI(UIType_WorldMap, Closing::AtOnce);
    settle();
    writeMapData().gWagonCity.clear();
    UIWorldMap& again = enter();
    const MapCity& lingling = *worldMap().city(60045);
    again.moveToPos(float(lingling.x), float(lingling.y));
    settle();
    engine::input().tap(again.getInnerMapPos() + Vec2{float(lingling.x), float(lingling.y)});
    run(0.5);
    ASSERT_TRUE(shown("_buildButton_3"));
    crowd(again);
    run(0.1);
    engine::input().tap(again.getInnerMapPos() + Vec2{float(lingling.x), float(lingling.y)});
    run(0.2);
    ASSERT_FALSE(shown("_buildButton_3"));
    EXPECT_THAT(covering(again), testing::IsEmpty()) << "after the names came back";

    // The flags kept away, as the calls to arms keep them, while the carts move; then every city changes hands, and
    // its flag is drawn anew.
    for (auto& [id, city] : again._cities())
        city.sideNode->setVisible(false);
    cartMoves(FirstCart, Home, Home);
    run(0.1);
    msg::MapCityPresendNotify push;
    for (const auto& [id, city] : again._cities())
        push.cities.push_back({.city = id, .side = MapSide((city.side + 1) % 3)});
    test::deliver(push, Connection::Map);
    run(0.1);
    EXPECT_THAT(covering(again), testing::IsEmpty()) << "after the flags changed hands";
}

TEST_F(Convoys, AMarkerOfCartsNearAPrisonCoversNotItsNameAsCartsSetOutUnderIt) {
    // A cart and a bubble in every city near a prison, a lord standing in each; then carts set out from Linqiong,
    // below the prison's name in the west, and the marker there makes way for them.
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    UIWorldMap& map = enter();
    const engine::Node& cities = *map._cities().begin()->second.nameLabel->parent();
    std::vector<int32_t> near;
    for (int side = 1; side <= int(PrisonSites.size()); ++side) {
        const Vec2 plate = cities.toLocal(drawnBounds(node(fmt::format("_prisonPlate{}", side))).center());
        for (const auto& [id, city] : map._cities())
            if (std::hypot(city.base->x - plate.x, city.base->y - plate.y) < 350) near.push_back(id);
    }
    std::map<int32_t, MapEvent> events;
    int32_t cart = FirstCart + 10, guid = 100;
    for (const int32_t id : near) {
        writeMapData().gWagonCity[id] = {cart++};
        events.emplace(guid, MapEvent{.guid = guid, .type = 1, .typeId = 1, .time = 3600, .cityId = id});
        ++guid;
    }
    writeMapData()._eventList = events;
    DispatchEvent(GameEvent_UIMap_City_Event);
    cartMoves(FirstCart, Home, Home);
    int32_t lord = 880'000'001;
    for (const int32_t id : near)
        map.addPlayer({.id = lord++, .heroId = 1, .city = id, .name = "路人"});
    settle();
    const auto overPrisons = [&map] {
        std::set<std::string> over;
        for (const std::string& found : covering(map))
            if (found.ends_with("a prison's name")) over.insert(found);
        return over;
    };
    EXPECT_THAT(overPrisons(), testing::IsEmpty()) << "at rest";
    constexpr int32_t Linqiong = 570011;
    std::set<std::string> over;
    for (const int32_t to : {530017, 640006}) {
        cartMoves(cart++, Linqiong, to);
        for (int frame = 0; frame < 60; ++frame) {
            run(0.1);
            over.merge(overPrisons());
        }
    }
    EXPECT_THAT(over, testing::IsEmpty()) << "as carts set out";
}

TEST_F(Convoys, ACitysMarkerOfCartsStandsOffTheLordsWhoStandNear) {
    // A lord comes to stand in every city of the crowd once the markers were placed, as in a war hour among many
    // lords: no marker hides a lord's head, nor his feet, and none stands over a name, flag, bubble or cart for it.
    UIWorldMap& map = enterTheCrowd();
    const std::set<std::string> crowded = covering(map);
    int32_t lord = 880'000'001;
    for (const auto& [city, view] : map._cities())
        map.addPlayer({.id = lord++, .heroId = 1, .city = city, .name = "路人"});
    settle();
    run(1);
    std::set<std::string> over;
    const std::vector<const engine::Node*> figures = shownNamed(std::string(MarcherFigureName));
    ASSERT_GT(figures.size(), map._cities().size() / 2);
    for (const auto& marker : node("_wagonMarker").parent()->parent()->children()) {
        if (!marker->visible()) continue;
        const engine::Rect drawn = paintedBounds(*marker);
        for (const engine::Node* figure : figures)
            if (const engine::Rect common = drawn.intersection(paintedBounds(*figure));
                common.size.width > ClearGap && common.size.height > ClearGap)
                over.insert(map._cities().at(marker->tag()).name);
    }
    EXPECT_THAT(over, testing::IsEmpty()) << "markers over a lord who stands near";
    EXPECT_THAT(covering(map), testing::IsSubsetOf(crowded));
}

TEST_F(Convoys, AMarkerOfCartsDrawnSmallerTakesTapsAsOneAtItsSizeWouldWhereThatReachesOverNothingElse) {
    UIWorldMap& map = enterTheCrowd();
    const engine::Node& markers = *node("_wagonMarker").parent()->parent();
    const engine::Node& bubbles = *node("_eventMarker").parent()->parent();
    struct Weighed {
        std::string name;
        const engine::Button* button = nullptr;
        float scale = 1;
        engine::Rect drawn, full;         ///< the button as it draws, and at its size about the same middle
        std::vector<engine::Rect> others; ///< what else takes taps or is read round it
    };
    const auto weigh = [&](const engine::Node& marker) {
        const CityView& own = map._cities().at(marker.tag());
        Weighed weighed{.name = own.name,
                        .button = static_cast<const engine::Button*>(marker.childByName("_wagonMarker")),
                        .scale = marker.scale().x};
        weighed.drawn = weighed.button->worldBounds();
        const engine::Size whole{weighed.drawn.size.width / weighed.scale, weighed.drawn.size.height / weighed.scale};
        weighed.full = {weighed.drawn.center() - Vec2{whole.width / 2, whole.height / 2}, whole};
        // Its city's carts, the names and flags, the other bubbles and markers.
        weighed.others.push_back(markers.toWorldTransform().apply(cartBody({float(own.base->x), float(own.base->y)})));
        for (const auto& [id, city] : map._cities())
            for (const engine::Node* part : std::array<const engine::Node*, 2>{city.nameLabel, city.sideNode})
                if (part && part->visible()) weighed.others.push_back(drawnBounds(*part));
        for (const engine::Node* layer : {&markers, &bubbles})
            for (const auto& other : layer->children())
                if (other.get() != &marker && other->tag() != own.id && other->visible())
                    weighed.others.push_back(paintedBounds(*other));
        return weighed;
    };
    const auto takes = [](const engine::Button& button, Vec2 at) {
        const auto under = engine::input().widgetsAt(at);
        return !under.empty() && under.front() == &button;
    };
    // Beyond the button as it draws, none takes a tap on any of them.
    std::vector<engine::Handle<>> smaller;
    for (const auto& marker : markers.children()) {
        if (!marker->visible()) continue;
        if (marker->scale().x < 1) smaller.emplace_back(*marker);
        const Weighed weighed = weigh(*marker);
        const engine::Rect& full = weighed.full;
        for (const engine::Rect& other : weighed.others)
            for (float x = std::max(full.left(), other.left()) + 1; x < std::min(full.right(), other.right()); x += 3)
                for (float y = std::max(full.bottom(), other.bottom()) + 1; y < std::min(full.top(), other.top());
                     y += 3)
                    if (!weighed.drawn.contains({x, y}) && takes(*weighed.button, {x, y}))
                        ADD_FAILURE() << weighed.name << "'s marker takes a tap at " << x << "," << y << " off another";
    }
    ASSERT_FALSE(smaller.empty());
    // One drawn smaller with room round it takes taps as far as at its size, looked at in the middle of the window.
    int roomy = 0;
    for (const engine::Handle<>& marker : smaller) {
        map.moveToPos(marker->position().x, marker->position().y);
        settle();
        if (!marker || !marker->visible() || marker->scale().x >= 1) continue;
        const Weighed weighed = weigh(*marker);
        const engine::Rect& full = weighed.full;
        if (std::ranges::any_of(weighed.others, [&full](const engine::Rect& other) { return overlaps(full, other); }))
            continue;
        ++roomy;
        for (const Vec2 corner : {Vec2{2, 2}, Vec2{full.size.width - 2, full.size.height - 2}})
            EXPECT_TRUE(takes(*weighed.button, full.origin + corner))
                << weighed.name << "'s marker, drawn at " << weighed.scale << ", at " << corner.x << "," << corner.y
                << " of its full size";
    }
    EXPECT_GT(roomy, 0) << "of " << smaller.size() << " drawn smaller, one with room round it";
}

TEST_F(Convoys, MarkersOfCartsPlacedAgainAsNamesComeBackFromUnderCartsOnTheRoadStandOverNoCart) {
    UIWorldMap& map = enterTheCrowd();
    // Carts set out from cities of the crowd with a marker of their own, each for a city beside it: the names and
    // flags on their way make way for them as they pass and come back behind them.
    std::vector<std::pair<int32_t, int32_t>> legs;
    int32_t cart = FirstCart + 1;
    for (const auto& [id, city] : map._cities()) {
        const MapCity* from = worldMap().city(id);
        if (!from || from->joins.empty() || legs.size() >= 8 || id % 2 != 0) continue;
        legs.emplace_back(id, from->joins.begin()->first);
    }
    ASSERT_FALSE(legs.empty());
    for (const auto& [from, to] : legs)
        cartMoves(cart++, from, to);
    std::set<std::string> over;
    for (int tenth = 0; tenth < 150; ++tenth) {
        run(0.1);
        for (const std::string& found : covering(map))
            if (found.ends_with("over a cart")) over.insert(found);
    }
    EXPECT_THAT(over, testing::IsEmpty()) << "while the carts roll";
    settle();
    EXPECT_THAT(covering(map), testing::IsEmpty()) << "once they rest";
}

TEST_F(Convoys, MarkersOfCartsStandOverNoCartThatSetsOutFromTheFirstFrameOfItsMove) {
    UIWorldMap& map = enterTheCrowd();
    // The move's push tells the leg of a cart that sets out: the markers near make way for it at once, not only once
    // the cart has planned its steps.
    std::vector<std::pair<int32_t, int32_t>> legs;
    for (const auto& [id, city] : map._cities()) {
        const MapCity* from = worldMap().city(id);
        if (!from || from->joins.empty() || legs.size() >= 8 || id % 2 != 0) continue;
        legs.emplace_back(id, from->joins.begin()->first);
    }
    ASSERT_FALSE(legs.empty());
    int32_t cart = FirstCart + 1;
    for (const auto& [from, to] : legs)
        cartMoves(cart++, from, from);
    settle();
    ASSERT_THAT(covering(map), testing::IsEmpty()) << "while the carts rest";
    cart = FirstCart + 1;
    for (const auto& [from, to] : legs)
        cartMoves(cart++, from, to);
    std::set<std::string> over;
    for (int frame = 0; frame < 8; ++frame) {
        run(1.0 / 60);
        for (const std::string& found : covering(map))
            if (found.ends_with("over a cart")) over.insert(found + " in frame " + std::to_string(frame));
    }
    EXPECT_THAT(over, testing::IsEmpty());
}

TEST_F(Convoys, AMarkerOfCartsMovedAsideGoesBackToItsPlaceOnceThatIsClearAgainGlidingAndMovesOnceWhileAsideStays) {
    const Placed placed = crowdOfCartsAfresh();
    UIWorldMap& map = *placed.map;
    const auto& places = placed.places;
    const auto& boxedIn = placed.boxedIn;
    const auto& crowded = placed.crowded;
    const auto cityName = [&map](int32_t city) { return map._cities().at(city).name; };

    // The bubbles come: a marker under one moves off it, at once and once, and then stays while they stand.
    writeMapData()._eventList = placed.bubbles;
    DispatchEvent(GameEvent_UIMap_City_Event);
    std::set<int32_t> aside;
    for (const auto& [city, moved] : watchMarkers(30)) {
        EXPECT_LE(moved.setOff, 1) << cityName(city) << "'s marker as the bubbles came";
        if (moved.setOff > 0) aside.insert(city);
    }
    EXPECT_THAT(covering(map), testing::IsSubsetOf(crowded)) << "with the bubbles";
    ASSERT_FALSE(aside.empty()) << "a marker that a bubble moved aside";
    for (const auto& [city, moved] : watchMarkers(90))
        EXPECT_LE(moved.setOff, boxedIn.contains(city) ? 1 : 0)
            << cityName(city) << "'s marker while the bubbles stand";

    // They go: within two seconds every marker stands in its place again, at its size, having glided there once.
    constexpr int Frames = 60;
    constexpr float Glide = 15, Near = 5;
    writeMapData()._eventList.clear();
    DispatchEvent(GameEvent_UIMap_City_Event);
    for (const auto& [city, moved] : watchMarkers(Frames)) {
        const MarkerPlace& place = places.at(city);
        EXPECT_LE(moved.setOff, aside.contains(city) ? 1 : 0) << cityName(city) << "'s marker as the bubbles went";
        EXPECT_LE(moved.longest, Glide) << cityName(city) << "'s marker jumped";
        if (boxedIn.contains(city)) continue;
        EXPECT_LT((moved.end.at - place.at).length(), Near) << cityName(city) << "'s marker is not back in its place";
        EXPECT_EQ(moved.end.scale, place.scale) << cityName(city) << "'s marker";
    }
    EXPECT_THAT(covering(map), testing::IsSubsetOf(crowded)) << "once the bubbles went";
}

TEST_F(Convoys, AMarkerOfCartsThatACartSettingOutMovedAsideGoesBackToItsPlaceOnceTheCartHasGone) {
    // So many that roads crowd, as in a war hour. The carts' roads cross the whole reach of 平夷's, 耒阳's and 郴县's
    // markers: each finds no place near clear of a cart's whole way, and stands aside farther once rather than just off
    // where the cart is, where the cart would come over it again as it rolls on.
    cartsSetOutAmongMarkers(0, 20, {"平夷", "耒阳", "郴县"});
}

TEST_F(Convoys, AMarkerOfCartsInACrowdedSpotMovesOffTheCartsSettingOutByAFullGapAndBack) {
    // Fewer, from other cities: 丹徒's marker, drawn small in a crowded spot, stands in the way of its own city's cart
    // as that sets out for 无锡, and finds no clear place near as the cart comes over it. It stays where it stood until
    // the cart has rolled on a little, rather than stand at its city's spot at its full size over the cart, and move
    // off it again a moment later.
    // 泉陵's own cart leaves by a road through all of its marker's reach.
    cartsSetOutAmongMarkers(1, 8, {"丹徒", "泉陵"});
}

TEST_F(Convoys, AMarkerOfCartsTurnsToAMenuAndBackAsItsCityGainsOrLosesAnEventWithNoMoveOfTheCarts) {
    weiCartRestsAtHome();
    const int bubbles = count("_eventMarker");
    const int32_t event = 10'100;
    writeMapData()._eventList[event] = {.guid = event, .type = 1, .typeId = 1, .time = 600, .cityId = Home};
    DispatchEvent(GameEvent_UIMap_City_Event);
    settle();
    EXPECT_EQ(count("_eventMarker"), bubbles) << "the event's marker under the menu's";
    tap("_wagonMarker");
    settle();
    ASSERT_TRUE(shown("_menu")) << "the menu of the city's event and carts";
    EXPECT_FALSE(shown("_jiebiaoButton"));
    tap(*node("_menu").children().back());
    settle();

    writeMapData()._eventList.clear();
    DispatchEvent(GameEvent_UIMap_City_Event);
    settle();
    EXPECT_EQ(count("_eventMarker"), bubbles);
    tap("_wagonMarker");
    settle();
    EXPECT_FALSE(shown("_menu")) << "a menu of no event";
    EXPECT_TRUE(shown("_jiebiaoButton")) << "the city's carts at once";
}

TEST_F(Convoys, MarkersOfCartsOnAFreshMapStandApartWhereTheirCitiesLieClose) {
    // Of a crowd of carts, where cities lie so close that their markers find room near neither at their size, as
    // 毗陵's and 秣陵's or 沔阳's and 垫江's: each stays clear of the other's, drawn smaller, before it lies over it.
    const Placed placed = crowdOfCartsAfresh();
    std::set<std::string> over;
    for (const int32_t city : placed.boxedIn)
        over.insert(placed.map->_cities().at(city).name);
    EXPECT_THAT(over, testing::IsEmpty()) << "by so much as a sliver";
    EXPECT_THAT(placed.crowded, testing::IsEmpty());
}

// What befalls a cart while its robbery's question stands open: the server refuses the robbery, which opens no fight
// without sides but says why, in the rob list's words, and leaves the player on the map.
TEST_F(Convoys, AWarFlagFliesClearOfTheCarts) {
    // Strong lords walk into and out of cities by every road, as in a war hour, while a cart rests in each city, and
    // while it sets out from there: the war flag that trails each lord flies on the side of its pole that leaves the
    // carts clear, or is furled, and at no frame hides a cart, which a player taps to rob.
    constexpr float Sliver = 3;
    constexpr size_t Cities = 6;
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    UIWorldMap& map = enter();
    for (const bool rolling : {false, true}) {
        SCOPED_TRACE(rolling ? "carts setting out" : "carts at rest");
        std::vector<std::pair<int32_t, int32_t>> legs, carts;
        for (const auto& [city, view] : map._cities())
            if (const MapCity* place = worldMap().city(city); place && !place->joins.empty() && carts.size() < Cities) {
                carts.emplace_back(city, place->joins.begin()->first);
                for (const auto& [next, road] : place->joins) {
                    legs.emplace_back(next, city);
                    legs.emplace_back(city, next);
                }
            }
        int32_t cart = FirstCart;
        for (const auto& [from, to] : carts)
            cartMoves(cart++, from, from);
        settle();
        int32_t army = 880'000'001;
        for (const auto& [from, to] : legs)
            test::deliver(msg::MoveNotify{.army = army++,
                                          .name = "路人",
                                          .from = from,
                                          .to = to,
                                          .side = MapSide::Wei,
                                          .speed = msg::MoveNotify::MarchSpeed,
                                          .rune = 8},
                          Connection::Map);
        cart = FirstCart;
        if (rolling)
            for (const auto& [from, to] : carts)
                cartMoves(cart++, from, to);
        int flown = 0, over = 0;
        std::string first;
        for (int frame = 0; frame < 200; ++frame) {
            run(Tick);
            const std::vector<const engine::Node*> shownCarts = shownNamed("_cartButton");
            for (const engine::Node* flag : shownNamed(std::string(MarcherFlagName))) {
                // Where it draws, faded out or not.
                engine::Node& flying = const_cast<engine::Node&>(*flag);
                const uint8_t opacity = flying.opacity();
                flying.setOpacity(255);
                const engine::Rect drawn = paintedBounds(flying);
                flying.setOpacity(opacity);
                flown += !drawn.empty();
                for (const engine::Node* shownCart : shownCarts)
                    if (const engine::Rect common = drawn.intersection(shownCart->worldBounds());
                        common.size.width > Sliver && common.size.height > Sliver && ++over == 1)
                        first = fmt::format("frame {}: {:.0f}x{:.0f} over the cart at {:.0f},{:.0f}", frame,
                                            common.size.width, common.size.height, shownCart->worldBounds().origin.x,
                                            shownCart->worldBounds().origin.y);
            }
        }
        // Beside the carts setting out by their roads many are furled, but not all.
        EXPECT_GT(flown, rolling ? 40 : 300);
        EXPECT_EQ(over, 0) << "of " << flown << " flags flown, the first " << first;
        for (army = 880'000'001; army < 880'000'001 + int32_t(legs.size()); ++army)
            test::deliver(msg::MapRemoveNotify{army, 0}, Connection::Map);
        for (cart = FirstCart; cart < FirstCart + int32_t(carts.size()); ++cart)
            cartLeaves(cart);
        settle();
    }
}

TEST_F(Convoys, ACartThatComesToRestBesideItsCityStandsOffTheLordsWhoStandThere) {
    // A lord stands in each of many cities, and a cart rolls into each from a neighbour: the carts draw over the
    // lords, and one that rests beside its city's palace, clear of it, stands clear of their figures too, which rise
    // over the palace; and so does one that found no room off the palace, over it. The cities' markers of carts, with
    // the lords and the names round them, find no place clear of some carts' next steps as those roll in, as 京口's:
    // they give way while the carts pass, and stand over none.
    constexpr float Sliver = 3;
    constexpr int32_t Carts = 30;
    UIWorldMap& map = enterTheCrowd();
    std::map<int32_t, int32_t> into; // the cities the carts roll into, by cart
    int32_t cart = FirstCart + 500, lord = 880'000'001;
    for (const auto& [city, view] : map._cities())
        if (const MapCity* place = worldMap().city(city);
            place && !place->joins.empty() && cart < FirstCart + 500 + Carts) {
            map.addPlayer({.id = lord++, .heroId = 1, .city = city, .name = "路人"});
            into[cart++] = city;
        }
    settle();
    for (const auto& [id, city] : into)
        cartMoves(id, worldMap().city(city)->joins.begin()->first, city);
    for (const auto& [city, moved] : watchMarkers(int(40 / Tick)))
        EXPECT_THAT(moved.overRolling, testing::IsEmpty())
            << map._cities().at(city).name << "'s marker stood over a cart on the road, by so much";
    const std::vector<const engine::Node*> figures = shownNamed(std::string(MarcherFigureName));
    const engine::Node& pictures = *node(fmt::format("_cityPicture{}", Home)).parent();
    std::set<std::string> over;
    int resting = 0;
    for (const engine::Node* shown : shownNamed("_cartButton")) {
        const Vec2 at = shown->parent()->position();
        const auto city = std::ranges::min_element(into, {}, [&](const auto& entry) {
            const MapCity& place = *worldMap().city(entry.second);
            return (Vec2{float(place.x), float(place.y)} - at).length();
        });
        const MapCity& place = *worldMap().city(city->second);
        if ((Vec2{float(place.x), float(place.y)} - at).length() > 150) continue;
        ++resting;
        const engine::Rect area = shown->worldBounds();
        const bool overPalace = std::ranges::any_of(pictures.children(), [&](const auto& picture) {
            const engine::Rect common = area.intersection(paintedBounds(*picture));
            return picture->name().starts_with("_cityPicture") && common.size.width > 0 && common.size.height > 0;
        });
        for (const engine::Node* figure : figures)
            if ((figure->position() - Vec2{float(place.x), float(place.y)}).length() < 1)
                if (const engine::Rect common = area.intersection(paintedBounds(*figure));
                    common.size.width > Sliver && common.size.height > Sliver)
                    over.insert(map._cities().at(city->second).name + (overPalace ? " over its palace" : ""));
    }
    EXPECT_GT(resting, Carts / 2);
    EXPECT_THAT(over, testing::IsEmpty()) << "carts at rest over the lords who stand there";
}

/// How the lords stand in 成都 as carts come to rest there.
enum class Stack {
    Standing, ///< they stand there as the carts roll in
    MadeWay,  ///< they made way whole for their city's bubble
    ComeLater ///< they come once the carts have come to rest
};
struct StackCase {
    Stack stack;
    int carts;    ///< that roll in, each by another road
    int mostOver; ///< of those, how many may find no room off the lords
};
class ConvoysByAStack : public Convoys, public testing::WithParamInterface<std::tuple<const char*, StackCase>> {
protected:
    ConvoysByAStack() : Convoys(std::get<0>(GetParam())) {}
};

TEST_P(ConvoysByAStack, ACartAtRestBesideTheCityStandsOffItsLords) {
    // 成都 in a 4:3 window, with the team cards, the carts' marker and the names round its palace: a stack of lords
    // stands there, and carts come to rest beside it. The carts draw over the lords; they stand off them, over the
    // palace where no room is left off it, and make way for lords who come once they rest, as they would for a name.
    // Where no room is left off them either, a cart covers as little of them as it may: less than a quarter of a
    // figure, whose head and body still show.
    constexpr int32_t Chengdu = 530017;
    constexpr float Sliver = 3;
    const auto& [edition, test] = GetParam();
    engine::director().setFrameSize({1024, 768});
    for (int zone = 1; zone <= 15; ++zone)
        writeMapData()._fogData[zone] = true;
    if (test.stack == Stack::MadeWay)
        writeMapData()._eventList = {{1, MapEvent{.guid = 1, .type = 1, .typeId = 1, .time = 3600, .cityId = Chengdu}}};
    UIWorldMap& map = enter();
    DispatchEvent(GameEvent_UIMap_City_Event);
    map.moveMapToSelf(map._cities().at(Chengdu), true);
    // At no frame does the city's marker of carts, which stands where it was placed, lie over a cart as it comes to
    // rest or glides aside: the cart goes round it.
    std::vector<std::string> underMarker;
    const auto watch = [&](double seconds) {
        for (int frame = 0; frame < int(seconds / Tick); ++frame) {
            run(Tick);
            for (const engine::Node* marker : shownNamed("_wagonMarker"))
                for (const engine::Node* shown : shownNamed("_cartButton"))
                    if (const engine::Rect common = paintedBounds(*marker->parent()).intersection(shown->worldBounds());
                        common.size.width > Sliver && common.size.height > Sliver)
                        underMarker.push_back(fmt::format(
                            "{:.0f}x{:.0f} of the cart at {:.0f},{:.0f}", common.size.width, common.size.height,
                            shown->worldBounds().origin.x, shown->worldBounds().origin.y));
        }
    };
    const auto lordsCome = [&] {
        for (int32_t lord = 0; lord < 6; ++lord)
            map.addPlayer({.id = 880'000'001 + lord, .heroId = 1 + lord, .city = Chengdu, .name = "路人"});
        watch(4);
    };
    if (test.stack != Stack::ComeLater) lordsCome();
    settle();
    int32_t cart = FirstCart + 500;
    for (const auto& [from, road] : worldMap().city(Chengdu)->joins)
        if (cart < FirstCart + 500 + test.carts) cartMoves(cart++, from, Chengdu);
    watch(40);
    if (test.stack == Stack::ComeLater) lordsCome();
    EXPECT_THAT(underMarker, testing::IsEmpty()) << "under the marker of carts";
    const Vec2 spot{float(worldMap().city(Chengdu)->x), float(worldMap().city(Chengdu)->y)};
    std::vector<engine::Rect> lords;
    for (const engine::Node* shown : shownNamed(std::string(MarcherFigureName)))
        if ((shown->position() - spot).length() < 1) {
            engine::Node& figure = const_cast<engine::Node&>(*shown);
            const uint8_t opacity = figure.opacity();
            if (test.stack == Stack::MadeWay) {
                EXPECT_EQ(opacity, 0);
            }
            figure.setOpacity(255);
            lords.push_back(paintedBounds(figure));
            figure.setOpacity(opacity);
        }
    ASSERT_FALSE(lords.empty());
    int resting = 0;
    std::vector<std::string> over;
    for (const engine::Node* shown : shownNamed("_cartButton"))
        if ((shown->parent()->position() - spot).length() < 150) {
            ++resting;
            const engine::Rect drawn = shown->worldBounds();
            for (const engine::Rect& lord : lords)
                if (const engine::Rect common = drawn.intersection(lord);
                    common.size.width > Sliver && common.size.height > Sliver) {
                    over.push_back(fmt::format(
                        "{:.0f}x{:.0f} of the lord at {:.0f},{:.0f} under the cart at {:.0f},{:.0f}", common.size.width,
                        common.size.height, lord.origin.x, lord.origin.y, drawn.origin.x, drawn.origin.y));
                    EXPECT_LT(common.size.width * common.size.height, lord.size.width * lord.size.height / 4)
                        << over.back();
                    break;
                }
        }
    EXPECT_EQ(resting, test.carts);
    EXPECT_LE(over.size(), size_t(test.mostOver)) << testing::PrintToString(over);
    shot(fmt::format("cart-by-a-stack-{}-{}-{}", edition, int(test.stack), test.carts));
}

std::string stackCaseName(const testing::TestParamInfo<ConvoysByAStack::ParamType>& info) {
    constexpr std::array Stacks{"Standing", "MadeWay", "ComeLater"};
    const std::string edition = std::get<0>(info.param);
    return Stacks[size_t(std::get<1>(info.param).stack)] + (edition.empty() ? "" : "In" + edition);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvoysByAStack,
                         testing::Combine(testing::Values("", "tw"),
                                          testing::Values(StackCase{Stack::Standing, 3, 1},
                                                          StackCase{Stack::MadeWay, 3, 1},
                                                          StackCase{Stack::ComeLater, 2, 0})),
                         stackCaseName);

TEST_F(Convoys, ARobberyThatCannotBeFoughtOpensNoFightAndSaysWhy) {
    constexpr int32_t Chengdu = 530017;
    struct Case {
        const char* befalls;
        std::function<void(int32_t cart)> meanwhile;
        std::string tip;
    };
    // Each case's cart is the console's next; the one before has rolled on out of the camp.
    const std::vector<Case> cases{
        {"the cart rolls on",
         [this](int32_t cart) {
             run(21);
             cartMoves(cart, Home, Chengdu);
             test::deliver(msg::WagonListNotify{{{cart, Chengdu}}}, Connection::Map);
         },
         "镖车已离开，正前往成都"},
        {"the day's robberies are done elsewhere",
         [this](int32_t) {
             server().world().runCommand(fmt::format("set demo {} 3", int(G_VALUE_ROB_WAGON)));
             run(1);
         },
         "每天最多可劫镖3次"},
    };
    int32_t cart = FirstCart;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.befalls);
        weiCartRestsAtHome();
        test::deliver(msg::WagonListNotify{{{cart, Home}}}, Connection::Map);
        writeMapData().gcity = Home;
        writeMapData()._CurrentSoldierCount = 80;
        tap("_wagonMarker");
        settle();
        ASSERT_TRUE(shown("_jiebiaoButton"));
        tap("_jiebiaoButton");
        settle();
        ASSERT_TRUE(shows("是否确定打劫"));
        test.meanwhile(cart++);
        int ended = 0;
        engine::Node listener;
        AddEvent(GameEvent_RobWagon, listener, [&] { ++ended; });
        tap("_confirmButton");
        run(0.3);
        EXPECT_TRUE(shows(test.tip));
        settle();
        EXPECT_FALSE(isUIOpen(UIType_UIBattleRobWagon));
        EXPECT_TRUE(isUIOpen(UIType_WorldMap));
        EXPECT_EQ(ended, 0) << "no robbery to end";
        CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
    }
}

// A robbery begun from the map waits for its answer only while the map stands and its connection holds: a robbery
// whose answer a reconnection has given up, or whose map the lord has left, listens for its record no longer, and a
// record that comes afterwards opens no fight over the screen he is on.
TEST_F(Convoys, ARobberyWaitsNoLongerOnceTheMapIsLeftOrTheConnectionDrops) {
    struct Case {
        const char* what;
        std::function<void()> then;
    };
    const std::vector<Case> cases{
        {"the map is left before the answer", [] { CloseUI(UIType_WorldMap, Closing::AtOnce); }},
        {"the connection drops before the answer",
         [this] {
             RelinkGame(true);
             awaitLogin();
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        weiCartRestsAtHome();
        test::deliver(msg::WagonListNotify{{{FirstCart, Home}}}, Connection::Map);
        writeMapData().gcity = Home;
        writeMapData()._CurrentSoldierCount = 80;
        tap("_wagonMarker");
        settle();
        tap("_jiebiaoButton");
        settle();
        ASSERT_TRUE(shows("是否确定打劫"));
        const size_t before = ListenerCount(GameEvent_RobFightPushed);
        tap("_confirmButton");
        ASSERT_GT(ListenerCount(GameEvent_RobFightPushed), before) << "the robbery listens for its record";
        test.then();
        settle();
        EXPECT_EQ(ListenerCount(GameEvent_RobFightPushed), before);
        test::deliver(msg::RobFightInfoNotify{{test::pitchedBattle(1, 6)}}, Connection::Map);
        run(1);
        EXPECT_FALSE(isUIOpen(UIType_UIBattleRobWagon)) << "no fight over what the lord went to";
        if (isUIOpen(UIType_UIBattleRobWagon)) CloseUI(UIType_UIBattleRobWagon, Closing::AtOnce);
        if (isUIOpen(UIType_WorldMap)) CloseUI(UIType_WorldMap, Closing::AtOnce);
        settle();
        server().world().runCommand(fmt::format("set demo {} 0", int(G_VALUE_ROB_WAGON)));
        run(30);
    }
}

TEST_F(Convoys, ARobberyWhoseRecordNeverComesEndsAsAFinishedFightWould) {
    enter();
    int closed = 0;
    engine::Node listener;
    AddEvent(GameEvent_RobWagon, listener, [&] { ++closed; });
    OpenUI(UIType(UIType_UIBattleRobWagon));
    run(5);
    EXPECT_TRUE(isUIOpen(UIType_UIBattleRobWagon));
    EXPECT_EQ(closed, 0);
    run(6);
    settle();
    EXPECT_FALSE(isUIOpen(UIType_UIBattleRobWagon));
    EXPECT_TRUE(isUIOpen(UIType_WorldMap));
    EXPECT_EQ(closed, 1);
}

TEST_F(Convoys, EachActionHasItsLineAndAnUnknownOneNone) {
    const auto line = [](int action) {
        return convoyRecordText({.type = 1, .action = action, .executor = "张三", .time = 0});
    };
    EXPECT_THAT(line(1), testing::HasSubstr("你成功打劫了@张三@的兵器车"));
    EXPECT_THAT(line(3), testing::HasSubstr("@张三@成功打劫了你的兵器车"));
    EXPECT_THAT(line(6), testing::HasSubstr("你成功护送了@张三@的兵器车"));
    EXPECT_EQ(line(7), "");
}

} // namespace
} // namespace velmora
