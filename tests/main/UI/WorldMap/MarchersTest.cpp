#include "app/config/BuildSettings.h"
#include "app/config/Edition.h"
#include "engine/render/Texture.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Text.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/Session.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/Toolkit/Teams.h"
#include "main/UI/WorldMap/CartLeg.h"
#include "main/UI/WorldMap/MapMarchers.h"
#include "main/UI/WorldMap/MapPlaces.h"
#include "main/UI/WorldMap/MapStage.h"
#include "main/Utility/Animation.h"
#include "tests/main/UI/Framework/ProbeScreens.h"

#include <random>
#include <set>
#include <sstream>

namespace velmora {
namespace {

constexpr int GuanYu = 5444;
constexpr int32_t Lord = 77, West = 370178, Middle = 500185, East = 580187;

/// Whether two rectangles share more than an edge.
bool meet(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect common = a.intersection(b);
    return common.size.width > 0 && common.size.height > 0;
}

/// The screen's controls over all the map but a band 200 wide and 100 high just above a city's spot (or `up` higher):
/// as crowded round it as in a war hour, with room for its plate only where a road from above runs in.
std::vector<engine::Rect> allButTheBandAbove(engine::Vec2 spot, float up = 0) {
    constexpr float Far = 5000;
    const float low = 30 + up;
    return {{{spot.x - Far, spot.y - Far}, {2 * Far, Far + low}},
            {{spot.x - Far, spot.y + low + 100}, {2 * Far, Far}},
            {{spot.x - Far, spot.y + low}, {Far - 100, 100}},
            {{spot.x + 100, spot.y + low}, {Far, 100}}};
}

MapCity city(int id, double x, double y) {
    MapCity made;
    made.id = id;
    made.x = x;
    made.y = y;
    return made;
}

/// A map context over the shipped cities, its layers on a screen.
class Marchers : public test::ProbeScreens {
protected:
    Marchers() {
        engine::Node& root = show(Plain).add<engine::Node>();
        for (auto& layer : _map.layers.pathLayers)
            layer = &root.add<engine::Node>();
        _map.layers.cityLayer = &root.add<engine::Node>();
        _map.layers.nameLayer = &root.add<engine::Node>();
        _map.layers.moveLayer = &root.add<engine::Node>();
        _map.layers.eventLayer = &root.add<engine::Node>();
        _map.layers.wagonEventLayer = &root.add<engine::Node>();
        _map.layers.fogLayer = &root.add<engine::Node>();
        _map.layers.ownPlateLayer = &root.add<engine::Node>();
        _root = &root;
        for (const auto& [id, base] : worldMap()._cities)
            _map.cities[id] = {.id = id, .name = base.name, .base = &base, .side = base.side - 1};
        session().gUid = Lord;
        session().g_CountryID = 0;
    }

    MapMarcher& add(int32_t city, int rune = 0, int32_t id = Lord) {
        return _marchers.addPlayer(
            {.id = id, .heroId = GuanYu, .city = city, .own = true, .name = "刘备", .vip = 3, .gz = 101, .rune = rune});
    }

    /// Every city's name and side plate where the map draws them; with `flags`, the holder's flag on the plate too.
    void labelCities(bool flags = false) {
        for (auto& [id, view] : _map.cities) {
            auto& plate = _map.layers.nameLayer->add<engine::Sprite>("#UI_gzdt_chengshiming.png");
            plate.setPosition({float(view.base->bx), float(view.base->by)});
            // The holder's flag on the plate's left end, as the map draws it, its pole standing up over the plate.
            if (const size_t side = size_t(view.side + 1); flags && side > 0 && side < MapStage::SideImages.size()) {
                auto& flag = plate.add<engine::Sprite>(std::string(MapStage::SideImages[side]));
                flag.setPosition({5, 12});
                flag.setScale(0.5f);
            }
            auto& name = _map.layers.nameLayer->add<engine::Text>(view.name, 14);
            name.setPosition({float(view.base->nx), float(view.base->ny)});
            view.sideNode = &plate;
            view.nameLabel = &name;
        }
    }

    /// Every city's picture where the map draws it.
    void pictureCities() {
        for (const auto& [id, view] : _map.cities) {
            auto& picture = _map.layers.cityLayer->add<engine::Sprite>(MapStage::cityImage(view.base->gid));
            picture.setName("_cityPicture" + std::to_string(id));
            picture.setPosition({float(view.base->ix), float(view.base->iy)});
        }
    }

    /// What draws of a city's name and side plate, each apart: the name, the plate, and the holder's flag that stands
    /// up over the plate's end, where the room above the rest of the plate is free.
    static std::vector<engine::Rect> drawnParts(const CityView& city) {
        std::vector<engine::Rect> parts{drawnBounds(*city.nameLabel)};
        if (city.sideNode->visible()) {
            parts.push_back(city.sideNode->worldBounds());
            for (const auto& flag : city.sideNode->children())
                parts.push_back(drawnBounds(*flag));
        }
        return parts;
    }

    /// What draws of a lord, each part of his look apart: his figure, and the ring round his feet, which lies wide and
    /// low under it.
    static std::vector<engine::Rect> lookParts(const MapMarcher& lord) {
        std::vector<engine::Rect> parts;
        for (const auto& look : lord.nodeAni->children())
            for (const auto& part : look->children())
                if (const engine::Rect painted = paintedBounds(*part); !painted.empty()) parts.push_back(painted);
        return parts;
    }

    /// Another city that a marcher's plate stands over, or the lords there, or for the lord's own the room over it
    /// where its lords' plate stands, off the figures round his feet, where a player would take it for the plate of the
    /// lords there; none.
    const CityView* cityUnderPlate(const MapMarcher& marcher) const {
        const engine::Vec2 feet = marcher.node->position();
        const auto world = [this](const engine::Rect& map) {
            return engine::Rect::between(_root->toWorld(map.origin),
                                         _root->toWorld(map.origin + engine::Vec2{map.size.width, map.size.height}));
        };
        const engine::Rect figure = _marchers.figureOf(marcher);
        const engine::Rect body = world({figure.origin + feet, figure.size}), plate = marcher.infoNode->worldBounds();
        // The lords are listed once for all the cities: listing them is the most of what this asks of the map.
        const std::vector<MapMarchers::LordPieces> lords = _marchers.lords();
        for (const auto& [id, view] : _map.cities) {
            if ((centre(id) - feet).length() < 1) continue;
            engine::Rect ground =
                world(ArmyId{marcher.id}.uid() == Lord ? groundUnderPlate(*view.base, *marcher.infoNode)
                                                       : cityGround(*view.base));
            for (const MapMarchers::LordPieces& lord : lords)
                if ((lord.figure->position() - centre(id)).length() < 1)
                    ground = joined(ground, paintedBounds(*lord.figure));
            if (overOtherGround(plate, body, ground)) return &view;
        }
        return nullptr;
    }

    /// A test that weighs the plates over the whole map, or in a city out of the window, looks at all of it.
    void lookEverywhere() {
        constexpr float Everywhere = 1e5f;
        view = engine::Rect{{-Everywhere, -Everywhere}, {2 * Everywhere, 2 * Everywhere}};
    }

    /// A lord set down alone in `city`, once his plate has been placed.
    const MapMarcher& lordAlone(int32_t city) {
        _marchers.addPlayer({.id = 5, .heroId = GuanYu, .city = city, .name = "守将乙", .vip = 4});
        run(MapMarchers::Tick * 2);
        return *_marchers.find(5);
    }

    /// A lord set down alone in `city`, the city set in the middle of the window first.
    const MapMarcher& lordAloneInTheMiddle(int32_t city) {
        const engine::Size window = engine::director().visibleSize();
        _map.layers.moveLayer->setPosition(engine::Vec2{window.width / 2, window.height / 2} - centre(city));
        return lordAlone(city);
    }

    /// As `lordAloneInTheMiddle`, with where his city's centre stands in the world.
    struct LordAt {
        const MapMarcher& lord;
        engine::Vec2 at;
    };
    LordAt lordAloneInTheMiddleAt(int32_t city) {
        const MapMarcher& lord = lordAloneInTheMiddle(city);
        return {lord, _map.layers.moveLayer->toWorld(centre(city))};
    }

    /// A control over all of a lord's figure but his feet, reaching far up and aside over his head (`at`: his city's
    /// centre in the world).
    engine::Rect overAllButHisFeet(const MapMarcher& lord, engine::Vec2 at) {
        const engine::Rect figure = _marchers.figureOf(lord);
        const float far = 4 * lord.infoNode->size().width;
        return engine::Rect::between(at + engine::Vec2{figure.left() - far, figure.bottom() + figure.size.height / 4},
                                     at + engine::Vec2{figure.right() + far, figure.top() + far});
    }

    /// The controls that box a lord's plate in beside him on one side (`side` 1 his right, -1 his left): over and under
    /// him and on his other side, and on this one a piece right beside his figure, room for one plate and a little past
    /// it, then more.
    std::vector<engine::Rect> boxedInBeside(const MapMarcher& lord, engine::Vec2 at, float side) {
        const engine::Rect figure = _marchers.figureOf(lord);
        const engine::Size size = lord.infoNode->size();
        const float step = plateStep(*lord.infoNode), far = 3 * size.width;
        const float low = figure.bottom() - 3 * step, high = figure.top() + 3 * step;
        constexpr float Piece = 40, Room = 24;
        const float edge = side > 0 ? figure.right() : figure.left();
        const float gapFrom = edge + side * Piece, gapTo = gapFrom + side * (size.width + Room);
        const auto band = [&](float from, float to, float bottom, float top) {
            return engine::Rect::between(at + engine::Vec2{std::min(from, to), bottom},
                                         at + engine::Vec2{std::max(from, to), top});
        };
        return {band(figure.left() - far, figure.right() + far, figure.top(), high),
                band(figure.left() - far, figure.right() + far, low, figure.bottom()),
                band(edge - side * (figure.size.width + far), edge - side * figure.size.width, low, high),
                band(edge, gapFrom, low, high), band(gapTo, gapTo + side * far, low, high)};
    }

    static int32_t named(std::string_view name) {
        for (const auto& [id, base] : worldMap()._cities)
            if (base.name == name) return id;
        return 0;
    }

    static engine::Vec2 centre(int32_t id) {
        const MapCity& base = *worldMap().city(id);
        return {float(base.x), float(base.y)};
    }

    struct Road {
        size_t number;
        int32_t from, to;
    };
    /// Every road of the map, each way, in rounds whose roads end far apart, that marchers on them at once do not meet.
    static std::vector<std::vector<Road>> roadsInRounds() {
        std::vector<Road> roads;
        for (const auto& [id, base] : worldMap()._cities)
            for (const auto& [to, join] : base.joins)
                roads.push_back({roads.size(), id, to});
        std::vector<std::vector<Road>> rounds;
        std::vector<bool> taken(roads.size());
        for (size_t first = 0; first < roads.size();) {
            std::vector<Road>& round = rounds.emplace_back();
            std::vector<engine::Vec2> ends;
            for (size_t k = first; k < roads.size(); ++k) {
                const auto far = [&ends](int32_t city) {
                    return std::ranges::all_of(ends,
                                               [&](engine::Vec2 end) { return (centre(city) - end).length() > 500; });
                };
                if (taken[k] || !far(roads[k].from) || !far(roads[k].to)) continue;
                taken[k] = true;
                ends.push_back(centre(roads[k].from));
                ends.push_back(centre(roads[k].to));
                round.push_back(roads[k]);
            }
            while (first < roads.size() && taken[first])
                ++first;
        }
        return rounds;
    }

    static size_t roadCount(const std::vector<std::vector<Road>>& rounds) {
        size_t count = 0;
        for (const auto& round : rounds)
            count += round.size();
        return count;
    }

    engine::ScrollView _touchPanel;
    engine::Scope _open;
    MapContext _map{.touchPanel = _touchPanel, .open = _open.lifetime()};
    std::vector<std::string> asked;
    std::vector<engine::Rect> controls; ///< the screen's, over the map
    std::vector<int32_t> madeWay;       ///< the cities whose names and flags make way for the carts now
    /// Where the map is looked at, the window unless a test looks at more: only the plates near it are placed.
    std::optional<engine::Rect> view;
    engine::Node* _root = nullptr; ///< the map's layers
    MapMarchers _marchers{
        _map,
        {.ask = [this](std::string_view question, engine::Callback, engine::Callback) { asked.emplace_back(question); },
         .controls = [this] { return controls; },
         .makeWay = [this](const std::vector<int32_t>& cities) { madeWay = cities; },
         .view =
             [this] {
                 return view.value_or(engine::Rect{{}, engine::director().visibleSize()});
             },
         .cameOut =
             [this] {
                 if (cameOut) cameOut();
             }}};
    /// What the screen does as a lord comes out on the map.
    std::function<void()> cameOut;

    /// A frame of so many ticks drawn after them, as in a window, on a slow machine of several: what is asked late in
    /// it runs once for all of them, as it draws.
    void drawnFrame(int ticks) {
        struct Drawn {
            Drawn() { engine::director().setDrawsEachFrame(true); }
            ~Drawn() { engine::director().setDrawsEachFrame(false); }
        } drawn;
        run(Tick * ticks);
        engine::director().finishFrame();
    }
};

TEST(MarchLegs, EveryLegTakesSixtyStepsRoundItsBends) {
    const MapCity from = city(1, 0, 0), to = city(2, 600, 0), near = city(3, 60, 0);
    MapCity bent = from;
    bent.joins[2] = {.city = &to, .path = {{300, 0}, {300, 0}}}; // a bend repeated: a piece without length
    for (const auto& [start, target] : {std::pair<const MapCity*, const MapCity*>{&bent, &to}, {&from, &near}}) {
        MoveLeg leg;
        MapMarchers::initMoveInfo(leg, *start, *target);
        int steps = 0;
        std::optional<MapPoint> last;
        while (const auto point = MapMarchers::moveNext(leg, leg.distance / 60)) {
            last = point;
            ++steps;
        }
        EXPECT_EQ(steps, 60) << target->x;
        EXPECT_NEAR(last->x, target->x, 1e-6);
    }
}

TEST(MarchLegs, ACartCrossesANameOverAShortRoadAtOnceAndGoesOnSlowerBeyondIt) {
    // A road of 150 px, as from 成都 down to 什邡: its city's name lies across it just below where the cart rests, with
    // no way round within its stray between the names beside it, a control and the marker of carts; the next city's
    // name lies across it below the end.
    CartLeg leg{.drawn = {346, 1089}, .road = {346, 1102}, .rest = engine::Vec2{304, 955}};
    leg.shape = {{{-32, -8}, {64, 52}}, {{-32, -23}, {70, 67}}};
    const engine::Rect first{{292, 1030}, {102, 31}}, next{{250, 892}, {102, 31}};
    leg.fixed = {first, next, {{140, 978}, {102, 31}}, {{340, 962}, {92, 94}}, {{182, 1017}, {44, 44}}};
    for (int k = 1; k <= 60; ++k)
        leg.steps.push_back({.road = leg.road + (*leg.rest - leg.road) * (float(k) / 60), .right = false});
    const std::vector<engine::Vec2> plan = planCartLeg(leg);
    ASSERT_EQ(plan.size(), leg.steps.size());
    const auto covering = [&](engine::Vec2 at) {
        return std::ranges::any_of(leg.shape, [&](const engine::Rect& part) {
            const engine::Rect there{{at.x - part.right(), at.y + part.bottom()}, part.size};
            return std::ranges::any_of(leg.fixed, [&](const engine::Rect& piece) { return meet(there, piece); });
        });
    };
    int covered = 0;
    engine::Vec2 drawn = leg.drawn, road = leg.road;
    for (size_t k = 0; k < plan.size(); ++k) {
        covered += covering(plan[k]);
        const engine::Vec2 moved = plan[k] - drawn, along = leg.steps[k].road - road;
        // It glides no more than a glide's step past its road's, and goes on at no less than its slowest share.
        EXPECT_LE((moved - along).length(), CartGlide + 0.5f) << k;
        EXPECT_GE(moved.x * along.x + moved.y * along.y, CartSlowest * (along.x * along.x + along.y * along.y) - 0.5f)
            << k;
        EXPECT_LE(std::abs(plan[k].x - leg.steps[k].road.x), CartStray + 5) << k;
        EXPECT_LE(std::abs(plan[k].y - leg.steps[k].road.y), CartStray + 5) << k;
        drawn = plan[k];
        road = leg.steps[k].road;
    }
    // Across its city's name as fast as it glides, then slower than its road, clear of the next city's name: where it
    // kept its road's pace beyond the first, it crept over it for two seconds and a half.
    EXPECT_LE(covered, 10) << "steps over a name, a control or the marker";
}

TEST(MarchLegs, ACartAtRestGlidesRoundTheBubblesInItsWay) {
    // A cart glides 200 px aside to its place at rest beside its city: straight where nothing lies across its way,
    // round a marker of carts or a control that does, which stand where they are and would hide it, as fast as it may,
    // also by a lane just as wide as it is; where none lets it by, straight on over what it must.
    const std::vector<engine::Rect> shape{{{-32, -8}, {64, 52}}, {{-32, -23}, {70, 67}}};
    const engine::Vec2 from{300, 1000}, to{500, 1000};
    const engine::Rect marker{{350, 1030}, {92, 94}};
    struct Case {
        const char* what;
        std::vector<engine::Rect> obstacles;
        size_t most;  ///< steps it takes at most
        int covering; ///< steps over an obstacle
    };
    for (const Case& test : {
             Case{"nothing across its way", {{{200, 1200}, {92, 94}}}, 20, 0},
             Case{"a marker across its way", {marker}, 26, 0},
             Case{"a marker above and a bubble below", {marker, {{300, 930}, {150, 30}}}, 26, 0},
             Case{"one bubble over all of it", {{{0, 700}, {800, 600}}}, 20, 20},
         }) {
        SCOPED_TRACE(test.what);
        const std::vector<engine::Vec2> way = planCartGlide(from, to, shape, test.obstacles);
        ASSERT_FALSE(way.empty());
        EXPECT_EQ(way.back(), to);
        EXPECT_LE(way.size(), test.most);
        int covering = 0;
        engine::Vec2 at = from;
        for (const engine::Vec2 next : way) {
            EXPECT_LE((next - at).length(), CartGlide + 0.01f);
            covering += std::ranges::any_of(test.obstacles, [&](const engine::Rect& obstacle) {
                return std::ranges::any_of(shape, [&](const engine::Rect& part) {
                    return meet({part.origin + next, part.size}, obstacle);
                });
            });
            at = next;
        }
        EXPECT_EQ(covering, test.covering);
    }
}

TEST(MarchLegs, PostsFollowThePalaceBands) {
    const std::pair<int, std::optional<int>> cases[] = {{0, 1},  {4, 5},  {5, 6},    {12, 6},   {13, 7},
                                                        {36, 8}, {37, 9}, {100, 10}, {101, {}}, {-1, {}}};
    for (const auto& [rank, post] : cases)
        EXPECT_EQ(officialPost(rank), post) << rank;
}

TEST(FigureWeighing, UnderRectanglesCountsThePointsThatTheWeighingAtEachPointCounts) {
    // The map weighs its lords under the controls by the columns and rows of the grid each control takes; the journeys
    // weigh them point by point. Both count the same points: at a control's or the window's edge lying on a line of the
    // grid, where controls overlap, past the window's edge and over a figure too small to weigh.
    const auto byPoints = [](const engine::Rect& figure, const engine::Rect& window,
                             const std::vector<engine::Rect>& controls) {
        return outFromUnder(
            figure, window,
            [&](engine::Vec2 point) {
                return std::ranges::any_of(controls,
                                           [&](const engine::Rect& control) { return control.contains(point); });
            },
            [&](engine::Vec2 point) { return window.contains(point); });
    };
    const auto same = [&](const engine::Rect& figure, const engine::Rect& window,
                          const std::vector<engine::Rect>& controls) {
        const OutFromUnder want = byPoints(figure, window, controls), got = outFromUnder(figure, window, controls);
        return want.drawn == got.drawn && want.out == got.out;
    };
    // The grid over {0, 0, 22, 22} has its lines at 3, 5, ... 19 each way.
    const engine::Rect figure{{0, 0}, {22, 22}}, wide{{-100, -100}, {200, 200}};
    struct Case {
        engine::Rect figure, window;
        std::vector<engine::Rect> controls;
        int drawn, out;
    };
    const std::vector<Case> cases{
        {figure, wide, {}, 81, 81},
        {figure, wide, {{{-10, -10}, {15, 40}}}, 81, 63},               // up to the column at 5, that one among them
        {figure, wide, {{{5, 5}, {6, 6}}}, 81, 65},                     // from line to line: 5 and 7, 9, 11 each way
        {figure, wide, {{{4, 0}, {2, 22}}, {{5, 0}, {2, 22}}}, 81, 63}, // overlapping on the column at 5
        {figure, wide, {{{19, 19}, {5, 5}}}, 81, 80},                   // the far corner alone
        {figure, {{0, 0}, {11, 22}}, {}, 45, 45},                       // the window ends on the column at 11
        {figure, {{0, 0}, {11, 22}}, {{{10, -5}, {40, 40}}}, 45, 36},   // a control past the window takes its edge
        {figure, {{50, 50}, {10, 10}}, {}, 0, 0},
        {{{0, 0}, {6, 30}}, wide, {}, 0, 0}, // too narrow to weigh
    };
    for (const Case& weighed : cases) {
        const OutFromUnder got = outFromUnder(weighed.figure, weighed.window, weighed.controls);
        EXPECT_EQ(got.drawn, weighed.drawn) << weighed.controls.size() << " " << weighed.window.size.width;
        EXPECT_EQ(got.out, weighed.out) << weighed.controls.size() << " " << weighed.window.size.width;
        EXPECT_TRUE(same(weighed.figure, weighed.window, weighed.controls));
    }
    // Figures, windows and controls of whole and quarter units, whose edges fall on the grid's lines often.
    std::mt19937 random(43);
    const auto at = [&random](int from, int to) {
        return float(std::uniform_int_distribution(from * 4, to * 4)(random)) / 4;
    };
    const auto rect = [&](int from, int to, int most) {
        return engine::Rect{{at(from, to), at(from, to)}, {at(0, most), at(0, most)}};
    };
    int differ = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        std::vector<engine::Rect> controls(size_t(std::uniform_int_distribution(0, 4)(random)));
        for (engine::Rect& control : controls)
            control = rect(-20, 60, 40);
        differ += !same(rect(0, 40, 40), trial % 3 ? wide : rect(-10, 40, 60), controls);
    }
    EXPECT_EQ(differ, 0);
}

TEST_F(Marchers, AMarcherCountsAsInTheNextCityFromTheFirstStepOfEachLeg) {
    const auto route = worldMap().getPath(West, East);
    ASSERT_TRUE(route && route->cities.size() >= 2);
    const int32_t second = route->cities.front()->id;
    MapMarcher& marcher = add(West);
    EXPECT_EQ(marcher.node->position(), centre(West));

    _marchers.moveTo(Lord, East);
    run(0.15);
    EXPECT_EQ(marcher.city->id, second);
    run(MapMarchers::Tick * 61 * double(route->cities.size()) + 0.2);
    EXPECT_FALSE(marcher.marching);
    EXPECT_EQ(marcher.city->id, East);
    EXPECT_NEAR(marcher.node->x(), centre(East).x, 0.5);
    EXPECT_NEAR(marcher.node->y(), centre(East).y, 0.5);
}

TEST_F(Marchers, AMoveForAMarchingArmyStartsAfreshFromWhereThePushSays) {
    MapMarcher& marcher = add(West);
    _marchers.moveTo(Lord, East);
    run(1);
    add(Middle);
    EXPECT_FALSE(marcher.marching);
    _marchers.moveTo(Lord, West);
    run(0.15);
    EXPECT_EQ(marcher.city->id, West);
    EXPECT_TRUE(marcher.marching);
    // A move to where it stands, or for an army not on the map, is nothing.
    _marchers.moveTo(Lord, West);
    _marchers.moveTo(Lord + 1, East);
    EXPECT_EQ(_marchers.find(Lord + 1), nullptr);
}

TEST_F(Marchers, StrongLordsFlyAFlagThatFollowsTwoSecondsBehind) {
    EXPECT_FALSE(add(West, 5).node1);
    _marchers.removePlayer(Lord);
    MapMarcher& marcher = add(West, 7);
    ASSERT_TRUE(marcher.node1);
    EXPECT_EQ(marcher.nodeAni1->fileName(), "csb/texiao/ui/T_gz_zhanqitx_2.csb");
    EXPECT_FALSE(marcher.node1->visible());
    _marchers.moveTo(Lord, East);
    run(1.9);
    EXPECT_FALSE(marcher.node1->visible());
    run(0.3);
    EXPECT_TRUE(marcher.node1->visible());
}

TEST_F(Marchers, AStrongLordsFlagIsFurledTwoSecondsAfterHeStopsHoweverHeStops) {
    // The flag trails only while he marches: stopped at his road's end, by a push that sets him down where he stands,
    // or stepping straight into a city, it is furled once it would have caught up with him, and is not left flying
    // over the road where it last trailed, over whatever stands or parks there later.
    const std::vector<std::pair<std::string, std::function<void()>>> stops{
        {"at his road's end",
         [&] {
             for (int step = 0; step < 6000 && _marchers.find(Lord)->marching; ++step)
                 run(0.1);
         }},
        {"set down on the road", [&] { add(West, 7); }},
        {"stepping into a city", [&] { _marchers.standIn(Lord, _map.cities.at(East)); }},
    };
    for (const auto& [how, stop] : stops) {
        MapMarcher& marcher = add(West, 7);
        _marchers.moveTo(Lord, East);
        run(4);
        ASSERT_TRUE(marcher.marching) << how;
        ASSERT_TRUE(marcher.node1->visible()) << how << ": it trails him on the road";
        stop();
        ASSERT_FALSE(marcher.marching) << how;
        run(1.5);
        EXPECT_TRUE(marcher.node1->visible()) << how << ": it still trails two seconds behind";
        for (int step = 0; step < 50; ++step) {
            run(0.1);
            if (step >= 7) {
                EXPECT_FALSE(marcher.node1->visible()) << how << ", " << step << " steps on";
            }
        }
        _marchers.removePlayer(Lord);
    }
}

TEST_F(Marchers, ThePlateNamesTheTeamAndShowsPostAndVip) {
    MapMarcher& second = add(West, 0, Lord + ArmyId::TeamStride);
    const auto& plate = *second.infoNode;
    EXPECT_EQ(plate.children().front()->as<engine::Text>().string(), "(将)刘备");
    ASSERT_EQ(plate.children().size(), 2u) << "no post: the VIP badge alone";
    EXPECT_EQ(plate.children().back()->position(), engine::Vec2(60, 37));

    MapMarcher& ranked =
        _marchers.addPlayer({.id = 5, .heroId = GuanYu, .city = East, .name = "曹操", .vip = 2, .gz = 4});
    EXPECT_EQ(ranked.infoNode->children().size(), 3u);
    EXPECT_EQ(ranked.infoNode->children().back()->position(), engine::Vec2(60, 54));
}

TEST_F(Marchers, ALordsNameIsShownAsHeWroteItInEveryEdition) {
    // In "tw" a name that is also one of the game's texts would be converted, and one with a letter of simplified
    // script only would be taken for an untranslated text.
    buildSettings().SETUP_LANGUAGE = Edition::Tw;
    editableTables()._TWDataManager.set("刘备", "劉備");
    engine::setTextFilter([](std::string_view text) { return _T(text); });
    const engine::Text& label = add(West).infoNode->children().front()->as<engine::Text>();
    EXPECT_EQ(label.string(), teamTag(1) + "刘备");
    EXPECT_TRUE(label.verbatim());
    engine::setTextFilter({});
    buildSettings().SETUP_LANGUAGE = Edition::Default;
}

TEST_F(Marchers, InACityTheLordsOwnPlatesStandLowestAndTheOthersShareOneWithTheirCount) {
    const auto plateOf = [this](int32_t id) { return drawnBounds(*_marchers.find(id)->infoNode); };
    const auto shown = [this](int32_t id) { return _marchers.find(id)->infoNode->visible(); };
    const auto countOn = [this](int32_t id) -> std::string {
        engine::Node* count = _marchers.find(id)->infoNode->find("_othersCount");
        return count && count->visible() ? count->as<engine::Text>().string() : "";
    };
    // Two bots arrive before the lord's two teams; a third bot makes five in the city.
    const std::vector<int32_t> ids{5, 6, Lord + ArmyId::TeamStride, Lord, 7};
    for (const int32_t id : ids)
        _marchers.addPlayer(
            {.id = id, .heroId = GuanYu, .city = West, .name = "将", .vip = id == 6 ? 0 : 2, .gz = id == 5 ? 3 : 101});
    const MapMarcher& own = *_marchers.find(Lord);
    EXPECT_NEAR(own.infoNode->y(), 65, 0.5) << "the lord's first team's plate over its head";
    std::vector<int32_t> kept;
    for (const int32_t id : ids)
        if (shown(id)) kept.push_back(id);
    EXPECT_EQ(kept, (std::vector<int32_t>{5, Lord + ArmyId::TeamStride, Lord}))
        << "the first bot to come stands for all";
    EXPECT_EQ(countOn(5), "+2");
    EXPECT_GT(plateOf(5).bottom(), plateOf(Lord + ArmyId::TeamStride).bottom()) << "above the lord's own";
    for (size_t a = 0; a < kept.size(); ++a)
        for (size_t b = a + 1; b < kept.size(); ++b)
            EXPECT_FALSE(plateOf(kept[a]).intersection(plateOf(kept[b])).size.height > 0)
                << kept[a] << " and " << kept[b];

    // The lord's teams march off with their plates; the bots' plate comes down with its count.
    _marchers.moveTo(Lord + ArmyId::TeamStride, East);
    _marchers.moveTo(Lord, East);
    EXPECT_NEAR(own.infoNode->y(), 65, 0.5);
    EXPECT_NEAR(_marchers.find(5)->infoNode->y(), 65, 0.5);
    EXPECT_EQ(countOn(5), "+2");
    EXPECT_FALSE(shown(6));
    // On the road, a few steps out, his plate rests on his hair, his face below it clear; the city's stays.
    run(MapMarchers::Tick * 3);
    ASSERT_GT(own.headTop, PlateRise) << "a figure taller than the least rise";
    EXPECT_NEAR(own.infoNode->y() - own.infoNode->size().height / 2, own.headTop + own.nodeAni->y() - OnTheHead, 0.5)
        << "his figure drawn " << own.nodeAni->y() << " up";
    EXPECT_NEAR(_marchers.find(5)->infoNode->y(), PlateRise, 0.5);
    // While a city's panel is up no plate shows, and afterwards only those kept.
    _marchers.showNamePlates(false);
    _marchers.addPlayer({.id = 8, .heroId = GuanYu, .city = West, .name = "将"});
    EXPECT_FALSE(shown(8));
    _marchers.showNamePlates(true);
    EXPECT_FALSE(shown(8)) << "a fourth bot in the city";
    EXPECT_EQ(countOn(5), "+3");
    // The one who stood for them leaves: the next takes his place and the count; one alone shows none.
    _marchers.removePlayer(5);
    EXPECT_TRUE(shown(6));
    EXPECT_EQ(countOn(6), "+2");
    _marchers.removePlayer(7);
    _marchers.removePlayer(8);
    EXPECT_TRUE(shown(6));
    EXPECT_EQ(countOn(6), "");
}

TEST_F(Marchers, TheLordsTwoTeamsInOneCityShowTheirPlatesOverTheirOwnSpotAndNotOverTheNextCity) {
    lookEverywhere();
    // 什邡 lies below 成都, whose name lies a plate's height over 什邡's plates: with two of the lord's teams in 什邡,
    // each plate stands near the spot they stand on, and on no city's name, flag or spot but its own.
    labelCities(true);
    const int32_t shifang = named("什邡"), chengdu = named("成都");
    ASSERT_NE(shifang, 0);
    ASSERT_NE(chengdu, 0);
    const std::array<int32_t, 2> teams{Lord, Lord + ArmyId::TeamStride};
    for (const int32_t team : teams)
        add(shifang, 0, team);
    run(MapMarchers::Tick);
    std::vector<engine::Rect> plates;
    for (const int32_t team : teams) {
        const MapMarcher& marcher = *_marchers.find(team);
        const engine::Node& plate = *marcher.infoNode;
        ASSERT_TRUE(plate.visible()) << team;
        // Over the head, or beside the other's plate, moved no farther than a plate moves round its place.
        const engine::Size stray = plateStray(plate);
        EXPECT_LE(std::abs(plate.y() - PlateRise), stray.height) << team << ": " << plate.y() - PlateRise << " px up";
        EXPECT_LE(std::abs(plate.x()), plate.size().width + stray.width) << team << ": " << plate.x() << " px across";
        const engine::Rect area = drawnBounds(plate);
        for (const auto& [id, view] : _map.cities) {
            if (id == shifang) continue;
            for (const engine::Node* part : std::array<const engine::Node*, 2>{view.nameLabel, view.sideNode})
                EXPECT_FALSE(meet(area, drawnBounds(*part))) << team << " over " << view.name << "'s label";
            EXPECT_FALSE(area.contains(_root->toWorld(centre(id)))) << team << " over " << view.name << "'s spot";
        }
        EXPECT_LT(area.top(), _root->toWorld(centre(chengdu)).y) << team << " up in 成都's column";
        const CityView* over = cityUnderPlate(marcher);
        EXPECT_EQ(over, nullptr) << team << " over " << (over ? over->name : "") << "'s ground";
        for (const engine::Rect& other : plates)
            EXPECT_FALSE(meet(area, other)) << "the two plates over one another";
        plates.push_back(area);
    }
}

TEST_F(Marchers, TheLordsTeamsAtACampUnderTheTeamPanelStandNoPlateOverTheNextCity) {
    // 江州大营 at the window's left edge, its lords' figures half under the team panel and the recruit bar's arrow,
    // with 临邛 close above, 成都 to the right and 什邡 below to the right: a plate of the lord's teams that finds no
    // room by the camp's figures gives way rather than stand over 什邡's walls and the lord there, or, with none there,
    // over its walls where its lords' plate would stand, which a player would take it for. The camp shows no name nor
    // flag, as on the map.
    labelCities(true);
    const int32_t camp = HomeCities[0], shifang = named("什邡"), chengdu = named("成都"), linqiong = named("临邛");
    ASSERT_NE(shifang, 0);
    ASSERT_NE(chengdu, 0);
    ASSERT_NE(linqiong, 0);
    CityView& home = _map.cities.at(camp);
    std::exchange(home.nameLabel, nullptr)->remove();
    std::exchange(home.sideNode, nullptr)->remove();
    _root->setPosition(engine::Vec2{178, 270} - centre(camp));
    controls = {{{0, 148}, {168, 76}},  {{0, 232}, {168, 76}},  {{0, 316}, {168, 76}},
                {{133, 247}, {46, 46}}, {{133, 331}, {46, 46}}, {{182, 248}, {44, 44}},
                {{4, 400}, {44, 44}},   {{223, 397}, {50, 50}}, {{0, 452}, {262, 88}}};
    const std::array<int32_t, 2> teams{Lord, Lord + ArmyId::TeamStride};
    int32_t bot = 1000;
    for (const int atShifang : {1, 0}) {
        SCOPED_TRACE(atShifang ? "a lord in 什邡" : "none in 什邡");
        for (int32_t id = 1001; id <= bot; ++id)
            _marchers.removePlayer(id);
        for (const int32_t team : teams)
            _marchers.removePlayer(team);
        for (const auto& [city, count] : std::initializer_list<std::pair<int32_t, int>>{
                 {camp, 1}, {chengdu, 3}, {shifang, atShifang}, {linqiong, 1}})
            for (int k = 0; k < count; ++k)
                _marchers.addPlayer({.id = ++bot, .heroId = GuanYu, .city = city, .name = "守将甲", .vip = 4, .gz = 9});
        for (const int32_t team : teams)
            add(camp, 0, team);
        // Placed anew at each frame of the figures' loops, which swell and shrink round their feet.
        int shown = 0;
        for (int frame = 0; frame < 40; ++frame) {
            _marchers.lordsMadeWay();
            run(MapMarchers::Tick);
            for (const int32_t team : teams) {
                const MapMarcher& marcher = *_marchers.find(team);
                if (!marcher.infoNode->visible()) continue;
                ++shown;
                const CityView* over = cityUnderPlate(marcher);
                EXPECT_EQ(over, nullptr) << team << " stands by " << (over ? over->name : "") << ", at "
                                         << marcher.infoNode->x() << "," << marcher.infoNode->y() << " at frame "
                                         << frame;
            }
        }
        EXPECT_GT(shown, 0) << "neither team's plate by the camp";
    }
}

TEST_F(Marchers, EachPlateOfTheLordsTeamsThatShowsCarriesHisBadgesAndNoneTakesTheOthersPlace) {
    // His two teams wait at 江州大营 under the team panel, where there is room for one plate, while the lords of the
    // cities near march in and out past it: whichever of his plates shows names him with his VIP, and neither of them
    // takes the place where the other shows, which would have the plate there swap its team's mark back and forth.
    labelCities(true);
    const int32_t camp = HomeCities[0];
    _root->setPosition(engine::Vec2{178, 270} - centre(camp));
    controls = {{{0, 148}, {168, 76}},  {{0, 232}, {168, 76}},  {{0, 316}, {168, 76}},
                {{133, 247}, {46, 46}}, {{133, 331}, {46, 46}}, {{182, 248}, {44, 44}},
                {{4, 400}, {44, 44}},   {{223, 397}, {50, 50}}, {{0, 452}, {262, 88}}};
    const std::array<int32_t, 2> teams{Lord, Lord + ArmyId::TeamStride};
    for (const int32_t team : teams)
        add(camp, 0, team);
    std::vector<std::pair<int32_t, int32_t>> roads;
    for (const auto& [from, base] : worldMap()._cities)
        for (const auto& [to, join] : base.joins)
            if ((centre(from) - centre(camp)).length() < 400) roads.push_back({from, to});
    ASSERT_FALSE(roads.empty());
    int32_t bot = 1000;
    std::map<int32_t, engine::Rect> shownAt;
    int shows = 0, bare = 0, swaps = 0;
    std::string first;
    for (int round = 0; round < 12; ++round) {
        for (size_t k = 0; k < roads.size(); ++k) {
            const auto [from, to] = roads[(k + size_t(round)) % roads.size()];
            _marchers.addPlayer({.id = ++bot, .heroId = GuanYu, .city = round % 2 ? to : from, .name = "守将甲"});
            _marchers.moveTo(bot, round % 2 ? from : to);
        }
        for (int step = 0; step < 20; ++step) {
            run(MapMarchers::Tick);
            std::map<int32_t, engine::Rect> now;
            for (const int32_t team : teams) {
                const engine::Node& plate = *_marchers.find(team)->infoNode;
                if (!plate.visible()) continue;
                ++shows;
                now[team] = plate.worldBounds();
                if (std::ranges::none_of(
                        plate.children(),
                        [](const auto& child) { return child->name() == "_plateBadge" && child->visible(); }) &&
                    !bare++)
                    first = fmt::format("{} at {},{} in round {}", team, plate.x(), plate.y(), round);
            }
            for (const auto& [team, area] : now)
                for (const auto& [other, was] : shownAt)
                    if (other != team && !now.contains(other) && meet(area, was)) ++swaps;
            shownAt = now;
        }
    }
    EXPECT_GT(shows, 0) << "neither team's plate by the camp";
    EXPECT_EQ(bare, 0) << "of " << shows << " plates shown, without his VIP; first " << first;
    EXPECT_EQ(swaps, 0) << "one of his plates came where the other showed, which went";
}

TEST_F(Marchers, ATeamPutBackAtItsCampTakesItsPlaceInTheCitysColumnAtOnce) {
    const int32_t second = Lord + ArmyId::TeamStride;
    const MapMarcher& waiting = add(West, 0, second);
    MapMarcher& beaten = add(East);
    settle();
    ASSERT_NEAR(beaten.infoNode->y(), PlateRise, 0.5) << "alone in its city, over its head";
    // Beaten where it stood, the first team is put back at the camp where the second waits: by the next frame its
    // plate stands lowest in the camp's column and the second's over it, neither over the other.
    _marchers.standIn(Lord, _map.cities.at(West));
    EXPECT_EQ(beaten.node->position(), centre(West));
    EXPECT_FALSE(beaten.marching);
    run(MapMarchers::Tick);
    ASSERT_TRUE(beaten.infoNode->visible() && waiting.infoNode->visible());
    EXPECT_NEAR(beaten.infoNode->y(), PlateRise, 0.5);
    EXPECT_NEAR(waiting.infoNode->y(), PlateRise + plateStep(*beaten.infoNode), 0.5);
    EXPECT_FALSE(meet(drawnBounds(*beaten.infoNode), drawnBounds(*waiting.infoNode)));
}

TEST_F(Marchers, NoPlateOfAnotherLordCoversACitysLabelOrAnotherPlate) {
    lookEverywhere();
    labelCities(true);
    std::vector<std::pair<int32_t, int32_t>> roads; // every road once, from the city of the lower id
    for (const auto& [id, base] : worldMap()._cities)
        for (const auto& [to, join] : base.joins)
            if (id < to) roads.emplace_back(id, to);
    ASSERT_GT(roads.size(), 50u);
    struct Crowd {
        std::string_view what;
        int standing;  ///< bots in every city
        int marching;  ///< bots setting out together along every road
        double walked; ///< seconds into the march
    };
    const Crowd crowds[] = {
        {"bots standing in every city, with the lord's team", 3, 0, MapMarchers::Tick},
        {"one bot halfway along every road", 0, 1, MapMarchers::Tick * 30},
        {"two bots side by side on every road, early in the leg", 0, 2, MapMarchers::Tick * 12},
        {"bots on the road and in the cities at once", 2, 1, MapMarchers::Tick * 45},
    };
    const auto stander = [](int32_t city, int k) { return 1000000 + city * 10 + k; };
    for (const Crowd& crowd : crowds) {
        for (const auto& [id, base] : worldMap()._cities)
            for (int k = 0; k < crowd.standing; ++k)
                _marchers.addPlayer(
                    {.id = stander(id, k), .heroId = GuanYu, .city = id, .name = "守将甲", .vip = 4, .gz = 9});
        int32_t next = 90000000;
        for (const auto& [from, to] : roads)
            for (int k = 0; k < crowd.marching; ++k) {
                const int32_t id = ++next;
                _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = from, .name = "行军乙", .vip = 6});
                _marchers.moveTo(id, to);
            }
        add(West);
        run(crowd.walked);

        std::vector<const MapMarcher*> shown;
        for (const auto& [id, base] : worldMap()._cities)
            for (int k = 0; k < crowd.standing; ++k)
                if (const MapMarcher* m = _marchers.find(stander(id, k)); m->infoNode->visible()) shown.push_back(m);
        for (int32_t id = 90000001; id <= next; ++id)
            if (const MapMarcher* m = _marchers.find(id); m->infoNode->visible()) shown.push_back(m);
        bool anyShown = !shown.empty();
        std::vector<engine::Rect> labels;
        for (const auto& [id, view] : _map.cities)
            for (const engine::Node* part : std::array<const engine::Node*, 2>{view.nameLabel, view.sideNode})
                labels.push_back(drawnBounds(*part));
        const engine::Rect own = drawnBounds(*_marchers.find(Lord)->infoNode);
        int covered = 0, crossed = 0;
        for (size_t a = 0; a < shown.size(); ++a) {
            const engine::Rect plate = drawnBounds(*shown[a]->infoNode);
            covered +=
                int(std::ranges::count_if(labels, [&](const engine::Rect& label) { return meet(plate, label); }));
            crossed += meet(plate, own);
            for (size_t b = a + 1; b < shown.size(); ++b)
                crossed += meet(plate, drawnBounds(*shown[b]->infoNode));
        }
        EXPECT_EQ(covered, 0) << crowd.what << ": labels under plates";
        EXPECT_EQ(crossed, 0) << crowd.what << ": plates over plates";
        // And a plate on the road gives way only where it would cover something: one that gave way may rest a while,
        // and one that would soon cover something waits, but none stays hidden over free ground for long.
        std::map<int32_t, bool> freeAllAlong;
        for (int32_t id = 90000001; id <= next; ++id)
            if (!_marchers.find(id)->infoNode->visible()) freeAllAlong[id] = true;
        for (int tick = 0; tick < 30; ++tick) {
            std::vector<engine::Rect> plates;
            std::vector<const MapMarcher*> everyone{_marchers.find(Lord)};
            for (const auto& [id, base] : worldMap()._cities)
                for (int k = 0; k < crowd.standing; ++k)
                    everyone.push_back(_marchers.find(stander(id, k)));
            for (int32_t id = 90000001; id <= next; ++id)
                everyone.push_back(_marchers.find(id));
            for (const MapMarcher* m : everyone)
                if (m->infoNode->visible()) plates.push_back(drawnBounds(*m->infoNode));
            anyShown = anyShown || plates.size() > 1;
            // Where each walker stands and draws in this tick, found once for all the hidden plates.
            std::vector<std::pair<engine::Vec2, engine::Rect>> figures;
            for (const MapMarcher* other : everyone)
                figures.emplace_back(other->node->position(), paintedBounds(*other->node));
            for (auto& [id, free] : freeAllAlong) {
                engine::Node& plate = *_marchers.find(id)->infoNode;
                if (plate.visible()) {
                    free = false;
                    continue;
                }
                plate.setVisible(true);
                const engine::Rect area = drawnBounds(plate);
                plate.setVisible(false);
                // The walkers elsewhere than on its own marcher's spot, where a city's lords stand, block it too.
                const engine::Vec2 spot = _marchers.find(id)->node->position();
                const bool blocked =
                    std::ranges::any_of(labels, [&](const auto& label) { return meet(area, label); }) ||
                    std::ranges::any_of(plates, [&](const engine::Rect& other) { return meet(area, other); }) ||
                    std::ranges::any_of(figures, [&](const auto& figure) {
                        return (figure.first - spot).length() >= 1 && meet(area, figure.second);
                    });
                free = free && !blocked;
            }
            run(MapMarchers::Tick);
        }
        const auto needless = std::ranges::count_if(freeAllAlong, [](const auto& entry) { return entry.second; });
        EXPECT_EQ(needless, 0) << crowd.what << ": plates hidden over free ground";
        EXPECT_TRUE(anyShown) << crowd.what << ": no plate shows";
        for (const auto& [id, base] : worldMap()._cities)
            for (int k = 0; k < crowd.standing; ++k)
                _marchers.removePlayer(stander(id, k));
        for (int32_t id = 90000001; id <= next; ++id)
            _marchers.removePlayer(id);
        _marchers.removePlayer(Lord);
    }
}

/// Only the plates near the view are placed as the lords come and go. Those that it brings into the window show clear
/// of the names and of one another: by the placing that follows a drag, and in the very frame of a jump across the map.
TEST_F(Marchers, ThePlatesThatTheMovingViewBringsIntoTheWindowShowClearOfLabelsAndOneAnother) {
    labelCities(true);
    engine::Rect world;
    std::vector<int32_t> bots;
    for (const auto& [id, base] : worldMap()._cities) {
        world = joined(world, engine::Rect{centre(id), {1, 1}});
        for (int k = 0; k < 3; ++k) {
            bots.push_back(1000000 + id * 10 + k);
            _marchers.addPlayer({.id = bots.back(), .heroId = GuanYu, .city = id, .name = "守将甲", .vip = 4});
        }
    }
    add(West);
    run(MapMarchers::Tick * 2);
    const engine::Rect window{{}, engine::director().visibleSize()};
    struct Seen {
        int weighed = 0, covered = 0, crossed = 0;
    };
    const auto look = [&](Seen& seen) {
        std::vector<engine::Rect> labels, plates;
        for (const auto& [id, view] : _map.cities)
            for (const engine::Rect& part : drawnParts(view))
                if (meet(part, window)) labels.push_back(part);
        for (const int32_t bot : bots)
            if (const engine::Node& plate = *_marchers.find(bot)->infoNode; plate.visible())
                if (const engine::Rect area = drawnBounds(plate); meet(area, window)) plates.push_back(area);
        for (size_t a = 0; a < plates.size(); ++a) {
            ++seen.weighed;
            seen.covered +=
                int(std::ranges::count_if(labels, [&](const engine::Rect& label) { return meet(plates[a], label); }));
            for (size_t b = a + 1; b < plates.size(); ++b)
                seen.crossed += meet(plates[a], plates[b]);
        }
    };
    // From the world's south-west corner to its north-east one, a long drag's way at each placing.
    constexpr int Moves = 40;
    const engine::Vec2 from = world.origin - window.origin,
                       step = engine::Vec2{world.size.width, world.size.height} / Moves;
    Seen dragged;
    for (int move = 0; move <= Moves; ++move) {
        _root->setPosition(-(from + step * float(move)));
        run(MapMarchers::Tick);
        look(dragged);
    }
    EXPECT_GT(dragged.weighed, 200) << "plates in the window along the way";
    EXPECT_EQ(dragged.covered, 0) << "labels under plates after a drag";
    EXPECT_EQ(dragged.crossed, 0) << "plates over plates after a drag";
    // From one end of the map to the other and back, a frame at each city.
    Seen jumped;
    int jumps = 0;
    for (const auto& [id, base] : worldMap()._cities)
        if (++jumps % 8 == 0) {
            _root->setPosition(window.center() - centre(id));
            run(engine::Director::TickSeconds);
            look(jumped);
        }
    EXPECT_GT(jumped.weighed, 50) << "plates in the window after the jumps";
    EXPECT_EQ(jumped.covered, 0) << "labels under plates in the frame of a jump";
    EXPECT_EQ(jumped.crossed, 0) << "plates over plates in the frame of a jump";
}

TEST_F(Marchers, TheLordsOwnPlatesAndEachCitysCountShowClearOfLabelsAndOneAnother) {
    lookEverywhere();
    labelCities(true);
    const auto stander = [](int32_t city, int k) { return 1000000 + city * 10 + k; };
    for (const auto& [id, base] : worldMap()._cities)
        for (int k = 0; k < 3; ++k)
            _marchers.addPlayer(
                {.id = stander(id, k), .heroId = GuanYu, .city = id, .name = "守将甲", .vip = 4, .gz = 9});
    std::vector<engine::Rect> labels;
    for (const auto& [id, view] : _map.cities)
        for (const engine::Node* part : std::array<const engine::Node*, 2>{view.nameLabel, view.sideNode})
            labels.push_back(drawnBounds(*part));
    const std::array<int32_t, TeamCount> teams{Lord, Lord + ArmyId::TeamStride, Lord + 2 * ArmyId::TeamStride};
    int hidden = 0, astray = 0, byOthers = 0, covering = 0, crossing = 0, uncounted = 0, gaveWay = 0, checked = 0;
    for (const auto& [city, base] : worldMap()._cities) {
        // The lord's three teams in the city, or two there and one in a neighbour.
        const int32_t neighbour = base.joins.empty() ? city : base.joins.begin()->first;
        for (size_t team = 0; team < teams.size(); ++team)
            add(team == 2 && checked % 2 ? neighbour : city, 0, teams[team]);
        run(MapMarchers::Tick);
        std::vector<engine::Rect> own;
        for (const int32_t team : teams) {
            const MapMarcher& marcher = *_marchers.find(team);
            const engine::Node& plate = *marcher.infoNode;
            ASSERT_GT(plate.size().width, 50) << "the plate's real picture";
            if (!plate.visible()) {
                ++hidden;
                continue;
            }
            astray += !plateNearItsMarcher(plate, marcher.plateBase, _marchers.figureOf(marcher));
            byOthers += cityUnderPlate(marcher) != nullptr;
            own.push_back(drawnBounds(plate));
        }
        for (size_t a = 0; a < own.size(); ++a) {
            covering +=
                int(std::ranges::count_if(labels, [&](const engine::Rect& label) { return meet(own[a], label); }));
            for (size_t b = a + 1; b < own.size(); ++b)
                crossing += meet(own[a], own[b]);
        }
        // The others of the city show their count beside one of them, clear of the lord's plates and the labels, or
        // give way together.
        for (const int32_t place : {city, neighbour}) {
            engine::Node& shared = *_marchers.find(stander(place, 0))->infoNode;
            const engine::Node* count = shared.find("_othersCount");
            if (!shared.visible()) {
                ++gaveWay;
                continue;
            }
            if (!count || !count->visible()) {
                ++uncounted;
                continue;
            }
            const engine::Rect area = drawnBounds(shared);
            covering +=
                int(std::ranges::count_if(labels, [&](const engine::Rect& label) { return meet(area, label); }));
            crossing += int(std::ranges::count_if(own, [&](const engine::Rect& plate) { return meet(area, plate); }));
        }
        for (const int32_t team : teams)
            _marchers.removePlayer(team);
        ++checked;
    }
    ASSERT_GT(checked, 50);
    // In so crowded a map a plate that finds no clear place near its marcher gives way, but most find one.
    EXPECT_LT(hidden, checked) << "more than one in three of the lord's own plates hidden, of " << checked * 3;
    EXPECT_EQ(astray, 0) << "the lord's plates farther from their places than their reach";
    EXPECT_EQ(byOthers, 0) << "the lord's plates over another city, off his own figures";
    EXPECT_EQ(covering, 0) << "labels or flags under the lord's plates or a city's count";
    EXPECT_EQ(crossing, 0) << "the lord's plates over one another or a city's count";
    EXPECT_EQ(uncounted, 0) << "plates of the cities' other lords without their count";
    EXPECT_LT(gaveWay, checked * 2) << "every city's other lords without their plate";
}

TEST_F(Marchers, ACitysPlateWithItsCountStaysClearOfTheOtherCitiesLordsAtEveryFrameOfTheirLoops) {
    lookEverywhere();
    labelCities(true);
    // Three lords stand in every city: the first shows the plate of them all, with "+2" beside it. As the rings round
    // the feet of the lords who stand in the cities near swell and shrink, and their figures stride on the spot, no
    // plate shown, its count with it, lies over any of them at any frame.
    const auto stander = [](int32_t city, int k) { return 1000000 + city * 10 + k; };
    for (const auto& [id, base] : worldMap()._cities)
        for (int k = 0; k < 3; ++k)
            _marchers.addPlayer({.id = stander(id, k), .heroId = GuanYu, .city = id, .name = "守将甲", .vip = 4});
    int counted = 0;
    std::set<std::string> plates, counts;
    for (int frame = 0; frame < int(2 / Tick); ++frame) {
        run(Tick);
        for (const auto& [id, base] : worldMap()._cities) {
            engine::Node& plate = *_marchers.find(stander(id, 0))->infoNode;
            engine::Node* count = plate.find("_othersCount");
            if (!plate.visible() || !count || !count->visible()) continue;
            ++counted;
            for (const auto& [otherId, other] : worldMap()._cities) {
                const engine::Rect figure = paintedBounds(*_marchers.find(stander(otherId, 0))->node);
                if (otherId == id) continue;
                if (meet(plate.worldBounds(), figure)) plates.insert(base.name + " over " + other.name);
                if (meet(drawnBounds(*count), figure)) counts.insert(base.name + "'s count over " + other.name);
            }
        }
    }
    EXPECT_GT(counted, 1000);
    EXPECT_THAT(plates, testing::IsEmpty());
    EXPECT_THAT(counts, testing::IsEmpty());
}

TEST_F(Marchers, EveryPlateDrawsOverEveryMarcherAndTheLordsOwnOverTheFog) {
    // Marchers that come later draw later, and higher heroes over lower ones: a plate is drawn after them all. The fog
    // covers the others' plates in the land not yet explored, and the lord's own teams' plates read over it.
    const engine::Node& fog = _map.layers.fogLayer->add<engine::Sprite>("#UI_gzdt_chengshiming.png");
    const std::array<int, 3> heroes{GuanYu, GuanYu + 50, GuanYu - 50};
    for (size_t k = 0; k < heroes.size(); ++k)
        _marchers.addPlayer({.id = int32_t(10 + k), .heroId = heroes[k], .city = West, .name = "守将甲"});
    add(West);
    run(MapMarchers::Tick);
    std::vector<const engine::Node*> drawn;
    const std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
        drawn.push_back(&node);
        for (const auto& child : node.childrenInDrawOrder())
            walk(*child);
    };
    walk(*_root);
    const auto at = [&](const engine::Node* node) { return std::ranges::find(drawn, node) - drawn.begin(); };
    for (const int32_t plate : {10, 11, 12, Lord}) {
        const MapMarcher& owner = *_marchers.find(plate);
        for (const int32_t figure : {10, 11, 12, Lord}) {
            const MapMarcher& other = *_marchers.find(figure);
            ASSERT_TRUE(owner.infoNode->visible() || plate != Lord);
            EXPECT_GT(at(owner.infoNode.get()), at(other.nodeAni)) << plate << " under " << figure;
        }
        EXPECT_EQ(at(owner.infoNode.get()) > at(&fog), plate == Lord) << plate << " and the fog";
    }
}

/// Whether one of the fog's clouds draws at a point of the window, by the pixels of its zone's picture: at least half
/// opaque there, as a player sees land under it or not; or at least as opaque as `least`.
bool cloudedAt(engine::Node& fogLayer, engine::Vec2 point, uint8_t least = 128) {
    // By the picture's name: a texture let go with its zone's layout may leave its address to the next zone's.
    static std::map<std::string, engine::Bitmap> sheets;
    bool clouded = false;
    fogLayer.forEach([&](engine::Node& part) {
        const auto* cloud = dynamic_cast<const engine::Sprite*>(&part);
        const engine::SpriteFrame* frame = cloud ? cloud->frame() : nullptr;
        if (clouded || !frame || !frame->texture || !part.visible() || !paintedBounds(part).contains(point)) return;
        const engine::Vec2 local = cloud->toLocal(point);
        const engine::Rect& content = frame->content;
        const float x = (local.x / cloud->size().width * frame->size.width - content.left()) / content.size.width;
        const float y = (content.top() - local.y / cloud->size().height * frame->size.height) / content.size.height;
        if (x < 0 || x >= 1 || y < 0 || y >= 1) return;
        auto sheet = sheets.find(frame->name);
        if (sheet == sheets.end()) sheet = sheets.emplace(frame->name, frame->texture->source()()).first;
        clouded = sheet->second
                      .at(frame->pixels.x + int(x * float(frame->pixels.width)),
                          frame->pixels.y + int(y * float(frame->pixels.height)))
                      .a >= least;
    });
    return clouded;
}

/// Whether the fog hides a figure that draws at an area of the window whole: a cloud near opaque at all but fewer than
/// one in `ShownShare` of the points of a grid over it. At a cloud's soft rim, or with his head out of it, a player
/// sees him; by a spear's tip at the rim, the rest of him deep in it, not.
bool wrappedAt(engine::Node& fogLayer, const engine::Rect& area) {
    constexpr uint8_t Thick = 224;
    constexpr int Steps = 8;
    const engine::Rect within = area.grown(-3, -3);
    int out = 0, all = 0;
    for (int across = 0; across <= Steps; ++across)
        for (int up = 0; up <= Steps; ++up, ++all)
            if (!cloudedAt(fogLayer,
                           {within.left() + within.size.width * float(across) / Steps,
                            within.bottom() + within.size.height * float(up) / Steps},
                           Thick))
                ++out;
    return out * ShownShare < all;
}

/// Whether a cloud draws anywhere over an area, weighed at the points of a grid a few units fine.
bool cloudedOver(engine::Node& fogLayer, const engine::Rect& area) {
    constexpr float Fine = 4;
    for (float x = area.left(); x <= area.right(); x += Fine)
        for (float y = area.bottom(); y <= area.top(); y += Fine)
            if (cloudedAt(fogLayer, {x, y})) return true;
    return false;
}

/// The fog draws over another lord's plate, which reads faint under it. Where he stands in the open beside a cloud, by
/// what the clouds draw, not by their pictures' boxes, which hold open land round them, his plate keeps off them though
/// its own place over him lies under one: a player sees him, and finds his name by him.
TEST_F(Marchers, AnotherLordInTheOpenBesideACloudOfTheFogShowsHisPlateOffIt) {
    lookEverywhere();
    labelCities(true);
    engine::Node& fog = *_map.layers.fogLayer;
    const auto lordIn = [this](int32_t city) -> const MapMarcher& {
        constexpr int32_t Lone = 3000000;
        _marchers.addPlayer({.id = Lone, .heroId = GuanYu, .city = city, .name = "守将甲", .vip = 4});
        run(MapMarchers::Tick * 2);
        return *_marchers.find(Lone);
    };
    const auto inTheOpen = [&](const MapMarcher& lord) {
        const engine::Rect figure = _marchers.figureOf(lord);
        return !cloudedAt(fog, _root->toWorld(lord.node->position() + figure.center()));
    };
    size_t cases = 0;
    // The fogs of a few zones each alone; a lord alone in each city of the open land round them whose plate's own
    // place over him lies under a cloud.
    for (const int zone : {4, 9, 13}) {
        fog.add<Animation>(fmt::format("csb/ui/Fog{}.csb", zone));
        for (const auto& [id, base] : worldMap()._cities) {
            if (cloudedAt(fog, _root->toWorld(centre(id)))) continue;
            const MapMarcher& lord = lordIn(id);
            engine::Node& plate = *lord.infoNode;
            const engine::Vec2 was = plate.position();
            const bool visible = plate.visible();
            plate.setPosition(lord.plateBase);
            plate.setVisible(true);
            const bool ownPlaceClouded = cloudedOver(fog, drawnBounds(plate));
            plate.setPosition(was);
            plate.setVisible(visible);
            if (inTheOpen(lord) && ownPlaceClouded) {
                ++cases;
                EXPECT_TRUE(visible && !cloudedOver(fog, plate.worldBounds()))
                    << zone << ": the plate of the lord in " << base.name << (visible ? " under a cloud" : " gave way");
            }
            _marchers.removePlayer(lord.id);
        }
        fog.removeChildren();
    }
    EXPECT_GT(cases, 3u) << "lords in the open by a cloud over their plates' own places";
}

/// A zone of the fog cleared while another lord walks by its cloud: he steps on, named, under the placing that weighed
/// the cloud, and on through the placings after it, which find none.
TEST_F(Marchers, ALordWhoWalksOnAsAZoneOfTheFogBesideHimIsClearedKeepsHisPlate) {
    lookEverywhere();
    engine::Node& fog = *_map.layers.fogLayer;
    // A road from a city in the open whose first steps pass a cloud within a plate's reach.
    const auto byACloud = [&](int32_t city) {
        const engine::Vec2 at = _root->toWorld(centre(city));
        if (cloudedAt(fog, at)) return false;
        for (const engine::Vec2 off : {engine::Vec2{0, 60}, {60, 30}, {-60, 30}})
            if (cloudedAt(fog, at + off)) return true;
        return false;
    };
    // The first zone, by its number, with such a city beside it.
    engine::Node* zone = nullptr;
    int32_t home = 0;
    for (int number = 1; number <= 15 && home == 0; ++number) {
        zone = &fog.add<Animation>(fmt::format("csb/ui/Fog{}.csb", number));
        for (const auto& [id, base] : worldMap()._cities)
            if (!base.joins.empty() && byACloud(id)) {
                home = id;
                break;
            }
        if (home == 0) zone->remove();
    }
    ASSERT_NE(home, 0) << "a city in the open by a cloud of a zone";
    constexpr int32_t Walker = 90000002;
    _marchers.addPlayer({.id = Walker, .heroId = GuanYu, .city = home, .name = "行军丙", .vip = 6});
    _marchers.moveTo(Walker, worldMap()._cities.at(home).joins.begin()->first);
    run(MapMarchers::Tick * 4.5);
    const MapMarcher& walker = *_marchers.find(Walker);
    ASSERT_TRUE(walker.marching);
    // The zone's cloud goes with its layout, as the map lifts a fog it won; he steps on under the same placing.
    zone->remove();
    for (int tick = 0; tick < 12; ++tick) {
        run(MapMarchers::Tick);
        ASSERT_TRUE(walker.marching) << tick;
        EXPECT_TRUE(walker.infoNode->visible()) << "nameless " << tick << " ticks after the zone was cleared";
    }
}

/// Another lord whose figure the fog hides whole, as one walking out of a zone not yet explored across its rim, has his
/// plate under its cloud with him or none: a plate in the open beside a cloud names one no one sees. Once any of him
/// shows, at the cloud's soft rim with his middle under it or with his head out of it, his plate names him.
TEST_F(Marchers, AnotherLordUnderACloudOfTheFogShowsNoPlateInTheOpen) {
    lookEverywhere();
    engine::Node& fog = *_map.layers.fogLayer;
    constexpr int32_t Walker = 90000003;
    size_t clouded = 0, atTheRim = 0;
    for (const int zone : {4, 9, 13}) {
        fog.add<Animation>(fmt::format("csb/ui/Fog{}.csb", zone));
        for (const auto& [id, base] : worldMap()._cities) {
            if (!cloudedAt(fog, _root->toWorld(centre(id)))) continue;
            // A road out of the cloud into the open land beside it.
            const auto road = std::ranges::find_if(
                base.joins, [&](const auto& join) { return !cloudedAt(fog, _root->toWorld(centre(join.first))); });
            if (road == base.joins.end()) continue;
            _marchers.addPlayer({.id = Walker, .heroId = GuanYu, .city = id, .name = "行军丁", .vip = 6});
            run(MapMarchers::Tick * 2);
            _marchers.moveTo(Walker, road->first);
            const MapMarcher& walker = *_marchers.find(Walker);
            int nameless = 0;
            for (int tick = 0; tick < 600 && walker.marching; ++tick) {
                run(MapMarchers::Tick);
                const engine::Rect figure = _marchers.figureOf(walker);
                const engine::Node& plate = *walker.infoNode;
                if (!cloudedAt(fog, _root->toWorld(walker.node->position() + figure.center()))) continue;
                if (!wrappedAt(fog, _root->toWorldTransform().apply(
                                        engine::Rect{walker.node->position() + figure.origin, figure.size}))) {
                    // Alone on the map but for the cities, in sight, he is named: his plate comes back within the
                    // placing of a step, as he shows.
                    ++atTheRim;
                    nameless = plate.visible() ? 0 : nameless + 1;
                    EXPECT_LT(nameless, 3) << zone << ": the lord walking out of " << base.name
                                           << " shows at the rim with no plate at tick " << tick;
                    continue;
                }
                nameless = 0;
                ++clouded;
                if (!plate.visible()) continue;
                EXPECT_TRUE(cloudedAt(fog, plate.worldBounds().center()))
                    << zone << ": the plate of the lord walking out of " << base.name << " reads in the open at tick "
                    << tick;
            }
            run(MapMarchers::Tick * 2);
            const engine::Rect figure = _marchers.figureOf(walker);
            if (!walker.marching && !cloudedAt(fog, _root->toWorld(walker.node->position() + figure.center()))) {
                EXPECT_TRUE(walker.infoNode->visible()) << zone << ": nameless in the open out of " << base.name;
            }
            _marchers.removePlayer(Walker);
        }
        fog.removeChildren();
    }
    EXPECT_GT(clouded, 20u) << "steps under a cloud on the way out of it";
    EXPECT_GT(atTheRim, 5u) << "steps at the rim of a cloud, his middle under it";
}

/// How long each city's plate has stood shown or hidden, or where it jumped to, in ticks: a change less than 0.3 s
/// (three ticks) after the one before blinks to a player.
struct PlateSpells {
    static constexpr int Brief = 3;
    static constexpr float Jump = 40;
    struct Still {
        bool shown;
        engine::Vec2 at;
        int length;
    };
    std::map<int32_t, Still> still;
    int changes = 0;

    /// Looks at the plate of `id` after a tick: what it did, where that came too soon after its change before.
    std::optional<std::string> look(int32_t id, const engine::Node& plate, int tick) {
        const bool shown = plate.visible();
        const engine::Vec2 at = plate.worldBounds().origin;
        const auto [entry, first] = still.try_emplace(id, Still{shown, at, -1});
        Still& now = entry->second;
        const bool jumped = shown && now.shown && (at - now.at).length() > Jump;
        if (first || (now.shown == shown && !jumped)) {
            if (now.length >= 0) ++now.length;
            return std::nullopt;
        }
        ++changes;
        std::optional<std::string> brief;
        if (now.length >= 0 && now.length + 1 < Brief)
            brief = fmt::format("{} at tick {} after {}",
                                jumped  ? fmt::format("moved {:.0f}", (at - now.at).length())
                                : shown ? "back"
                                        : "gone",
                                tick, now.length);
        now = {shown, at, 0};
        return brief;
    }
};

/// How crowded the roads are that the walkers take, and how often the cities' plates may still change for a moment.
struct Crowd {
    std::string_view name;
    bool western;     ///< the roads out of the western half of the cities only
    size_t everyRoad; ///< one road in so many has a walker
    size_t atLeast;   ///< walkers, as crowded as that
    int brief;        ///< one change in so many of the cities' plates may still be for a moment, the walkers' none
};

void PrintTo(const Crowd& crowd, std::ostream* out) {
    *out << crowd.name;
}

class CrowdedMarchers : public Marchers, public testing::WithParamInterface<Crowd> {};

INSTANTIATE_TEST_SUITE_P(Roads, CrowdedMarchers,
                         testing::Values(Crowd{"EveryWesternRoad", true, 1, 100, 200},
                                         Crowd{"EveryOtherRoad", false, 2, 100, 200}),
                         [](const testing::TestParamInfo<Crowd>& crowd) { return std::string(crowd.param.name); });

/// Lords stand in every city, two on each spot under one plate, and others walk out of the western ones along every
/// road past them and the cities' names, or along every other road: each is counted on the plate of his city's lords at
/// its gate, has his own where it has room and is counted on the plate of the lords of the city he walks into, but no
/// plate of theirs comes or goes for a moment, nor as he steps onto that city's spot. They set out a frame apart, as
/// the bots do, so that each of them steps at another moment of the plates' placing: a plate that blinks only at some
/// of them shows at one or another.
TEST_P(CrowdedMarchers, APlateOnTheRoadDoesNotBlinkAsItPassesLabelsAndPlates) {
    lookEverywhere();
    labelCities(true);
    const auto& [name, western, everyRoad, atLeast, brief] = GetParam();
    std::vector<int32_t> standers;
    for (const auto& [id, base] : worldMap()._cities)
        for (int k = 0; k < 2; ++k) {
            standers.push_back(1000000 + id * 10 + k);
            _marchers.addPlayer({.id = standers.back(), .heroId = GuanYu, .city = id, .name = "守将甲", .vip = 4});
        }
    struct Walk {
        int32_t id, from, to;
    };
    std::vector<Walk> roads, walks;
    for (const auto& [id, base] : worldMap()._cities)
        for (const auto& [to, join] : base.joins)
            roads.push_back({90000000 + int32_t(roads.size()), id, to});
    // The western half of them, as crowded as all at half the cost; or every other one of all.
    std::vector<float> starts;
    for (const Walk& road : roads)
        starts.push_back(centre(road.from).x);
    const auto middle = starts.begin() + ssize(starts) / 2;
    std::ranges::nth_element(starts, middle);
    for (size_t k = 0; k < roads.size(); ++k)
        if ((!western || centre(roads[k].from).x < *middle) && k % everyRoad == 0) walks.push_back(roads[k]);
    ASSERT_GT(walks.size(), atLeast);
    // Each road's walker sets out some frames after the first, round the ticks of their steps.
    constexpr size_t Offsets = 10;
    for (size_t offset = 0; offset < Offsets; ++offset) {
        for (size_t k = offset; k < walks.size(); k += Offsets) {
            _marchers.addPlayer(
                {.id = walks[k].id, .heroId = GuanYu, .city = walks[k].from, .name = "行军乙", .vip = 6});
            _marchers.moveTo(walks[k].id, walks[k].to);
        }
        stepClient();
    }
    // How long each plate has shown or been hidden, in ticks, and the spells between two changes that were short.
    constexpr int Ticks = 70, Short = 10;
    std::map<int32_t, std::pair<bool, int>> spell;
    std::set<int32_t> countedOut, countedIn;
    int changes = 0;
    std::vector<std::string> blinks;
    constexpr float StepsShort = 14;
    std::map<int32_t, engine::Vec2> lastAt;
    // Ticks that a walker has drawn faint with no name, and those who did for longer than his fade out takes.
    constexpr int FadeTicks = 3;
    std::map<int32_t, int> faintFor;
    std::vector<std::string> faint, unmarked;
    std::map<int32_t, int> opacityAt;
    const auto theirsShown = [this](int32_t city) {
        return std::ranges::any_of(std::array{0, 1},
                                   [&](int k) { return _marchers.find(1000000 + city * 10 + k)->infoNode->visible(); });
    };
    std::set<int32_t> nameless, uncountedBefore;
    std::vector<std::string> shortOf;
    PlateSpells still;
    std::vector<std::string> standing;
    // Whose plate counts each walker, when each plate let one go, where each plate drew when last shown, and those
    // that came back for a moment only to give way to one they let go just now.
    std::map<int32_t, int32_t> countedBy;
    std::map<std::pair<int32_t, int32_t>, int> letGoAt;
    std::map<int32_t, engine::Rect> shownAt;
    std::vector<std::string> gaveWay;
    for (int tick = 0; tick < Ticks; ++tick) {
        run(MapMarchers::Tick);
        for (const auto& [id, from, to] : walks) {
            const MapMarcher& walker = *_marchers.find(id);
            ASSERT_GT(walker.infoNode->size().width, 50) << "the plate's real picture";
            if (!walker.marching) continue; // arrived: the city's plates are another matter
            if (const MapMarcher* lead = _marchers.find(walker.walksWith); lead && lead->infoNode->visible())
                ((lead->node->position() - centre(from)).length() < 1 ? countedOut : countedIn).insert(id);
            const bool shown = walker.infoNode->visible();
            // A few steps short of a city whose lords' plate shows, one whose plate is hidden, and not for a rest
            // after it gave way, is counted on theirs: else he walks in nameless. Not one the map keeps out of sight
            // over a name till he comes under their plate: a player sees no lord there to name.
            const auto last = lastAt.find(id);
            const float stride = last == lastAt.end() ? 0 : (walker.node->position() - last->second).length();
            lastAt[id] = walker.node->position();
            const float apart = (walker.node->position() - centre(to)).length();
            const bool uncounted = !shown && !walker.walksWith && walker.plateRest == 0 && !walker.underControls &&
                                   walker.nodeAni->opacity() != 0 && apart >= 1 && stride > 0 &&
                                   apart < StepsShort * stride && theirsShown(to);
            // What one step changes is placed by the next frame: nameless a tick more is what a player sees.
            if (uncounted && !uncountedBefore.insert(id).second && nameless.insert(id).second)
                shortOf.push_back(fmt::format("{} {:.0f} short of {}", id, apart, to));
            if (!uncounted) uncountedBefore.erase(id);
            // Nor does one walking in under their plate, or out from under that of the city he left, draw faint over
            // a name with no plate and uncounted: a faint figure no plate names is a lord no player can tell.
            const float out = (walker.node->position() - centre(from)).length();
            const bool faintUnnamed =
                !shown && !walker.walksWith && !walker.underControls && walker.faint &&
                walker.nodeAni->opacity() == FaintOverName &&
                ((apart <= UnderTheirPlate && theirsShown(to)) || (out <= UnderTheirPlate && theirsShown(from)));
            if (int& spell = faintFor[id]; (spell = faintUnnamed ? spell + 1 : 0) == FadeTicks && faint.size() < 8)
                faint.push_back(fmt::format("{} {:.0f} out of {}, {:.0f} short of {}", id, out, from, apart, to));
            // One fading out past faint, no plate naming him, is one the map takes out of sight, and marked so.
            const int opacity = walker.nodeAni->opacity(), before = std::exchange(opacityAt[id], opacity);
            if (!shown && !walker.walksWith && !walker.underControls && opacity < FaintOverName && opacity < before &&
                walker.nodeAni->tag() != OutOfSightTag && unmarked.size() < 8)
                unmarked.push_back(fmt::format("{} at {} {:.0f} out of {}, {:.0f} short of {}", id,
                                               int(walker.nodeAni->opacity()), out, from, apart, to));
            const auto [entry, first] = spell.try_emplace(id, shown, -1);
            auto& [was, length] = entry->second;
            if (first || was == shown) {
                if (length >= 0) ++length;
                continue;
            }
            ++changes;
            if (length >= 0 && length < Short)
                blinks.push_back(fmt::format("{}'s {} at tick {} after {}, {:.0f} out of {}, {:.0f} short of {}", id,
                                             shown ? "back" : "gone", tick, length,
                                             (walker.node->position() - centre(from)).length(), from,
                                             (walker.node->position() - centre(to)).length(), to));
            was = shown;
            length = 0; // a spell counts once it began with a change
        }
        for (const auto& [id, from, to] : walks) {
            const int32_t with = _marchers.find(id)->walksWith;
            if (const auto before = countedBy.find(id);
                before != countedBy.end() && before->second && before->second != with)
                letGoAt[{before->second, id}] = tick;
            countedBy[id] = with;
        }
        // The plates of the lords who stand in the cities as the walkers pass them: shown or hidden, and where.
        for (const int32_t id : standers) {
            const engine::Node& plate = *_marchers.find(id)->infoNode;
            if (const auto brief = still.look(id, plate, tick)) {
                standing.push_back(fmt::format("{}'s {}", id, *brief));
                // Back for a moment, and gone for the figure of one it let go just now.
                for (const auto& [walker, from, to] : walks)
                    if (const auto left = letGoAt.find({id, walker});
                        !plate.visible() && left != letGoAt.end() && tick - left->second < PlateSpells::Brief &&
                        meet(paintedBounds(*_marchers.find(walker)->node).grown(FigureSwing, FigureSwing), shownAt[id]))
                        gaveWay.push_back(
                            fmt::format("{} to {} at tick {}, let go at tick {}", id, walker, tick, left->second));
            }
            if (plate.visible()) shownAt[id] = drawnBounds(plate);
        }
    }
    EXPECT_GT(countedOut.size(), walks.size() / 2) << "counted on the plate of their city's lords at its gate";
    EXPECT_GT(countedIn.size(), walks.size() / 2) << "counted on the plate of the lords of the city they walk into";
    EXPECT_THAT(blinks, testing::IsEmpty())
        << "plates back or gone less than a second after they came or went, of " << changes;
    EXPECT_THAT(shortOf, testing::IsEmpty()) << "walkers with no plate and uncounted as they near a city's lords";
    EXPECT_THAT(faint, testing::IsEmpty())
        << "walkers faint over a name with no plate, uncounted, as they walk in or out";
    EXPECT_THAT(unmarked, testing::IsEmpty()) << "walkers fading out past faint, nameless, not marked as going";
    EXPECT_GT(still.changes, 50) << "the walkers passed under the cities' plates";
    EXPECT_FALSE(letGoAt.empty()) << "the cities' plates let walkers go";
    EXPECT_THAT(gaveWay, testing::IsEmpty())
        << "the cities' plates back for a moment, then gone for the figure of one they stopped counting just then";
    // Still one now and then: fewer than one change in so many.
    EXPECT_LT(int(standing.size()) * brief, still.changes)
        << "the cities' plates back, gone or moved less than 0.3 s after they came, went or moved, of " << still.changes
        << ": " << testing::PrintToString(standing);
}

/// The lord's three teams stand in one crowded city, 成都 or 什邡, two other lords in every city, and others walk every
/// road out of it and of the cities round it, and into them, a frame apart: each of his plates shows, hides or moves
/// far only to stay so for a while, never by turns with another of his, nor with another lord's who gives way to his.
TEST_F(Marchers, TheLordsOwnPlatesInACrowdedCityDoNotTakeTurnsAsWalkersPass) {
    lookEverywhere();
    labelCities(true);
    for (const auto& [id, base] : worldMap()._cities)
        for (int k = 0; k < 2; ++k)
            _marchers.addPlayer(
                {.id = 1000000 + id * 10 + k, .heroId = GuanYu, .city = id, .name = "守将甲", .vip = 4});
    const std::array<int32_t, TeamCount> teams{Lord, Lord + ArmyId::TeamStride, Lord + 2 * ArmyId::TeamStride};
    constexpr int Ticks = 60;
    int changes = 0;
    std::vector<std::string> brief;
    for (const std::string_view name : {"成都", "什邡"}) {
        const int32_t crowded = named(name);
        ASSERT_TRUE(crowded) << name;
        for (const int32_t team : teams)
            add(crowded, 0, team);
        // Every road of the city and of its neighbours, each way.
        std::set<int32_t> round{crowded};
        for (const auto& [to, join] : worldMap().city(crowded)->joins)
            round.insert(to);
        std::vector<std::pair<int32_t, int32_t>> roads;
        for (const int32_t from : round)
            for (const auto& [to, join] : worldMap().city(from)->joins)
                roads.emplace_back(from, to);
        ASSERT_GT(roads.size(), 5u) << name;
        std::vector<int32_t> walkers;
        for (size_t k = 0; k < roads.size(); ++k) {
            walkers.push_back(90000000 + int32_t(k));
            _marchers.addPlayer({.id = walkers.back(), .heroId = GuanYu, .city = roads[k].first, .name = "行军乙"});
            _marchers.moveTo(walkers.back(), roads[k].second);
            if (k % 3 == 2) stepClient();
        }
        PlateSpells still;
        for (int tick = 0; tick < Ticks; ++tick) {
            run(MapMarchers::Tick);
            for (const int32_t team : teams)
                if (const auto change = still.look(team, *_marchers.find(team)->infoNode, tick))
                    brief.push_back(fmt::format("{}: team {}'s {}", name, team / ArmyId::TeamStride, *change));
        }
        changes += still.changes;
        for (const int32_t walker : walkers)
            _marchers.removePlayer(walker);
        for (const int32_t team : teams)
            _marchers.removePlayer(team);
        run(MapMarchers::Tick);
    }
    EXPECT_GT(changes, 0) << "the walkers passed under the lord's plates";
    EXPECT_THAT(brief, testing::IsEmpty()) << "of " << changes << " changes of the lord's plates";
}

/// Strong lords' war flags trail two seconds behind them over the roads, past the plates of the lords who stand in the
/// cities and of those on the road: no plate is left standing over a flag that has come under it since it was placed.
TEST_F(Marchers, NoPlateStandsOverAWarFlagThatTrailsUnderIt) {
    // What a player sees of them, and the cities in it and round it.
    const engine::Rect window{{}, engine::director().visibleSize()};
    std::vector<int32_t> lords, walkers;
    for (const auto& [id, base] : worldMap()._cities)
        if (window.grown(100, 100).contains(centre(id)))
            for (int k = 0; k < 2; ++k) {
                lords.push_back(1000000 + id * 10 + k);
                _marchers.addPlayer({.id = lords.back(), .heroId = GuanYu, .city = id, .name = "守将甲", .vip = 4});
            }
    // They set out from each a frame apart, as the bots do, each way.
    for (const auto& [id, base] : worldMap()._cities)
        if (window.grown(100, 100).contains(centre(id)))
            for (const auto& [to, join] : base.joins) {
                walkers.push_back(90000000 + int32_t(walkers.size()));
                _marchers.addPlayer(
                    {.id = walkers.back(), .heroId = GuanYu, .city = id, .name = "行军乙", .vip = 6, .rune = 8});
                _marchers.moveTo(walkers.back(), to);
                stepClient();
            }
    ASSERT_GT(walkers.size(), 20u);
    int flown = 0, over = 0;
    std::string first;
    // Each frame: the flags swell and shrink as they fly.
    for (int frame = 0; frame < 180; ++frame) {
        stepClient();
        std::vector<engine::Rect> flags;
        for (const int32_t id : walkers)
            if (const MapMarcher& walker = *_marchers.find(id); walker.node1 && walker.node1->visible())
                if (const engine::Rect flag = paintedBounds(*walker.node1); meet(flag, window)) flags.push_back(flag);
        flown += !flags.empty();
        for (const std::vector<int32_t>* ids : {&lords, &walkers})
            for (const int32_t id : *ids) {
                const engine::Node& plate = *_marchers.find(id)->infoNode;
                if (!plate.visible() || !meet(plate.worldBounds(), window)) continue;
                for (const engine::Rect& flag : flags)
                    if (const engine::Rect common = plate.worldBounds().intersection(flag);
                        common.size.width > 3 && common.size.height > 3) {
                        if (first.empty()) first = fmt::format("{} at frame {}", id, frame);
                        ++over;
                    }
            }
    }
    EXPECT_GT(flown, 120) << "the flags flew in the window";
    EXPECT_EQ(over, 0) << "plates over war flags, the first " << first;
}

/// A lord whose plate gave way on the road just before he came to a city, and who sets out from it again later over
/// free ground, is named from his first step: the steps that his plate stayed away for ended with the march that he
/// made. So for one who comes to the end of his road and for one whom the map puts back in a city.
TEST_F(Marchers, ALordWhosePlateGaveWayOnHisLastMarchIsNamedFromTheFirstStepOfTheNext) {
    lookEverywhere();
    const int32_t home = named("成都");
    const int32_t there = worldMap()._cities.at(home).joins.begin()->first;
    for (const bool putBack : {false, true}) {
        constexpr int32_t Walker = 90000001;
        _marchers.addPlayer({.id = Walker, .heroId = GuanYu, .city = home, .name = "行军乙", .vip = 6});
        _marchers.moveTo(Walker, there);
        run(MapMarchers::Tick * 50.5);
        MapMarcher& walker = *_marchers.find(Walker);
        ASSERT_TRUE(walker.marching);
        // His plate gave way a few steps short of the city, and stays away for a while, as on a crowded road.
        walker.plateRest = 15;
        walker.plateKept = false;
        walker.infoNode->setVisible(false);
        if (putBack)
            _marchers.standIn(Walker, _map.cities.at(there));
        else
            run(MapMarchers::Tick * 15);
        ASSERT_FALSE(walker.marching);
        run(5);
        _marchers.moveTo(Walker, home);
        run(MapMarchers::Tick * 1.5);
        ASSERT_TRUE(walker.marching);
        EXPECT_TRUE(walker.infoNode->visible())
            << (putBack ? "put back in the city" : "at his road's end") << ": nameless as he sets out, with "
            << walker.plateRest << " steps of the last march's rest left";
        _marchers.removePlayer(Walker);
    }
}

/// Another lord who walks a road with room round him has his plate on his hair, over his head in every frame of his
/// loop, his face below it clear at every step: as he sets out from his city, from a plate that slid over him there,
/// and as his plate comes back after it gave way on the road; where the room over his head is taken, beside him or
/// under his feet rather than across his face.
TEST_F(Marchers, AWalkersPlateWithRoomRoundHimRestsOnHisHairClearOfHisFaceAtEveryStep) {
    lookEverywhere();
    const int32_t home = named("成都");
    const int32_t there = worldMap()._cities.at(home).joins.begin()->first;
    constexpr int32_t Walker = 90000001;
    /// Where his plate lies on his face as his head draws at this frame, below his hair, by more than a sliver.
    const auto onHisFace = [](const MapMarcher& walker) -> std::optional<engine::Rect> {
        engine::Node* head = nullptr;
        walker.nodeAni->forEach([&head](engine::Node& part) {
            if (!head && part.name() == MarcherHeadName) head = &part;
        });
        if (!head) return std::nullopt;
        const engine::Rect drawn = paintedBounds(*head);
        const float hair = (walker.node->toWorld({0, OnTheHead}) - walker.node->toWorld({})).length();
        const engine::Rect face = engine::Rect::between(drawn.origin, {drawn.right(), drawn.top() - hair});
        const engine::Rect on = drawnBounds(*walker.infoNode).intersection(face);
        constexpr float Sliver = 3;
        if (std::min(on.size.width, on.size.height) <= Sliver) return std::nullopt;
        return on;
    };
    enum class Start { Alone, SlidInHisCity, GaveWay, HairTaken };
    struct Case {
        std::string_view name;
        Start start;
    };
    for (const auto& [name, start] : {Case{"setting out", Start::Alone}, Case{"slid over him", Start::SlidInHisCity},
                                      Case{"coming back", Start::GaveWay}, Case{"his hair taken", Start::HairTaken}}) {
        SCOPED_TRACE(name);
        // With no badges over his plate, which would reach the control from its least rise too.
        _marchers.addPlayer({.id = Walker, .heroId = GuanYu, .city = home, .name = "行军乙"});
        run(MapMarchers::Tick * 2);
        MapMarcher& walker = *_marchers.find(Walker);
        ASSERT_GT(walker.headTop, PlateRise) << "a figure taller than the least rise";
        ASSERT_TRUE(walker.infoNode->visible());
        if (start == Start::SlidInHisCity) {
            // Slid as far up as its place lets it, still over his face, where a name took its place a moment.
            walker.infoNode->setPosition(walker.plateBase + engine::Vec2{PlateOverhang, 4});
            walker.plateAt = drawnBounds(*walker.infoNode);
        }
        _marchers.moveTo(Walker, there);
        if (start == Start::GaveWay) {
            run(MapMarchers::Tick * 10);
            walker.plateRest = 3;
            walker.plateKept = false;
            walker.infoNode->setVisible(false);
        }
        std::vector<std::string> acrossFace;
        int shown = 0;
        for (int tick = 0; tick < 30 && walker.marching; ++tick) {
            // A control a little over his head as he walks, where his plate would rest on his hair, but clear of
            // it at its least rise, across his face: under his feet and beside him the room is free.
            if (start == Start::HairTaken) {
                const engine::Vec2 over = walker.node->toWorld({0, walker.headTop + 10});
                controls = {engine::Rect::between(over - engine::Vec2{200, 0}, over + engine::Vec2{200, 200})};
            }
            run(MapMarchers::Tick);
            if (!walker.infoNode->visible()) continue;
            ++shown;
            if (const auto on = onHisFace(walker))
                acrossFace.push_back(fmt::format("tick {}: {:.0f}x{:.0f}", tick, on->size.width, on->size.height));
        }
        EXPECT_GT(shown, 15) << "his plate showed";
        EXPECT_THAT(acrossFace, testing::IsEmpty()) << "his plate across his face, of " << shown << " shown";
        controls.clear();
        _marchers.removePlayer(Walker);
    }
}

/// Another lord alone in a city, the room over his head, under his feet and ahead of him on his road taken by the
/// controls, has his plate beside him over its ground, and sets out. While he walks out through its gate, the only lord
/// on its ground, his plate beside him over it still names him and no one else: it does not give way there, to leave
/// him nameless for the steps that a plate which gave way stays away.
TEST_F(Marchers, ALordWhoWalksOutOfACityWhereNoneStandsKeepsHisPlateBesideHimOverItsGround) {
    lookEverywhere();
    // The first few cities with a road out to the right that runs level through the gate: the plate beside him, left
    // of him where it first finds room, trails him over the city's ground.
    struct Way {
        int32_t home, there;
    };
    std::vector<Way> ways;
    for (const auto& [id, base] : worldMap()._cities)
        for (const auto& [to, join] : base.joins) {
            const auto bend = std::ranges::find_if(join.path, [&city = base](const MapPoint& point) {
                return engine::Vec2{float(point.x - city.x), float(point.y - city.y)}.length() > 1;
            });
            if (bend == join.path.end() || ways.size() == 3 || (!ways.empty() && ways.back().home == id)) continue;
            const engine::Vec2 way{float(bend->x - base.x), float(bend->y - base.y)};
            if (way.x > 2 * AtTheGate && std::abs(way.y) / way.length() * AtTheGate < 4) ways.push_back({id, to});
        }
    ASSERT_EQ(ways.size(), 3u);
    for (const auto& [home, there] : ways) {
        SCOPED_TRACE(worldMap().city(home)->name);
        const engine::Vec2 at = centre(home);
        constexpr int32_t Walker = 90000001;
        _marchers.addPlayer({.id = Walker, .heroId = GuanYu, .city = home, .name = "行军乙", .vip = 6});
        run(MapMarchers::Tick * 2);
        MapMarcher& walker = *_marchers.find(Walker);
        const engine::Node& plate = *walker.infoNode;
        const engine::Rect figure = _marchers.figureOf(walker);
        // Off his figure by a little more than the road rises or falls within the gate.
        constexpr float Margin = 12;
        const float far = 4 * plate.size().width;
        controls = {engine::Rect::between(at + engine::Vec2{figure.left() - far, figure.top() + Margin},
                                          at + engine::Vec2{figure.right() + far, figure.top() + far}),
                    engine::Rect::between(at + engine::Vec2{figure.left() - far, figure.bottom() - far},
                                          at + engine::Vec2{figure.right() + far, figure.bottom() - Margin}),
                    // Ahead of him, past where his figure reaches within the gate: the room beside him there is taken.
                    engine::Rect::between(at + engine::Vec2{figure.right() + AtTheGate + Margin, figure.bottom() - far},
                                          at + engine::Vec2{figure.right() + far, figure.top() + far})};
        // The controls are weighed again now and then, though the view stands still.
        run(MapMarchers::Tick * 11);
        ASSERT_TRUE(plate.visible()) << "no room beside him in the city";
        _marchers.moveTo(Walker, there);
        const engine::Rect ground = cityGround(*worldMap().city(home));
        int steps = 0, overIt = 0;
        std::vector<std::string> wrong;
        for (int frame = 0; frame < 200 && walker.marching; ++frame) {
            run(MapMarchers::Tick);
            const engine::Vec2 feet = walker.node->position();
            if ((feet - at).length() > AtTheGate) break;
            if ((feet - at).length() < 1) continue;
            ++steps;
            const engine::Rect body{figure.origin + feet, figure.size};
            ASSERT_TRUE(std::ranges::none_of(controls, [&](const engine::Rect& control) {
                return control.intersects(body);
            })) << "the road runs under the controls";
            if (!plate.visible()) {
                wrong.push_back(fmt::format("nameless at {:.0f},{:.0f}", feet.x - at.x, feet.y - at.y));
                continue;
            }
            const engine::Rect area = plate.worldBounds();
            if (overOtherGround(area, body, ground)) ++overIt;
            if (!plateNearItsMarcher(plate, walker.plateBase, figure))
                wrong.push_back(fmt::format("off his figure at {:.0f},{:.0f}", feet.x - at.x, feet.y - at.y));
        }
        EXPECT_GT(steps, 3);
        EXPECT_GT(overIt, 0) << "his plate never stood beside him over the city's ground";
        EXPECT_THAT(wrong, testing::IsEmpty());
        controls.clear();
        _marchers.removePlayer(Walker);
        run(MapMarchers::Tick * 2);
    }
}

/// A walker's plate shown on the road keeps its place while what stands still near it stays out of where it will draw
/// at his next step: a city's name a little behind it as he walks away, or a little over it along a level road. It
/// gives way a step before it would meet one, not many steps before, as one that nears a name by a sliver a step would.
TEST_F(Marchers, ALordsPlateOnTheRoadKeepsItsPlaceWhileWhatStandsStillStaysOutOfItsNextStep) {
    lookEverywhere();
    // Roads that run level out of a city, far enough for some steps out and some more.
    struct Way {
        int32_t home, there;
        float across; ///< 1 rightwards, -1 leftwards
    };
    std::vector<Way> ways;
    for (const auto& [id, base] : worldMap()._cities)
        for (const auto& [to, join] : base.joins) {
            const auto bend = std::ranges::find_if(join.path, [&city = base](const MapPoint& point) {
                return engine::Vec2{float(point.x - city.x), float(point.y - city.y)}.length() > 1;
            });
            if (bend == join.path.end() || ways.size() == 4 || (!ways.empty() && ways.back().home == id)) continue;
            const engine::Vec2 way{float(bend->x - base.x), float(bend->y - base.y)};
            if (std::abs(way.x) > 2 * AtTheGate && std::abs(way.y) / way.length() < 0.1f)
                ways.push_back({id, to, way.x > 0 ? 1.f : -1.f});
        }
    ASSERT_EQ(ways.size(), 4u);
    // Where the name stands by the plate as it draws now, its badges and all: so near that the plate grown by a
    // walker's step on every side meets it, yet out of where the plate goes next. The one over it stands a little
    // higher than the plate rises on such a road till the name is weighed again, at the next placing.
    struct Case {
        std::string_view name;
        std::function<engine::Vec2(const engine::Rect& plate, const engine::Size& name, float across)> corner;
    };
    const std::array<Case, 2> cases{Case{"behind it",
                                         [](const engine::Rect& plate, const engine::Size& name, float across) {
                                             constexpr float Near = 2;
                                             const float y = plate.center().y - name.height / 2;
                                             return across > 0 ? engine::Vec2{plate.left() - Near - name.width, y}
                                                               : engine::Vec2{plate.right() + Near, y};
                                         }},
                                    Case{"over it", [](const engine::Rect& plate, const engine::Size& name, float) {
                                             constexpr float Near = 6;
                                             return engine::Vec2{plate.center().x - name.width / 2, plate.top() + Near};
                                         }}};
    for (const Case& kind : cases)
        for (const auto& [home, there, across] : ways) {
            SCOPED_TRACE(fmt::format("{} on the way from {}", kind.name, worldMap().city(home)->name));
            // The name of a city far off, which follows the plate as a name does that it passes slowly.
            const engine::Vec2 from = centre(home);
            CityView& far = std::ranges::max_element(_map.cities, {}, [&](const auto& city) {
                                return (centre(city.first) - from).length();
                            })->second;
            auto& name = _map.layers.nameLayer->add<engine::Text>(far.name, 14);
            far.nameLabel = &name;
            constexpr int32_t Walker = 90000001;
            _marchers.addPlayer({.id = Walker, .heroId = GuanYu, .city = home, .name = "行军乙", .vip = 6});
            run(MapMarchers::Tick * 2);
            _marchers.moveTo(Walker, there);
            MapMarcher& walker = *_marchers.find(Walker);
            const engine::Node& plate = *walker.infoNode;
            // Some steps out, short of the bend.
            run(MapMarchers::Tick * 8);
            ASSERT_TRUE(walker.marching);
            ASSERT_TRUE(plate.visible()) << "nothing near takes its room yet";
            // It is weighed again at each placing.
            const engine::Vec2 kept = plate.position();
            std::vector<std::string> wrong;
            for (int step = 0; step < 10 && walker.marching; ++step) {
                const engine::Rect drawn = drawnBounds(name);
                name.setPosition(name.position() + kind.corner(drawnBounds(plate), drawn.size, across) - drawn.origin);
                run(MapMarchers::Tick);
                if (!plate.visible())
                    wrong.push_back(fmt::format("gave way at step {}", step));
                else if ((plate.position() - kept).length() > 0.5f)
                    wrong.push_back(
                        fmt::format("moved at step {} to {:.0f},{:.0f}", step, plate.position().x, plate.position().y));
                if (!wrong.empty()) break;
            }
            EXPECT_THAT(wrong, testing::IsEmpty());
            _marchers.removePlayer(Walker);
            far.nameLabel = nullptr;
            name.remove();
            run(MapMarchers::Tick * 2);
        }
}

/// A war view's crowded corner: six lords in a besieged city whose neighbour's name stands just over its battle, and
/// beside it a lone lord with a map event's bubble on his head, his other sides hemmed in by his city's name and the
/// battle next door. Each plate shows, near its marcher, off every label, bubble, other plate and other city.
TEST_F(Marchers, TheLordsOfABesiegedCityAndALordUnderABubbleEachShowAPlate) {
    lookEverywhere();
    labelCities(true);
    const int32_t besieged = named("什邡"), under = named("江阳");
    ASSERT_TRUE(besieged && under);
    // The battle's effects, as the map sets them over and behind the city.
    CityView& city = _map.cities.at(besieged);
    const MapCity& base = *city.base;
    auto& front = _map.layers.nameLayer->add<Animation>("csb/texiao/ui/T_gz_zhandouzhuangtai.csb");
    front.setPosition({float(base.sx), float(base.sy)});
    auto& rear = _map.layers.pathLayers.front()->add<Animation>("csb/texiao/ui/T_gz_zhandouzhuangtai_0.csb");
    rear.setPosition({float(base.ix), float(base.iy - 10)});
    city.stateNode = &front;
    city.stateNode1 = &rear;
    showBattleState(city, true);
    const engine::Rect battle = paintedBounds(front);
    ASSERT_GT(battle.size.height, 30) << "the battle's real pictures";
    const engine::Rect above = drawnBounds(*_map.cities.at(named("成都")).sideNode);
    ASSERT_LT(above.bottom() - battle.top(), 46) << "too little room for a plate between the battle and the name";
    // The event's bubble where the map sets it, with its button.
    const MapCity& lone = *_map.cities.at(under).base;
    auto& bubble = _map.layers.eventLayer->add<engine::Sprite>("#UI_gzdt_lingqukuang.png");
    bubble.setPosition({float(lone.ex), float(lone.ey)});
    bubble.add<engine::Sprite>("#UI_gzdt_lingqukuang.png").setPosition({46, 46});
    for (int32_t id = 1; id <= 6; ++id)
        _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = besieged, .name = "守将甲", .vip = 4});
    _marchers.addPlayer({.id = 7, .heroId = GuanYu, .city = under, .name = "守将乙", .vip = 1});
    run(MapMarchers::Tick * 2);

    std::vector<engine::Rect> pieces{drawnBounds(bubble)};
    for (const auto& [id, view] : _map.cities)
        for (const engine::Node* part : std::array<const engine::Node*, 2>{view.nameLabel, view.sideNode})
            pieces.push_back(drawnBounds(*part));
    std::vector<engine::Rect> plates;
    for (const int32_t shown : {1, 7}) {
        const MapMarcher& marcher = *_marchers.find(shown);
        const engine::Node& plate = *marcher.infoNode;
        if (!plate.visible()) {
            ADD_FAILURE() << shown << ": no plate";
            continue;
        }
        const engine::Rect area = drawnBounds(plate);
        EXPECT_TRUE(std::ranges::none_of(pieces, [&](const engine::Rect& piece) { return meet(area, piece); }))
            << shown << ": a plate over a label or a bubble";
        EXPECT_TRUE(plateNearItsMarcher(plate, marcher.plateBase, _marchers.figureOf(marcher)))
            << shown << ": the plate wandered";
        const CityView* over = cityUnderPlate(marcher);
        EXPECT_EQ(over, nullptr) << shown << ": the plate by " << (over ? over->name : "");
        plates.push_back(area);
    }
    ASSERT_EQ(plates.size(), 2u);
    EXPECT_FALSE(meet(plates[0], plates[1])) << "plates over plates";
    // Only its own city's battle lies under a plate.
    EXPECT_FALSE(meet(plates[1], battle) || meet(plates[1], paintedBounds(rear))) << "a plate over the next battle";
}

/// 临邛 in a 16:9 war view: the lord's card above it, the merit bar and its button beside it, the team panel below, and
/// a lord halted on the road by it. The plate of the two lords who stand in the city takes the one gap that is left, at
/// their side, though it lies under the room over the passer-by's head: a lord on the road gives way to a city's.
TEST_F(Marchers, TheLordsOfACityBoxedInByControlsShowTheirPlateBesideALordOnTheRoad) {
    lookEverywhere();
    labelCities(true);
    const int32_t linqiong = named("临邛");
    ASSERT_TRUE(linqiong);
    const engine::Vec2 at = centre(linqiong);
    // Where the controls stand round the city at 1280x720, from its feet.
    const auto from = [at](float x, float y, float width, float height) {
        return engine::Rect{at + engine::Vec2{x, y}, {width, height}};
    };
    controls = {from(-229, -110, 188, 88), from(-220, -12, 216, 34), from(-216, -17, 44, 44),
                from(-166, 5, 124, 12),    from(-42, -17, 44, 44),   from(-220, 35, 262, 88),
                from(-46, 41, 64, 44),     from(49, 75, 425, 44),    from(2, -21, 52, 52)};
    for (const auto& [id, view] : _map.cities) {
        if (!view.nameLabel || (centre(id) - at).length() >= 400) continue;
        for (const engine::Node* part : std::array<const engine::Node*, 2>{view.nameLabel, view.sideNode})
            ASSERT_FALSE(meet(drawnBounds(*part), from(47, 14, 150, 46))) << view.name << " in the gap";
    }
    for (const int32_t id : {1, 2})
        _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = linqiong, .name = "守将甲", .vip = 4});
    // The passer-by, halted on the road with his head level with the gap.
    const int32_t next = worldMap().city(linqiong)->joins.begin()->first;
    _marchers.addPlayer({.id = 3, .heroId = GuanYu, .city = next, .name = "行军乙", .vip = 6});
    _marchers.moveTo(3, linqiong);
    run(MapMarchers::Tick * 3);
    _marchers.moveStop(3);
    MapMarcher& passer = *_marchers.find(3);
    passer.node->setPosition(at + engine::Vec2{110, -76});
    _marchers.addPlayer({.id = 4, .heroId = GuanYu, .city = HomeCities[2], .name = "守将丙"});
    run(MapMarchers::Tick * 2);
    const engine::Rect passerBy = paintedBounds(*passer.node);
    ASSERT_GT(passerBy.size.height, 60) << "the passer-by's real figure";
    ASSERT_FALSE(meet(passerBy, from(47, 14, 150, 46))) << "the passer-by's figure in the gap";

    const MapMarcher& lords = *_marchers.find(1);
    const engine::Node& plate = *lords.infoNode;
    ASSERT_TRUE(plate.visible()) << "the city's lords without a plate";
    engine::Node* count = _marchers.find(1)->infoNode->find("_othersCount");
    EXPECT_TRUE(count && count->visible() && count->as<engine::Text>().string() == "+1");
    const engine::Rect area = drawnBounds(plate);
    for (const engine::Rect& control : controls)
        EXPECT_FALSE(meet(area, control)) << "the plate under a control";
    EXPECT_FALSE(meet(area, passerBy)) << "the plate over the passer-by";
    EXPECT_TRUE(plateNearItsMarcher(plate, lords.plateBase, _marchers.figureOf(lords))) << "the plate wandered";
    EXPECT_EQ(cityUnderPlate(lords), nullptr);
    EXPECT_FALSE(passer.infoNode->visible() && meet(drawnBounds(*passer.infoNode), area))
        << "the passer-by's plate over the city's";
}

/// A lord whose every spot near his figure lies under the screen's controls, as a city's under the top bar and the
/// events' list, has his plate one plate farther out, clear of them and still by his figure.
TEST_F(Marchers, APlateWhoseNearSpotsLieUnderControlsStandsOnePlateFartherOut) {
    lookEverywhere();
    labelCities(true);
    const int32_t city = named("江阳");
    ASSERT_TRUE(city);
    const engine::Vec2 at = centre(city);
    const MapMarcher& lord = lordAlone(city);
    const engine::Node& plate = *lord.infoNode;
    ASSERT_TRUE(plate.visible());
    const engine::Rect figure = _marchers.figureOf(lord);
    ASSERT_GT(figure.size.height, 60) << "the lord's real figure";
    // A band over the figure and beside it up past where the plate may move over his head, and one under his feet as
    // far down as a plate may stand below them, near or farther out.
    const engine::Size size = plate.size(), stray = plateStray(plate);
    const float wide = size.width + 40, step = plateStep(plate);
    const float top = lord.plateBase.y + size.height / 2 + stray.height + 1;
    const float bottom = figure.bottom() - 2 * (step + stray.height) - size.height;
    controls = {
        {at + engine::Vec2{figure.left() - wide, figure.bottom()},
         {figure.size.width + 2 * wide, top - figure.bottom()}},
        {at + engine::Vec2{figure.left() - wide, bottom}, {figure.size.width + 2 * wide, figure.bottom() - bottom}}};
    // The controls are weighed again now and then, though the view stands still.
    run(MapMarchers::Tick * 11);
    ASSERT_TRUE(plate.visible()) << "the lord without a plate";
    const engine::Rect area = drawnBounds(plate);
    for (const engine::Rect& control : controls)
        EXPECT_FALSE(meet(area, control)) << "the plate under a control";
    EXPECT_GE(plate.position().y - lord.plateBase.y, step - stray.height) << "not one plate farther up";
    EXPECT_TRUE(plateInOuterRing(plate.bounds(), plate, figure, {})) << "the plate wandered";
    EXPECT_EQ(cityUnderPlate(lord), nullptr);
}

/// A lord whose spots near his figure are all taken, over and under him by wide controls and beside him by narrow ones,
/// has his plate beside him just past the narrow one, where it still reads as his: not a whole plate farther out over
/// empty ground, nor, where a city's name takes that place, none. So with the cities' names and without.
TEST_F(Marchers, APlateThatFindsNoRoomNearStandsJustPastWhatTakesItsRoomBesideTheFigure) {
    lookEverywhere();
    const int32_t city = named("江阳");
    ASSERT_TRUE(city);
    const engine::Vec2 at = centre(city);
    const auto from = [at](float left, float bottom, float right, float top) {
        return engine::Rect::between(at + engine::Vec2{left, bottom}, at + engine::Vec2{right, top});
    };
    for (const bool named : {false, true}) {
        if (named) labelCities(true);
        for (const float pillar : {30.f, 60.f, 90.f}) {
            const std::string what = (named ? "with names, " : "") + std::to_string(int(pillar)) + " wide";
            controls.clear();
            const MapMarcher& lord = lordAlone(city);
            const engine::Node& plate = *lord.infoNode;
            const engine::Rect figure = _marchers.figureOf(lord);
            ASSERT_GT(figure.size.height, 60) << "the lord's real figure";
            const float wide = plate.size().width + 40, far = 400;
            controls = {from(figure.left() - wide, figure.top() - 10, figure.right() + wide, figure.top() + far),
                        from(figure.left() - wide, figure.bottom() - far, figure.right() + wide, figure.bottom() + 10),
                        from(figure.left() - pillar, figure.bottom(), figure.left(), figure.top()),
                        from(figure.right(), figure.bottom(), figure.right() + pillar, figure.top())};
            // The controls are weighed again now and then, though the view stands still.
            run(MapMarchers::Tick * 11);
            EXPECT_TRUE(plate.visible()) << what << ": the lord without a plate";
            const engine::Rect area = drawnBounds(plate);
            for (const engine::Rect& control : controls)
                EXPECT_FALSE(meet(area, control)) << what << ": the plate under a control";
            const engine::Rect body{at + figure.origin, figure.size};
            const float apart = std::max(area.left() - body.right(), body.left() - area.right());
            EXPECT_LE(apart, pillar + 16) << what << ": the plate " << apart << " off the figure";
            EXPECT_TRUE(plateInOuterRing(plate.bounds(), plate, figure, {})) << what << ": the plate wandered";
            EXPECT_EQ(cityUnderPlate(lord), nullptr) << what;
            _marchers.removePlayer(5);
        }
    }
}

/// A lord with no room round his figure but past something that stands right beside it, as a marker or a name does,
/// and none one whole plate out there either, has his plate stand just past it, on either side: the outer ring is
/// tried out from where the spots beside him end, nearest first, and not only one plate away. But a lord whose figure
/// made way whole for the calls to arms, as the screen fades him under them, shows none that a plate out there reads
/// by: his plate gives way with him, and comes back by where he would draw once there is room.
TEST_F(Marchers, APlateBoxedInBesideItsLordStandsJustPastWhatStandsBesideHim) {
    lookEverywhere();
    const int32_t city = named("建业");
    ASSERT_TRUE(city);
    const engine::Vec2 at = centre(city);
    const MapMarcher& lord = lordAlone(city);
    const engine::Node& plate = *lord.infoNode;
    ASSERT_TRUE(plate.visible());
    const engine::Rect figure = _marchers.figureOf(lord);
    ASSERT_GT(figure.size.height, 60) << "the lord's real figure";
    for (const float side : {1.f, -1.f}) {
        SCOPED_TRACE(side > 0 ? "on his right" : "on his left");
        // Past the piece beside him, room for one plate and a little, from his figure's height to its feet.
        controls = boxedInBeside(lord, at, side);
        run(MapMarchers::Tick * 11);
        ASSERT_TRUE(plate.visible()) << "the lord without a plate";
        const engine::Rect area = drawnBounds(plate);
        for (const engine::Rect& control : controls)
            EXPECT_FALSE(meet(area, control)) << "the plate under a control";
        EXPECT_TRUE(plateInOuterRing(plate.bounds(), plate, figure, {})) << "the plate wandered";
        EXPECT_EQ(cityUnderPlate(lord), nullptr);
        lord.node->setOpacity(0);
        run(MapMarchers::Tick * 11);
        EXPECT_FALSE(plate.visible() && !plateByFigure(plate.bounds(), plate, figure, FigureSwing))
            << "a plate off where he would draw, at " << plate.position().x << "," << plate.position().y;
        controls.clear();
        run(MapMarchers::Tick * 11);
        ASSERT_TRUE(plate.visible()) << "no plate where the room over him is free";
        EXPECT_TRUE(plateNearItsMarcher(plate, lord.plateBase, figure));
        lord.node->setOpacity(255);
    }
}

/// The plate of a city's lords boxed in beside them on their left, in the outer ring there, with the count of the
/// others past its right end, keeps as near them as its count goes: one of them who sets out away from it is let go
/// once, and the plate moves once as its count goes, to stand as near them as it stood, and keeps there. Moved as he
/// set out, before the walkers were counted, it stood off by itself, and placed afresh in the ring at every placing,
/// by their figures as they drew at that frame of their loops, it hopped to and fro.
TEST_F(Marchers, APlateBesideItsLordsOnTheLeftMovesOnceAsItsCountGoesAndKeepsAsNearThem) {
    lookEverywhere();
    const int32_t city = named("建业");
    ASSERT_TRUE(city);
    const engine::Vec2 at = centre(city);
    for (const int32_t id : {1, 2})
        _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = city, .name = "守将甲", .vip = 4});
    run(MapMarchers::Tick * 2);
    const MapMarcher& lord = *_marchers.find(1);
    engine::Node& plate = *lord.infoNode;
    const auto countOn = [&plate]() -> std::string {
        engine::Node* count = plate.find("_othersCount");
        return count && count->visible() ? count->as<engine::Text>().string() : "";
    };
    ASSERT_EQ(countOn(), "+1");
    controls = boxedInBeside(lord, at, -1);
    run(MapMarchers::Tick * 11);
    ASSERT_TRUE(plate.visible()) << "the lords without a plate";
    ASSERT_LT(plate.position().x, lord.plateBase.x - plateStray(plate).width) << "the plate not on their left";
    const engine::Rect figure = _marchers.figureOf(lord);
    // From their figures' left edge to the plate's right end, its count with it while it shows.
    const auto gap = [&] { return at.x + figure.left() - drawnBounds(plate).right(); };
    const float before = gap();
    ASSERT_GT(before, 0) << "the plate or its count over them";
    // He sets out by the road to his right that runs nearest level.
    int32_t to = 0;
    for (const auto& [next, join] : worldMap().city(city)->joins)
        if (centre(next).x > at.x && (!to || std::abs(centre(next).y - at.y) < std::abs(centre(to).y - at.y)))
            to = next;
    ASSERT_TRUE(to);
    std::string count = countOn();
    float x = plate.position().x;
    _marchers.moveTo(2, to);
    std::vector<std::string> faults;
    int moves = 0, counts = 0;
    for (int tick = 0; tick < 120; ++tick) {
        run(MapMarchers::Tick);
        if (!plate.visible()) {
            faults.push_back(fmt::format("no plate {} ticks on", tick));
            continue;
        }
        counts += countOn() != count;
        count = countOn();
        moves += std::abs(plate.position().x - x) > 0.5f;
        x = plate.position().x;
        if (std::abs(gap() - before) > 1)
            faults.push_back(
                fmt::format("{:.0f} off them, not {:.0f}, {} ticks on, count \"{}\"", gap(), before, tick, count));
    }
    EXPECT_EQ(countOn(), "") << "he was never let go";
    EXPECT_EQ(counts, 1) << "let go and counted again";
    EXPECT_EQ(moves, 1) << "the plate moved but as its count went";
    EXPECT_THAT(faults, testing::IsEmpty());
}

/// A lord's plate that stands in the outer ring beside him, where nothing nearer has room, names no one who walks into
/// his city or out of it: it counts none of them off his spot, as it would once one walked under its place while it
/// gave way, and then carry his count far from him as he walks on, and it stands no nearer to one of them than to its
/// lord. So on each road of his city, either way, with the plate on either side of him.
TEST_F(Marchers, APlateInTheOuterRingNamesNoneWhoWalkByIt) {
    lookEverywhere();
    const int32_t city = named("建业");
    ASSERT_TRUE(city);
    const engine::Vec2 at = centre(city);
    const auto world = [this](const engine::Rect& map) {
        return engine::Rect::between(_root->toWorld(map.origin),
                                     _root->toWorld(map.origin + engine::Vec2{map.size.width, map.size.height}));
    };
    constexpr float Swing = 6;
    size_t ringSteps = 0;
    for (const auto& [neighbour, join] : worldMap().city(city)->joins) {
        for (const auto& [side, out] : {std::pair{1.f, false}, {-1.f, false}, {1.f, true}, {-1.f, true}}) {
            SCOPED_TRACE(fmt::format("{} {} with the plate on his {}", out ? "to" : "from",
                                     worldMap().city(neighbour)->name, side > 0 ? "right" : "left"));
            controls.clear();
            const MapMarcher& lord = lordAlone(city);
            const engine::Node& plate = *lord.infoNode;
            const engine::Rect figure = _marchers.figureOf(lord);
            ASSERT_GT(figure.size.height, 60) << "the lord's real figure";
            // Boxed in as above: room for his plate only just past a piece beside him.
            controls = boxedInBeside(lord, at, side);
            run(MapMarchers::Tick * 11);
            ASSERT_TRUE(plate.visible()) << "the lord without a plate";
            ASSERT_FALSE(plateNearItsMarcher(plate, lord.plateBase, figure)) << "not in the outer ring";
            _marchers.addPlayer({.id = 6, .heroId = GuanYu, .city = out ? city : neighbour, .name = "过客丁"});
            _marchers.moveTo(6, out ? neighbour : city);
            const MapMarcher& walker = *_marchers.find(6);
            for (int tick = 0; tick < 200 && walker.marching; ++tick) {
                run(MapMarchers::Tick);
                const engine::Vec2 feet = walker.node->position();
                if (!plate.visible() || plateNearItsMarcher(plate, lord.plateBase, figure) || (feet - at).length() < 1)
                    continue;
                // Out there it counts none who walk by under it: it would name them, away from its lords.
                EXPECT_NE(walker.walksWith, lord.id)
                    << "counted off the spot at " << feet.x << "," << feet.y << ", tick " << tick;
                // Nearer by more than a figure swings from one frame of its loop to the next, as a player sees it.
                // At the gate, his figure over the lord's, the two draw as one crowd.
                const engine::Rect passer = paintedBounds(*walker.node).grown(-Swing, -Swing);
                const engine::Rect own = world({figure.origin + at, figure.size});
                if (passer.empty() || meet(passer, own)) continue;
                ++ringSteps;
                EXPECT_TRUE(plateInOuterRing(plate.worldBounds(), plate, own, std::span(&passer, 1)))
                    << "the plate nearer the passer-by at " << feet.x << "," << feet.y << ", tick " << tick;
            }
            _marchers.removePlayer(6);
            _marchers.removePlayer(5);
        }
    }
    EXPECT_GT(ringSteps, 0U) << "no plate stood in the outer ring as a passer-by walked in";
}

/// A lord boxed in by the screen's controls, no spot round his figure nor farther out with room for his plate, goes
/// under them with it where they cut into his figure: he draws faint there, as over a name, rather than stand in sight
/// with no name. So he does where they leave his figure clear but take his plate's own place over his head, which a
/// player would read as his plate gone under them. So does the lord's own team, as beside the team cards by his city:
/// his plate gives way to no other lord, but to the controls as any. Once they are gone, his plate and figure are back.
TEST_F(Marchers, ALordWithNoRoomForHisPlateFadesUnderTheControlsThatCutIntoHisFigure) {
    lookEverywhere();
    const int32_t city = named("建业");
    ASSERT_TRUE(city);
    const engine::Vec2 at = centre(city);
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "the lord's own team" : "another lord");
        if (own) {
            add(city);
            run(MapMarchers::Tick * 2);
        }
        const MapMarcher& lord = own ? *_marchers.find(Lord) : lordAlone(city);
        const engine::Node& plate = *lord.infoNode;
        ASSERT_TRUE(plate.visible());
        const engine::Rect figure = _marchers.figureOf(lord);
        ASSERT_GT(figure.size.height, 60) << "the lord's real figure";
        const float far = 4 * plate.size().width, middle = figure.bottom() + figure.size.height / 2;
        const auto band = [at](float left, float bottom, float right, float top) {
            return engine::Rect::between(at + engine::Vec2{left, bottom}, at + engine::Vec2{right, top});
        };
        struct Box {
            const char* what;
            std::vector<engine::Rect> controls;
            bool faint;
        };
        // Over his head down to his middle, and under his feet up a little less than a plate's height below it; or
        // round his figure, each side a little off it, the one over his head over his plate's own place.
        const Box boxes[] = {
            {"cut into",
             {band(figure.left() - far, middle, figure.right() + far, figure.top() + far),
              band(figure.left() - far, figure.bottom() - far, figure.right() + far, middle - plate.size().height + 4)},
             true},
            {"round",
             {band(figure.left() - far, figure.top() + 2, figure.right() + far, figure.top() + far),
              band(figure.left() - far, figure.bottom() - far, figure.right() + far, figure.bottom() - 2),
              band(figure.left() - far, figure.bottom() - 2, figure.left() - 2, figure.top() + 2),
              band(figure.right() + 2, figure.bottom() - 2, figure.right() + far, figure.top() + 2)},
             true},
        };
        for (const Box& box : boxes) {
            SCOPED_TRACE(box.what);
            controls = box.controls;
            // The controls are weighed again now and then, though the view stands still.
            run(MapMarchers::Tick * 11);
            EXPECT_FALSE(plate.visible()) << "a plate found room in the box";
            EXPECT_EQ(int(lord.node->opacity()), box.faint ? int(FaintOverName) : 255);
            EXPECT_EQ(lord.node->tag(), box.faint ? UnderControlsTag : 0) << "not marked gone under the controls";
            controls.clear();
            run(MapMarchers::Tick * 11);
            EXPECT_TRUE(plate.visible()) << "the plate not back";
            EXPECT_EQ(int(lord.node->opacity()), 255) << "the figure not back whole";
            EXPECT_EQ(lord.node->tag(), 0) << "still marked gone under the controls";
        }
        _marchers.removePlayer(lord.id);
        run(MapMarchers::Tick * 2);
    }
}

/// Another lord whom the controls over the map hide, his plate's own place too, has his plate straight over him no
/// higher than the plates under it on his spot raise his column: alone there, a plate's step or more over his own
/// place, with nothing under it, it floats over no one a player sees. Where no spot that near has room, he goes under
/// them with it.
TEST_F(Marchers, APlateOverALordUnderTheControlsRisesNoHigherThanThePlatesUnderIt) {
    const int32_t city = named("建业");
    ASSERT_TRUE(city);
    const MapMarcher& lord = lordAloneInTheMiddle(city);
    const engine::Vec2 at = _map.layers.moveLayer->toWorld(centre(city));
    const engine::Node& plate = *lord.infoNode;
    ASSERT_TRUE(plate.visible());
    const engine::Rect figure = _marchers.figureOf(lord);
    const engine::Size stray = plateStray(plate);
    const float far = 4 * plate.size().width;
    // Over all of him and his plate's own place, as far up as it slides from there; clear higher up.
    for (const float over : {1.f, 4.f, 12.f}) {
        SCOPED_TRACE(over);
        const float top = lord.plateBase.y + plate.size().height / 2 + stray.height + over;
        controls = {engine::Rect::between(at + engine::Vec2{figure.left() - far, figure.bottom() - far},
                                          at + engine::Vec2{figure.right() + far, top})};
        run(MapMarchers::Tick * 11);
        if (plate.visible()) {
            const engine::Vec2 off = plate.position() - lord.plateBase;
            EXPECT_LE(std::abs(off.x), PlateOverhang + 0.5f) << "aside of his column";
            EXPECT_LE(std::abs(off.y), stray.height + 0.5f)
                << "up his column with no plate under it, " << off.x << "," << off.y << " off its own place";
        }
        controls.clear();
        run(MapMarchers::Tick * 11);
        EXPECT_TRUE(plate.visible()) << "the plate not back";
    }
}

/// A lord whom the view glides under the controls over the map, the most of his figure and the room over his head
/// under them, goes under them with his plate, faint. Glided out from under them, he has it back at once, not after
/// the while that a plate which gave way stays away: he would stand in sight with no name.
TEST_F(Marchers, APlateThatWentUnderTheControlsWithItsLordComesBackAsHeComesOut) {
    const int32_t city = named("建业");
    ASSERT_TRUE(city);
    const LordAt placed = lordAloneInTheMiddleAt(city);
    const MapMarcher& lord = placed.lord;
    const engine::Vec2 at = placed.at;
    engine::Node& view = *_map.layers.moveLayer;
    const engine::Node& plate = *lord.infoNode;
    ASSERT_TRUE(plate.visible());
    const engine::Rect figure = _marchers.figureOf(lord);
    ASSERT_GT(figure.size.height, 60) << "the lord's real figure";
    // Over all of him but his feet, and far up and aside over his head.
    controls = {overAllButHisFeet(lord, at)};
    view.setPosition(view.position() + engine::Vec2{0, 1});
    run(MapMarchers::Tick);
    ASSERT_FALSE(plate.visible()) << "a plate found room by him";
    ASSERT_EQ(int(lord.node->opacity()), int(FaintOverName));
    // A step on, the control stands over his head, clear of him and of his plate's place.
    view.setPosition(view.position() - engine::Vec2{0, figure.size.height + 2 * plate.size().height});
    run(MapMarchers::Tick);
    EXPECT_TRUE(plate.visible()) << "out from under the control with no plate";
    EXPECT_EQ(int(lord.node->opacity()), 255) << "out from under the control faint";
}

/// The screen takes a lord out whole where the calls to arms or a bubble come over him, and brings him back as the map
/// draws him: one who went under the controls with no plate meanwhile, or before, comes back faint, not whole with no
/// name; out from under them, whole.
TEST_F(Marchers, ALordWhoMadeWayWholeUnderTheControlsComesBackFaint) {
    const int32_t city = named("建业");
    ASSERT_TRUE(city);
    const LordAt placed = lordAloneInTheMiddleAt(city);
    const MapMarcher& lord = placed.lord;
    const engine::Vec2 at = placed.at;
    engine::Node& view = *_map.layers.moveLayer;
    const engine::Node& plate = *lord.infoNode;
    const auto shown = [&] {
        const std::vector<MapMarchers::LordPieces> lords = _marchers.lords();
        const auto found = std::ranges::find(lords, lord.node.get(), &MapMarchers::LordPieces::figure);
        return found == lords.end() ? -1 : int(found->shown);
    };
    EXPECT_EQ(shown(), 255) << "in the open";
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "faint when he made way" : "gone under them while away");
        // Whole, then taken out by the screen: under the controls already, or only once he is away.
        if (!before) lord.node->setOpacity(0);
        controls = {overAllButHisFeet(lord, at)};
        view.setPosition(view.position() + engine::Vec2{0, 1});
        run(MapMarchers::Tick);
        ASSERT_FALSE(plate.visible()) << "a plate found room by him";
        if (before) {
            ASSERT_EQ(int(lord.node->opacity()), int(FaintOverName));
            lord.node->setOpacity(0);
        }
        view.setPosition(view.position() - engine::Vec2{0, 1});
        run(MapMarchers::Tick);
        EXPECT_EQ(int(lord.node->opacity()), 0) << "the map brought back one the screen took out";
        EXPECT_EQ(shown(), int(FaintOverName)) << "to come back whole under the controls with no plate";
        // Out from under them, he is to come back whole.
        controls.clear();
        view.setPosition(view.position() + engine::Vec2{0, 1});
        run(MapMarchers::Tick);
        EXPECT_EQ(shown(), 255) << "to come back faint in the open";
        lord.node->setOpacity(255);
        view.setPosition(view.position() - engine::Vec2{0, 1});
        run(MapMarchers::Tick);
        ASSERT_EQ(int(lord.node->opacity()), 255);
    }
}

/// The plate of a city's lords that gave way to the controls shows again as soon as it has room: in the frame that the
/// view, moving on, takes it out from under them, and, where the view stands still, as soon as it has stayed away its
/// while after the controls went, not at the next placing due a second on.
TEST_F(Marchers, APlateThatGaveWayToTheControlsShowsAgainAsSoonAsItHasRoom) {
    const int32_t city = named("建业");
    ASSERT_TRUE(city);
    const MapMarcher& lord = lordAloneInTheMiddle(city);
    engine::Node& view = *_map.layers.moveLayer;
    const engine::Node& plate = *lord.infoNode;
    ASSERT_TRUE(plate.visible());
    const engine::Rect figure = _marchers.figureOf(lord);
    ASSERT_GT(figure.size.height, 60) << "the lord's real figure";
    // Every spot round him taken, far out, but his figure itself.
    const auto boxIn = [&] {
        const engine::Vec2 at = view.toWorld(centre(city));
        const float far = 3 * plate.size().width;
        const engine::Rect body{at + figure.origin, figure.size};
        controls = {engine::Rect::between(body.origin - engine::Vec2{far, far}, {body.left(), body.top() + far}),
                    engine::Rect::between({body.right(), body.bottom() - far},
                                          body.origin + engine::Vec2{body.size.width + far, body.size.height + far}),
                    engine::Rect::between({body.left(), body.top()}, {body.right(), body.top() + far}),
                    engine::Rect::between({body.left(), body.bottom() - far}, {body.right(), body.bottom()})};
    };
    const auto gaveWay = [&] {
        boxIn();
        view.setPosition(view.position() + engine::Vec2{1, 0});
        run(MapMarchers::Tick);
        ASSERT_FALSE(plate.visible()) << "a plate found room by him";
    };
    // A long move of the view, a step a frame, takes him out from under them: his plate shows again by the frame of
    // the last step, and stays once the view stands still.
    gaveWay();
    const float far = 3 * plate.size().width + figure.size.width;
    for (int step = 1; step <= 3; ++step) {
        view.setPosition(view.position() - engine::Vec2{far / 2, 0});
        run(MapMarchers::Tick);
    }
    EXPECT_TRUE(plate.visible()) << "in the frame that the view came to stand still";
    for (int tick = 1; tick <= 12; ++tick) {
        run(MapMarchers::Tick);
        EXPECT_TRUE(plate.visible()) << tick << " ticks after the view stood still";
    }
    // With the view still, the controls go: it shows again once its while away is out.
    gaveWay();
    controls.clear();
    run(0.5);
    EXPECT_TRUE(plate.visible()) << "half a second after the controls went";
}

/// A city's name and flag that the screen has faded out under its panels show nowhere: a lord's plate beside the panel
/// stands at its own place over what of them reaches out from under it, rather than move off or give way, while one
/// that shows keeps it off.
TEST_F(Marchers, APlateStandsOverACitysNameFadedOutUnderThePanelsButNotOverOneThatShows) {
    lookEverywhere();
    const int32_t city = named("建业"), other = named("江阳");
    ASSERT_TRUE(city && other);
    const MapMarcher& lord = lordAlone(city);
    const engine::Node& plate = *lord.infoNode;
    ASSERT_TRUE(plate.visible());
    ASSERT_EQ(plate.position(), lord.plateBase);
    const engine::Rect own = drawnBounds(plate);
    // The other city's name on its plate over the left end of his plate's own place, the rest of it under a panel
    // that reaches no farther.
    CityView& view = _map.cities.at(other);
    auto& sign = _map.layers.nameLayer->add<engine::Sprite>("#UI_gzdt_chengshiming.png");
    const float width = drawnBounds(sign).size.width;
    sign.setPosition(_map.layers.nameLayer->toLocal({own.left() - width / 4, own.center().y}));
    auto& name = _map.layers.nameLayer->add<engine::Text>(view.name, 14);
    name.setPosition(sign.position());
    view.sideNode = &sign;
    view.nameLabel = &name;
    const engine::Rect drawn = drawnBounds(sign);
    ASSERT_TRUE(meet(drawn, own));
    controls = {engine::Rect::between(drawn.origin - engine::Vec2{0, 20}, {own.left() - 8, drawn.top() + 20})};
    for (const bool faded : {true, false}) {
        SCOPED_TRACE(faded ? "faded" : "shown");
        sign.setOpacity(faded ? 0 : 255);
        name.setOpacity(faded ? 0 : 255);
        // The controls and names are weighed again now and then, though the view stands still.
        run(MapMarchers::Tick * 11);
        if (faded) {
            EXPECT_TRUE(plate.visible()) << "the lord without a plate";
            EXPECT_EQ(plate.position(), lord.plateBase) << "the plate off its own place";
        } else if (plate.visible()) {
            EXPECT_FALSE(meet(drawnBounds(plate), drawn)) << "the plate over a name that shows";
        }
    }
}

/// A lord whose figure shows at the window's top edge, his plate's own place over his head lying beyond it, shows his
/// plate in the window, below his feet, rather than keep it where no player sees it, and keeps it there as the plates
/// are placed again.
TEST_F(Marchers, ALordAtTheWindowsTopEdgeShowsHisPlateInTheWindow) {
    labelCities(true);
    const int32_t city = named("江阳");
    ASSERT_TRUE(city);
    const engine::Vec2 at = centre(city);
    const MapMarcher& lord = lordAlone(city);
    const engine::Node& plate = *lord.infoNode;
    const engine::Rect window{{}, engine::director().visibleSize()};
    const engine::Rect figure = _marchers.figureOf(lord);
    ASSERT_GT(figure.size.height, 60) << "the lord's real figure";
    // The view scrolled so that the window's top edge cuts the figure halfway up, under the plate's own place.
    _root->setPosition(engine::Vec2{window.size.width / 2, window.size.height - figure.top() / 2} - at);
    ASSERT_LT(window.top(), drawnBounds(plate).bottom() - (plate.position().y - lord.plateBase.y))
        << "the plate's own place in the window";
    for (const int placings : {1, 11}) {
        run(MapMarchers::Tick * float(placings));
        ASSERT_TRUE(meet(drawnBounds(*lord.node), window)) << "the figure out of the window";
        ASSERT_TRUE(plate.visible()) << "the lord without a plate";
        const engine::Rect area = drawnBounds(plate);
        EXPECT_TRUE(window.contains(area.center()))
            << "the plate at " << area.center().x << "," << area.center().y << " out of the window";
        EXPECT_TRUE(plateNearItsMarcher(plate, lord.plateBase, figure)) << "the plate wandered";
        EXPECT_EQ(cityUnderPlate(lord), nullptr);
    }
    // Where the controls take the rest of the room in the window, below his feet and beside him up to the edge, his
    // plate finds none: half out of sight, he fades as under a control, and comes back whole once they go.
    const engine::Rect seen = drawnBounds(*lord.node);
    const float far = 4 * plate.size().width;
    controls = {
        engine::Rect::between({seen.left() - far, seen.bottom() - far}, {seen.right() + far, seen.bottom() - 2}),
        engine::Rect::between({seen.left() - far, seen.bottom() - 2}, {seen.left() - 2, window.top() + far}),
        engine::Rect::between({seen.right() + 2, seen.bottom() - 2}, {seen.right() + far, window.top() + far})};
    run(MapMarchers::Tick * 11);
    EXPECT_FALSE(plate.visible()) << "a plate found room by the edge";
    EXPECT_EQ(int(lord.node->opacity()), int(FaintOverName)) << "nameless and whole at the window's edge";
    controls.clear();
    run(MapMarchers::Tick * 11);
    EXPECT_TRUE(plate.visible()) << "the plate not back";
    EXPECT_EQ(int(lord.node->opacity()), 255) << "the figure not back whole";
}

/// Lords whose figures make one on the map share one plate with the count of the rest: one who walks out of a city
/// where five others stand counts with them while his figure stands over theirs, and three who set out together walk
/// their road under one plate; once apart, each has his own again.
TEST_F(Marchers, LordsWhoseFiguresStandOneOverTheOtherShareOnePlateWithTheirCount) {
    lookEverywhere();
    const auto shown = [this](int32_t id) { return _marchers.find(id)->infoNode->visible(); };
    const auto countOn = [this](int32_t id) -> std::string {
        engine::Node* count = _marchers.find(id)->infoNode->find("_othersCount");
        return count && count->visible() ? count->as<engine::Text>().string() : "";
    };
    const int32_t city = named("什邡"), camp = HomeCities[2];
    const MapCity& base = *worldMap().city(city);
    const int32_t next = base.joins.begin()->first;
    const MapCity& far = *worldMap().city(camp);
    const int32_t road = far.joins.begin()->first;
    for (int32_t id = 1; id <= 6; ++id)
        _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = city, .name = "守将甲", .vip = 4});
    for (int32_t id = 11; id <= 13; ++id)
        _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = camp, .name = "行军乙", .vip = 2});
    run(MapMarchers::Tick * 2);
    ASSERT_EQ(countOn(1), "+5");
    _marchers.moveTo(1, next);
    for (int32_t id = 11; id <= 13; ++id)
        _marchers.moveTo(id, road);
    run(MapMarchers::Tick * 2);
    EXPECT_FALSE(shown(1)) << "the lord who walks out over the city's lords";
    EXPECT_TRUE(shown(2));
    EXPECT_EQ(countOn(2), "+5") << "the city's plate counts him while he stands over them";
    std::vector<int32_t> walking;
    for (int32_t id = 11; id <= 13; ++id)
        if (shown(id)) walking.push_back(id);
    EXPECT_EQ(walking, std::vector<int32_t>{11}) << "one plate over the three who walk together";
    EXPECT_EQ(countOn(11), "+2");
    const MapMarcher& lead = *_marchers.find(11);
    EXPECT_TRUE(plateNearItsMarcher(*lead.infoNode, lead.plateBase, _marchers.figureOf(lead)));
    // Far enough out, he walks on under his own plate, and the city's counts the others only.
    const float leg = float((centre(next) - centre(city)).length());
    ASSERT_GT(leg, 60) << "a road long enough to walk apart";
    run(MapMarchers::Tick * 30);
    EXPECT_EQ(countOn(2), "+4");
    EXPECT_EQ(_marchers.find(1)->walksWith, 0);
}

/// A city's plate counts those of its lords who show: one who made way whole for the calls to arms, as the screen fades
/// him under them, draws nothing, and a player who sees two figures under a plate that counts three finds one missing.
/// So with its own lord away, and with one who walks out of the city under it; all of them once they show again.
TEST_F(Marchers, ACitysPlateCountsThoseOfItsLordsWhoShow) {
    lookEverywhere();
    const auto countOn = [this](int32_t id) -> std::string {
        engine::Node* count = _marchers.find(id)->infoNode->find("_othersCount");
        return count && count->visible() ? count->as<engine::Text>().string() : "";
    };
    const int32_t city = named("什邡");
    const int32_t next = worldMap().city(city)->joins.begin()->first;
    for (int32_t id = 1; id <= 4; ++id)
        _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = city, .name = "守将甲", .vip = 4});
    run(MapMarchers::Tick * 2);
    ASSERT_EQ(countOn(1), "+3");
    const auto away = [this](std::initializer_list<int32_t> ids, uint8_t opacity) {
        for (const int32_t id : ids)
            _marchers.find(id)->node->setOpacity(opacity);
        _marchers.lordsMadeWay();
        run(MapMarchers::Tick);
    };
    away({3}, 0);
    EXPECT_EQ(countOn(1), "+2") << "one of the others away";
    away({1}, 0);
    EXPECT_EQ(countOn(1), "+1") << "its own lord away too";
    _marchers.moveTo(4, next);
    run(MapMarchers::Tick * 2);
    ASSERT_EQ(_marchers.find(4)->walksWith, 1) << "the one who walks out, under their plate";
    EXPECT_EQ(countOn(1), "+1") << "the one who walks out and the one left who shows";
    away({1, 3}, 255);
    EXPECT_EQ(countOn(1), "+3") << "all of them back";
}

/// The screen weighs the lords that come out on the map late in the frame, after the plates were placed in it, and
/// brings back those who made way whole and are clear again: the frame that draws next, however many ticks it took,
/// shows no plate placed without them over them, and a city's plate counts them. So in a window, where the frame's late
/// work waits for its drawing, on a slow machine for several ticks.
TEST_F(Marchers, TheLordsBroughtBackAtTheFramesEndAreWeighedByThePlatesItDraws) {
    lookEverywhere();
    const int32_t city = named("什邡");
    const engine::Vec2 spot = centre(city);
    for (int32_t id = 1; id <= 2; ++id)
        _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = city, .name = "守将甲", .vip = 4});
    // One who stopped on the road just by the city, where their plate stands over his figure while he made way whole
    // for what stands over the map; and one of the city's lords away too.
    constexpr int32_t Stopped = 3;
    MapMarcher& stopped = _marchers.addPlayer({.id = Stopped, .heroId = GuanYu, .city = city, .name = "行军乙"});
    stopped.node->setPosition(spot + engine::Vec2{30, 25});
    MapMarcher& away = *_marchers.find(2);
    const MapMarcher& lead = *_marchers.find(1);
    const auto countOn = [&]() -> std::string {
        engine::Node* count = lead.infoNode->find("_othersCount");
        return count && count->visible() ? count->as<engine::Text>().string() : "";
    };
    const auto overHim = [&] {
        return lead.infoNode->visible() && meet(lead.infoNode->worldBounds(), paintedBounds(*stopped.node));
    };
    cameOut = [&] {
        engine::lateInFrame(*_root, [&] {
            stopped.node->setOpacity(255);
            away.node->setOpacity(255);
            _marchers.lordsMadeWay();
        });
    };
    int32_t newcomer = 10;
    for (const int ticks : {1, 6}) {
        SCOPED_TRACE(fmt::format("a frame of {} ticks", ticks));
        stopped.node->setOpacity(0);
        away.node->setOpacity(0);
        _marchers.lordsMadeWay();
        // Long enough for their plate, which made way for him, to stand at its own place again.
        run(2);
        ASSERT_TRUE(lead.infoNode->visible());
        ASSERT_EQ(countOn(), "");
        stopped.node->setOpacity(255);
        ASSERT_TRUE(overHim()) << "their plate stands where he draws";
        stopped.node->setOpacity(0);
        // A lord comes onto the map elsewhere, the frame's ticks run, and it draws.
        _marchers.addPlayer({.id = ++newcomer, .heroId = GuanYu, .city = named("成都"), .name = "守将乙"});
        drawnFrame(ticks);
        EXPECT_FALSE(overHim()) << "their plate over the one who came back";
        EXPECT_EQ(countOn(), "+1") << "their plate counts the one of them who came back";
    }
}

/// The screen's looks run late in every frame, also in one where nothing had the plates placed: a lord that they bring
/// back, who had made way whole, has the plates placed round him before that frame draws, not in the next one, however
/// many ticks it took.
TEST_F(Marchers, ALordBroughtBackAtTheEndOfAFrameWithNoPlacingIsWeighedByThePlatesItDraws) {
    lookEverywhere();
    const int32_t city = named("什邡");
    _marchers.addPlayer({.id = 1, .heroId = GuanYu, .city = city, .name = "守将甲", .vip = 4});
    MapMarcher& stopped = _marchers.addPlayer({.id = 2, .heroId = GuanYu, .city = city, .name = "行军乙"});
    stopped.node->setPosition(centre(city) + engine::Vec2{30, 25});
    const MapMarcher& lead = *_marchers.find(1);
    const auto overHim = [&] {
        return lead.infoNode->visible() && meet(lead.infoNode->worldBounds(), paintedBounds(*stopped.node));
    };
    // The screen's look, asked in each frame, which brings him back once he is due.
    bool due = false;
    _root->eachFrame([&](float) {
        if (!std::exchange(due, false)) return;
        engine::lateInFrame(*_root, [&] {
            stopped.node->setOpacity(255);
            _marchers.lordsMadeWay();
        });
    });
    for (const int ticks : {1, 6}) {
        SCOPED_TRACE(fmt::format("a frame of {} ticks", ticks));
        stopped.node->setOpacity(0);
        _marchers.lordsMadeWay();
        run(2);
        stopped.node->setOpacity(255);
        ASSERT_TRUE(overHim()) << "their plate stands where he draws";
        stopped.node->setOpacity(0);
        // Nothing comes onto the map in the frame: only the look brings him back at its end.
        due = true;
        drawnFrame(ticks);
        ASSERT_FALSE(due);
        EXPECT_EQ(stopped.node->opacity(), 255);
        EXPECT_FALSE(overHim()) << "their plate over the one who came back";
    }
}

/// What is wrong in two frames on end, with how far out: what one step changes is placed by the next frame, and only
/// what outlasts that is a moment that a player sees.
class Lasting {
public:
    void frame(std::vector<std::string_view> now, float apart, std::vector<std::string>& found) {
        for (const std::string_view wrong : now)
            if (std::ranges::find(_late, wrong) != _late.end())
                found.push_back(fmt::format("{} {:.0f} out", wrong, apart));
        _late = std::move(now);
    }

private:
    std::vector<std::string_view> _late;
};

TEST_F(Marchers, ALordWhoWalksIntoACityUnderItsLordsPlateIsCountedOnItAndNeitherGoesNameless) {
    lookEverywhere();
    const auto shown = [this](int32_t id) { return _marchers.find(id)->infoNode->visible(); };
    const auto countOn = [this](int32_t id) -> std::string {
        engine::Node* count = _marchers.find(id)->infoNode->find("_othersCount");
        return count && count->visible() ? count->as<engine::Text>().string() : "";
    };
    // Five lords stand in 什邡; one walks in from 成都, above it, and his figure comes over where their plate belongs
    // some hundred units out from its spot, far too far to be one figure with theirs; or one of them walks out to 成都
    // from under it, with no war flag or flying one after him. Round them the map is as crowded as in a war hour, so
    // that no other spot by their figures has room: here under the screen's controls, all but the band over the city's
    // spot that his road runs through.
    const int32_t city = named("什邡"), other = named("成都");
    const engine::Vec2 spot = _root->toWorld(centre(city));
    controls = allButTheBandAbove(spot);
    for (int32_t id = 1; id <= 5; ++id)
        _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = city, .name = "守将甲", .vip = 4});
    for (const auto& [out, rune] : {std::pair{false, 0}, std::pair{true, 0}, std::pair{true, 8}}) {
        SCOPED_TRACE(fmt::format("{}, {}", out ? "walks out" : "walks in", rune ? "with a war flag" : "no war flag"));
        constexpr int32_t Walker = 20;
        _marchers.addPlayer(
            {.id = Walker, .heroId = GuanYu, .city = out ? city : other, .name = "行军乙", .vip = 2, .rune = rune});
        run(MapMarchers::Tick * 2);
        ASSERT_TRUE(shown(1));
        ASSERT_EQ(countOn(1), out ? "+5" : "+4");
        ASSERT_EQ(bool(_marchers.find(Walker)->node1), rune != 0) << "a war flag as his runes give one";
        const engine::Rect place = _marchers.find(1)->infoNode->worldBounds();
        _marchers.moveTo(Walker, out ? other : city);
        // Each frame on, from the first that his figure covers the place of their plate, some strides out from its
        // spot, or from the gate on as he walks out, while it does: the city's lords keep their plate, and he has his
        // own or is counted on theirs, under it, never both; nor does a plate lie over a figure it does not tell. What
        // one step changes is placed by the next frame; nameless a frame more is a moment that a player sees.
        std::optional<float> weighedFrom;
        int weighed = 0, counted = 0;
        std::vector<std::string> nameless;
        Lasting late;
        for (int frame = 0; frame < int(70 * MapMarchers::Tick / Tick) && _marchers.find(Walker)->marching; ++frame) {
            run(Tick);
            const MapMarcher& walker = *_marchers.find(Walker);
            const float apart = (walker.node->position() - centre(city)).length();
            const engine::Rect figure = paintedBounds(*walker.node);
            // Out beyond their plate his own has no room but under the controls, as the map scrolls under them.
            if (out && weighedFrom && !meet(place, figure)) break;
            if (!weighedFrom && meet(place, figure) && (!out || apart > AtTheGate)) weighedFrom = apart;
            if (apart < 1 || !weighedFrom) continue;
            ++weighed;
            // Their plate, its badges included, as a player sees it over his figure.
            const engine::Rect their = drawnBounds(*_marchers.find(1)->infoNode);
            const bool his = shown(Walker), theirs = shown(1) && countOn(1) == "+5";
            counted += theirs;
            if (his && theirs) nameless.push_back(fmt::format("counted twice {:.0f} out", apart));
            if (theirs && !meet(their, figure))
                nameless.push_back(fmt::format("counted {:.0f} out off his figure", apart));
            if (shown(1) && !theirs && meet(their, figure))
                nameless.push_back(fmt::format("their plate over him uncounted {:.0f} out", apart));
            if (const engine::Node* flag = walker.node1.get();
                theirs && flag && flag->visible() && flag->opacity() != 0 && meet(paintedBounds(*flag), their))
                nameless.push_back(fmt::format("his war flag under their plate {:.0f} out", apart));
            for (int32_t lord = 1; lord <= 5; ++lord)
                if (his && meet(walker.infoNode->worldBounds(), paintedBounds(*_marchers.find(lord)->node)))
                    nameless.push_back(fmt::format("his plate over their figures {:.0f} out", apart));
            std::vector<std::string_view> now;
            if (!his && !theirs) now.push_back("no plate for him");
            if (!shown(1)) now.push_back("no plate for the city's lords");
            late.frame(std::move(now), apart, nameless);
        }
        ASSERT_TRUE(weighedFrom) << "his figure never came over their plate's place";
        EXPECT_GT(*weighedFrom, out ? AtTheGate : 80.f) << "his figure over their plate's place, far out";
        EXPECT_GT(weighed, out ? 10 : 60);
        EXPECT_GT(counted, 0) << "he walks under their plate";
        EXPECT_THAT(nameless, testing::IsEmpty());
        // Once in, he is one of them; once out beyond their plate's reach, they are five again.
        while (out && _marchers.find(Walker)->marching &&
               (_marchers.find(Walker)->node->position() - centre(city)).length() <= UnderTheirPlate)
            run(Tick);
        run(MapMarchers::Tick * 2);
        EXPECT_EQ(countOn(1), out ? "+4" : "+5");
        _marchers.removePlayer(Walker);
    }
}

/// One of a city's lords who sets out from under their plate, boxed in so that his own has no room, is named at every
/// step within the gate: his own plate, or theirs that counts him, which rests on the top of his figure as it rises
/// over him. And one it counts goes where it goes: where the screen takes them out whole, their plate with them, he
/// is still counted on it as he would draw, his own plate not placed, and the screen, which hears whose plate counts
/// him, takes him out with them.
TEST_F(Marchers, AWalkerSettingOutUnderHisLordsPlateIsNamedAtEveryStepInTheGateAndGoesWhereItGoes) {
    lookEverywhere();
    const auto shown = [this](int32_t id) { return _marchers.find(id)->infoNode->visible(); };
    constexpr int32_t Walker = 20;
    const auto takeOut = [this] {
        for (const int32_t id : {1, 2, 3, 4, 5, Walker})
            _marchers.find(id)->node->setOpacity(0);
        _marchers.find(1)->plateHolder->setOpacity(0);
    };
    // Five lords stand in a city, one of whom sets out: up from 什邡 to 成都, into the room over them where their plate
    // stands, or down from 成都 to 什邡, out from under it, which rests on the top of his figure near the gate. Round
    // them only the band over the city's spot is free of the screen's controls.
    for (const auto& [from, to] : {std::pair{"什邡", "成都"}, std::pair{"成都", "什邡"}})
        for (const bool madeWay : {false, true}) {
            SCOPED_TRACE(fmt::format("{} to {}, {}", from, to,
                                     madeWay ? "taken out with his lords off their spot" : "in the open"));
            const int32_t city = named(from), other = named(to);
            controls = allButTheBandAbove(_root->toWorld(centre(city)));
            for (int32_t id = 1; id <= 5; ++id)
                _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = city, .name = "守将甲", .vip = 4});
            _marchers.addPlayer({.id = Walker, .heroId = GuanYu, .city = city, .name = "行军乙", .vip = 2});
            run(MapMarchers::Tick * 2);
            ASSERT_TRUE(shown(1));
            ASSERT_FALSE(shown(Walker)) << "one of the city's lords";
            _marchers.moveTo(Walker, other);
            std::vector<std::string> nameless;
            int weighed = 0, away = 0;
            for (int frame = 0; frame < int(70 * MapMarchers::Tick / Tick); ++frame) {
                run(Tick);
                const MapMarcher& walker = *_marchers.find(Walker);
                const float apart = (walker.node->position() - centre(city)).length();
                if (!walker.marching || apart > AtTheGate) break;
                if (apart < 1) continue;
                ++weighed;
                const bool counted = walker.walksWith == 1;
                if (!shown(Walker) && !counted) nameless.push_back(fmt::format("no plate {:.0f} out", apart));
                const std::vector<MapMarchers::LordPieces> lords = _marchers.lords();
                const auto his = std::ranges::find(lords, walker.node.get(), &MapMarchers::LordPieces::figure);
                ASSERT_NE(his, lords.end());
                if (his->countedOn != (counted ? _marchers.find(1)->plateHolder.get() : nullptr))
                    nameless.push_back(fmt::format("the screen told of another plate counting him {:.0f} out", apart));
                away += madeWay && walker.node->opacity() == 0;
                // The screen takes the city's lords out whole, their plate with them and him with it.
                if (madeWay && counted && walker.node->opacity() != 0) {
                    takeOut();
                    _marchers.lordsMadeWay();
                }
            }
            EXPECT_GT(weighed, 3);
            if (madeWay) {
                EXPECT_GT(away, 3);
            }
            EXPECT_THAT(nameless, testing::IsEmpty());
            for (const int32_t id : {1, 2, 3, 4, 5, Walker})
                _marchers.removePlayer(id);
            run(MapMarchers::Tick * 2);
        }
}

/// One of a city's lords who sets out from under their plate down the roads out of it, boxed in so that his own plate
/// has no room, is named wherever he is seen within the gate: by his own plate, or by theirs, which counts him, lying
/// on his figure. So too on a slow client, whose frames come far apart, where one frame takes him from the spot to
/// halfway to the gate, off the bottom of their plate.
TEST_F(Marchers, AWalkerSettingOutDownFromUnderHisLordsPlateIsNamedInTheGateOnASlowClient) {
    lookEverywhere();
    constexpr int32_t Walker = 20;
    const int32_t city = named("江油");
    const MapCity& base = *worldMap().city(city);
    for (const float up : {0.f, 20.f, 25.f, 35.f})
        for (const int frames : {1, 9})
            for (const auto& [to, join] : base.joins) {
                if (centre(to).y >= centre(city).y) continue;
                SCOPED_TRACE(fmt::format("to {}, {} frames apart, up {}", worldMap().city(to)->name, frames, up));
                controls = allButTheBandAbove(_root->toWorld(centre(city)), up);
                for (int32_t id = 1; id <= 2; ++id)
                    _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = city, .name = "守将甲", .vip = 4});
                _marchers.addPlayer({.id = Walker, .heroId = GuanYu, .city = city, .name = "行军乙", .vip = 2});
                run(MapMarchers::Tick * 2);
                ASSERT_TRUE(_marchers.find(1)->infoNode->visible());
                _marchers.moveTo(Walker, to);
                std::vector<std::string> nameless;
                int weighed = 0;
                for (int look = 0; look < 200; ++look) {
                    run(Tick * frames);
                    const MapMarcher& walker = *_marchers.find(Walker);
                    const float apart = (walker.node->position() - centre(city)).length();
                    if (!walker.marching || apart > AtTheGate) break;
                    if (apart < 1) continue;
                    ++weighed;
                    const engine::Rect figure = _marchers.figureOf(walker);
                    const engine::Rect body{figure.origin + walker.node->position(), figure.size};
                    const MapMarcher& lead = *_marchers.find(1);
                    if (walker.infoNode->visible()) continue;
                    if (walker.walksWith != lead.id)
                        nameless.push_back(fmt::format("no plate {:.0f} out", apart));
                    else if (!meet(lead.plateAt, body.grown(1, 1)) && lead.plateAt.bottom() < body.top())
                        nameless.push_back(fmt::format("counted {:.0f} out on their plate {:.0f} over his head", apart,
                                                       lead.plateAt.bottom() - body.top()));
                }
                EXPECT_GT(weighed, 0);
                EXPECT_THAT(nameless, testing::IsEmpty());
                for (const int32_t id : {1, 2, Walker})
                    _marchers.removePlayer(id);
                run(MapMarchers::Tick * 2);
            }
}

/// A strong lord who walks into a city where lords stand under their plate has his war flag trail in two seconds after
/// him, down the road over the room where their plate stands, boxed in there: it names them all the while, whether it
/// counts him as he comes and he is one of them once in, or he leads them under his own once in; his flag, which
/// would make it give way, is furled as it comes under it, as it would be once it caught up with him. Given way, it
/// would leave them all, him too, nameless till the flag was furled, seconds on.
TEST_F(Marchers, AStrongLordWhoWalksIntoACityUnderItsLordsPlateLeavesNoneNamelessAsHisFlagTrailsIn) {
    lookEverywhere();
    const auto shown = [this](int32_t id) { return _marchers.find(id)->infoNode->visible(); };
    // As crowded round 什邡 as in a war hour: the screen's controls over all but the band over its spot that the road
    // from 成都 runs through, above it.
    const int32_t city = named("什邡"), other = named("成都");
    const engine::Vec2 spot = _root->toWorld(centre(city));
    controls = allButTheBandAbove(spot);
    for (int32_t id = 1; id <= 2; ++id)
        _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = city, .name = "守将甲", .vip = 4});
    for (const int vip : {2, 6}) {
        SCOPED_TRACE(vip > 4 ? "he leads them once in" : "he is counted on theirs");
        constexpr int32_t Walker = 20;
        _marchers.addPlayer({.id = Walker, .heroId = GuanYu, .city = other, .name = "行军乙", .vip = vip, .rune = 8});
        run(MapMarchers::Tick * 2);
        ASSERT_TRUE(shown(1));
        _marchers.moveTo(Walker, city);
        // Each frame of his walk and the seconds after, while his flag trails in and is furled: some plate names the
        // lords in the city, and no plate lies over his flag. Nameless a frame more than one is a moment a player sees.
        int flown = 0, arrived = 0;
        std::vector<std::string> nameless;
        Lasting late;
        for (int frame = 0; frame < int((62 * MapMarchers::Tick + 3) / Tick); ++frame) {
            run(Tick);
            const MapMarcher& walker = *_marchers.find(Walker);
            const float apart = (walker.node->position() - centre(city)).length();
            const bool in = !walker.marching;
            arrived += in;
            if (walker.node1->visible()) {
                ++flown;
                const engine::Rect flag = paintedBounds(*walker.node1);
                for (const int32_t id : {1, 2, Walker})
                    if (const engine::Rect common = _marchers.find(id)->infoNode->worldBounds().intersection(flag);
                        shown(id) && common.size.width > 3 && common.size.height > 3)
                        nameless.push_back(fmt::format("a plate over his flag {:.0f} out", apart));
            }
            std::vector<std::string_view> now;
            if (!shown(1) && !shown(2) && !(in && shown(Walker))) now.push_back("no plate for the city's lords");
            late.frame(std::move(now), apart, nameless);
        }
        EXPECT_GT(flown, 0) << "his flag trailed him";
        EXPECT_GT(arrived, int(2 / Tick)) << "he stood in the city seconds";
        EXPECT_THAT(nameless, testing::IsEmpty());
        _marchers.removePlayer(Walker);
        run(MapMarchers::Tick * 2);
    }
}

/// The plate of a city's lords that stands moved aside of its place, as where the name of the next city lies over that,
/// counts one who walks in where his figure comes over it, rather than give way to him: off its place no spot is left
/// clear of the way he walks in, and he and all of them would go nameless till he reached the gate.
TEST_F(Marchers, APlateOfACitysLordsMovedAsideCountsOneWhoWalksInUnderItAndNeitherGoesNameless) {
    lookEverywhere();
    const auto shown = [this](int32_t id) { return _marchers.find(id)->infoNode->visible(); };
    const int32_t city = named("什邡"), other = named("成都");
    const engine::Vec2 spot = _root->toWorld(centre(city));
    const auto stand = [&] {
        for (int32_t id = 1; id <= 5; ++id)
            _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = city, .name = "守将甲", .vip = 4});
        run(MapMarchers::Tick * 2);
    };
    // The one of them whose plate shows for them all.
    const auto lead = [this]() -> const MapMarcher& {
        for (int32_t id = 1; id < 5; ++id)
            if (!_marchers.find(id)->shares) return *_marchers.find(id);
        return *_marchers.find(5);
    };
    stand();
    ASSERT_TRUE(lead().infoNode->visible());
    const engine::Rect place = lead().infoNode->worldBounds();
    for (int32_t id = 1; id <= 5; ++id)
        _marchers.removePlayer(id);
    // The left end of its place taken, the rest of the map as crowded as in a war hour but for the band over the
    // city's spot that his road from 成都 runs through.
    constexpr float Far = 5000;
    {
        const float edge = place.left() - Far + 20;
        controls = {{{spot.x - Far, spot.y - Far}, {2 * Far, Far + 30}},
                    {{spot.x - Far, spot.y + 130}, {2 * Far, Far}},
                    {{edge, place.bottom()}, {Far, place.size.height}}};
        stand();
        const MapMarcher& theirs = lead();
        ASSERT_TRUE(theirs.infoNode->visible()) << "their plate has room moved aside";
        ASSERT_NE(theirs.infoNode->position(), theirs.plateBase) << "their plate stands at its own place";
        const engine::Rect aside = theirs.infoNode->worldBounds();
        constexpr int32_t Walker = 20;
        _marchers.addPlayer({.id = Walker, .heroId = GuanYu, .city = other, .name = "行军乙", .vip = 2});
        run(MapMarchers::Tick * 2);
        _marchers.moveTo(Walker, city);
        // From the first frame that his figure comes over their plate, out beyond the gate, till he stands in: a plate
        // names him and one names them, never both gone two frames on end.
        const MapMarcher& walker = *_marchers.find(Walker);
        bool over = false;
        int weighed = 0;
        std::vector<std::string> nameless;
        Lasting late;
        for (int frame = 0; frame < int(70 * MapMarchers::Tick / Tick) && walker.marching; ++frame) {
            run(Tick);
            const float apart = (walker.node->position() - centre(city)).length();
            over = over || (meet(aside, paintedBounds(*walker.node)) && apart > AtTheGate);
            if (!over || apart < 1) continue;
            ++weighed;
            std::vector<std::string_view> now;
            if (!shown(Walker) && !(shown(theirs.id) && walker.walksWith == theirs.id))
                now.push_back("no plate for him");
            if (!shown(theirs.id)) now.push_back("no plate for the city's lords");
            late.frame(std::move(now), apart, nameless);
        }
        EXPECT_GT(weighed, 10) << "his figure never came over their plate moved aside";
        EXPECT_THAT(nameless, testing::IsEmpty());
        for (const int32_t id : {1, 2, 3, 4, 5, Walker})
            _marchers.removePlayer(id);
    }
}

/// Lords stand in every city, two on each spot under one plate, and others walk every road past them, those of each
/// round far apart. A walker's step that takes his figure under the plate of a city's lords has it make way in the
/// frame of that step, before it draws: it stands over him only where it counts him, at the gate of its city.
TEST_F(Marchers, APlateOfACitysLordsMakesWayForAWalkerInTheFrameThatHeStepsUnderIt) {
    // What a player sees of them, and the cities round it.
    const engine::Rect window{{}, engine::director().visibleSize()};
    const auto near = [&](int32_t city) { return window.grown(100, 100).contains(centre(city)); };
    std::vector<int32_t> standing;
    for (const auto& [id, base] : worldMap()._cities)
        for (int k = 0; k < 2 && near(id); ++k) {
            standing.push_back(1000000 + id * 10 + k);
            _marchers.addPlayer({.id = standing.back(), .heroId = GuanYu, .city = id, .name = "守将甲", .vip = 4});
        }
    run(MapMarchers::Tick);
    std::vector<std::vector<Road>> rounds = roadsInRounds();
    for (auto& round : rounds)
        std::erase_if(round, [&](const Road& road) { return !near(road.from) || !near(road.to); });
    std::erase_if(rounds, [](const auto& round) { return round.empty(); });
    ASSERT_GT(roadCount(rounds), 20u);
    constexpr float Sliver = 2;
    int steps = 0, under = 0;
    std::vector<std::string> over;
    for (const auto& round : rounds) {
        std::map<int32_t, engine::Vec2> walkers; // each by where he stood the frame before
        for (const Road& road : round) {
            const int32_t id = int32_t(2000 + road.number);
            _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = road.from, .name = "行军乙", .vip = 6});
            _marchers.moveTo(id, road.to);
            walkers[id] = _marchers.find(id)->node->position();
        }
        // Where each plate of the cities' lords stood the frame before, as it drew.
        std::map<int32_t, engine::Rect> platesBefore;
        const auto plates = [&] {
            platesBefore.clear();
            for (const int32_t id : standing)
                if (const MapMarcher& lord = *_marchers.find(id); lord.infoNode->visible())
                    platesBefore[id] = lord.infoNode->worldBounds();
        };
        plates();
        for (int frame = 0; frame < int(70 * MapMarchers::Tick / Tick); ++frame) {
            run(Tick);
            for (auto& [id, was] : walkers) {
                const MapMarcher& walker = *_marchers.find(id);
                if (!walker.marching || walker.node->position() == was) continue;
                was = walker.node->position();
                ++steps;
                const engine::Rect figure = paintedBounds(*walker.node);
                if (!meet(figure, window)) continue;
                const auto common = [&](const engine::Rect& plate) { return plate.intersection(figure); };
                const auto lies = [&](const engine::Rect& plate) {
                    return common(plate).size.width > Sliver && common(plate).size.height > Sliver;
                };
                for (const int32_t lordId : standing) {
                    const MapMarcher& lord = *_marchers.find(lordId);
                    if ((lord.node->position() - was).length() < 1) continue;
                    // A city's plate that counts him at its gate stands over him.
                    if (walker.walksWith == lordId) continue;
                    if (const auto before = platesBefore.find(lordId); before != platesBefore.end())
                        under += lies(before->second);
                    if (!lord.infoNode->visible()) continue;
                    if (lies(lord.infoNode->worldBounds()))
                        over.push_back(fmt::format("{}'s plate over {} at frame {} by {:.0f}x{:.0f}", lordId, id, frame,
                                                   common(lord.infoNode->worldBounds()).size.width,
                                                   common(lord.infoNode->worldBounds()).size.height));
                }
            }
            plates();
        }
        for (const auto& [id, was] : walkers)
            _marchers.removePlayer(id);
        run(Tick);
    }
    EXPECT_GT(steps, 1500);
    EXPECT_GT(under, 20) << "steps under the plate that stood there the frame before";
    EXPECT_THAT(over, testing::IsEmpty()) << over.size() << " of " << under << " steps under a plate";
}

TEST_F(Marchers, PlatesStayOutFromUnderTheScreensControlsAndTheMapsBubbles) {
    const engine::Rect window{{}, engine::director().visibleSize()};
    int checked = 0, gaveWay = 0, aside = 0, besideBar = 0, hiddenBesideBar = 0;
    for (const auto& [id, base] : worldMap()._cities) {
        const engine::Vec2 at = centre(id);
        if (!window.grown(-150, -150).contains(at)) continue;
        ++checked;
        // A control over where the lord's first team has its plate, a bar that it moves past, or on every other
        // city a panel too tall to leave room over its marcher, where it stands below or beside; and a bubble over the
        // next plate up, or clear above the bar: a cart's marker, or every other city a map event's.
        const bool bar = checked % 4 < 2;
        controls = {bar ? engine::Rect{at + engine::Vec2{-100, 42}, {200, 20}}
                        : engine::Rect{at + engine::Vec2{-100, 30}, {200, 60}}};
        engine::Node* bubbles = checked % 2 ? _map.layers.wagonEventLayer : _map.layers.eventLayer;
        auto& marker = bubbles->add<engine::Sprite>("#UI_gzdt_lingqukuang.png");
        marker.setPosition(at + engine::Vec2{0, bar ? 190.f : 130.f});
        ASSERT_GT(marker.size().width, 20) << "the marker's real picture";
        add(id);
        add(id, 0, Lord + ArmyId::TeamStride);
        for (int k = 0; k < 3; ++k)
            _marchers.addPlayer({.id = 1000 + k, .heroId = GuanYu, .city = id, .name = "守将甲", .vip = 4});
        run(MapMarchers::Tick * 2);
        for (const int32_t team : {Lord, Lord + ArmyId::TeamStride}) {
            const MapMarcher& marcher = *_marchers.find(team);
            const engine::Node& plate = *marcher.infoNode;
            ASSERT_GT(plate.size().width, 50) << "the plate's real picture";
            const engine::Rect area = drawnBounds(plate);
            besideBar += bar && team == Lord;
            if (!plate.visible()) {
                hiddenBesideBar += bar && team == Lord;
                ++gaveWay;
                continue;
            }
            const engine::Vec2 moved = plate.position() - marcher.plateBase;
            const engine::Size stray = plateStray(plate);
            aside += !bar && (std::abs(moved.x) > stray.width + 0.5f || std::abs(moved.y) > stray.height + 0.5f);
            EXPECT_TRUE(plateNearItsMarcher(plate, marcher.plateBase, _marchers.figureOf(marcher)))
                << id << ": the lord's plate wandered";
            const CityView* over = cityUnderPlate(marcher);
            EXPECT_EQ(over, nullptr) << id << ": the lord's plate by " << (over ? over->name : "");
            EXPECT_FALSE(meet(area, controls.front())) << id << ": the lord's plate under a control";
            EXPECT_FALSE(meet(area, drawnBounds(marker))) << id << ": the lord's plate under a bubble";
            EXPECT_TRUE(window.grown(1, 1).contains(area.origin) &&
                        window.grown(1, 1).contains(area.origin + engine::Vec2{area.size.width, area.size.height}))
                << id << ": the lord's plate out of the window";
        }
        const engine::Node& others = *_marchers.find(1000)->infoNode;
        EXPECT_FALSE(others.visible() && meet(drawnBounds(others), controls.front()))
            << id << ": another lord's plate half under a control";
        for (const int32_t army : {Lord, Lord + ArmyId::TeamStride, 1000, 1001, 1002})
            _marchers.removePlayer(army);
        marker.remove();
    }
    EXPECT_GT(checked, 3);
    // Under a panel too tall to pass, a plate stands below its marcher's feet or beside him rather than give way.
    EXPECT_GT(aside, 0) << "under the tall panels, of " << gaveWay << " that gave way";
    // Where a city's label or flag stands close above, a plate may find no room past a bar either.
    EXPECT_LT(hiddenBesideBar * 4, besideBar) << "the lord's plates hidden beside a bar they could move past";
}

TEST_F(Marchers, ACartAtRestStandsClearOfItsCitysNameAndFlagAndOnTheRoadKeepsToIt) {
    labelCities(true);
    int32_t next = 5000;
    for (const auto& [id, base] : worldMap()._cities)
        _marchers.addPlayer(
            {.id = ++next, .heroId = int(id % 3), .city = id, .name = "镖车", .kind = MapMarcher::Convoy});
    const int32_t traveller = ++next;
    _marchers.addPlayer({.id = traveller, .heroId = 2, .city = West, .name = "镖车", .kind = MapMarcher::Convoy});
    _marchers.moveTo(traveller, East);
    for (const auto& [what, walked] :
         {std::pair{"set down", MapMarchers::Tick}, {"on the road", MapMarchers::Tick * 5}}) {
        run(walked);
        int under = 0;
        for (int32_t id = 5001; id < traveller; ++id) {
            const MapMarcher& cart = *_marchers.find(id);
            const CityView& city = *cart.city;
            const engine::Rect body = drawnBounds(cart.node->get<engine::Node>("_cartButton"));
            const engine::Rect painted = paintedBounds(*cart.node);
            ASSERT_FALSE(body.empty()) << city.name;
            for (const engine::Node* part : std::array<const engine::Node*, 2>{city.nameLabel, city.sideNode})
                under += meet(body, drawnBounds(*part)) || meet(painted, drawnBounds(*part));
            // Near enough that a player takes it for the city's cart.
            EXPECT_LT((cart.node->position() - centre(city.id)).length(), 120.f) << what << ": " << city.name;
        }
        EXPECT_EQ(under, 0) << what << ": carts over their cities' names or flags";
    }
    // A cart on the road walks the road itself, from its place beside the city, no farther from it than from there.
    const MapMarcher& walking = *_marchers.find(traveller);
    ASSERT_TRUE(walking.marching);
    const MoveLeg& leg = walking.path[walking.path_index - 1];
    const engine::Vec2 road{float(leg.x + leg.dx * leg.pos), float(leg.y + leg.dy * leg.pos)};
    EXPECT_LT((road - centre(West)).length(), (centre(East) - centre(West)).length() / 4);
    EXPECT_LE((walking.node->position() - road).length(), CartRestReach);
}

TEST_F(Marchers, ACartComingToRestFromTheRoadStandsBesideThePalacesNearWhereItFindsRoom) {
    labelCities(true);
    pictureCities();
    // What a city's picture draws, its palace and walls, without the room round it that the picture leaves clear.
    const auto palaces = [this](const MapMarcher& cart) {
        std::vector<std::pair<std::string, engine::Rect>> near;
        for (const auto& child : _map.layers.cityLayer->children())
            if (const int32_t id = std::stoi(child->name().substr(std::string_view("_cityPicture").size()));
                (centre(id) - cart.node->position()).length() < 300)
                near.emplace_back(_map.cities.at(id).name, paintedBounds(*child));
        return near;
    };
    const auto over = [&](const MapMarcher& cart) {
        const engine::Rect body = drawnBounds(cart.node->get<engine::Node>("_cartButton"));
        const engine::Rect painted = paintedBounds(*cart.node);
        std::string found;
        for (const auto& [name, palace] : palaces(cart))
            if (meet(body, palace) || meet(painted, palace)) found += name + " ";
        return found;
    };
    // One set down in every city, each near its own, and one that comes to rest in Chengdu from the road beside them.
    int32_t next = 5000;
    for (const auto& [id, base] : worldMap()._cities)
        _marchers.addPlayer({.id = ++next, .heroId = 2, .city = id, .name = "镖车", .kind = MapMarcher::Convoy});
    const int32_t chengdu = named("成都"), from = worldMap().city(chengdu)->joins.begin()->first;
    const int32_t arriving = ++next;
    _marchers.addPlayer({.id = arriving, .heroId = 2, .city = from, .name = "镖车", .kind = MapMarcher::Convoy});
    run(MapMarchers::Tick);
    // Those set down at the map's opening stand off the palaces near too, where they find room.
    std::string setDown;
    for (int32_t id = 5001; id < arriving; ++id)
        if (const MapMarcher& cart = *_marchers.find(id); !over(cart).empty())
            setDown += cart.city->name + ": " + over(cart) + "; ";
    EXPECT_EQ(setDown, "") << "carts set down over these palaces";
    _marchers.moveTo(arriving, chengdu);
    for (int tick = 0; tick < 100 && _marchers.find(arriving)->marching; ++tick)
        run(MapMarchers::Tick);
    run(MapMarchers::Tick * 20);
    const MapMarcher& rested = *_marchers.find(arriving);
    ASSERT_FALSE(rested.marching);
    ASSERT_EQ(rested.city->id, chengdu);
    EXPECT_EQ(over(rested), "") << "the cart at rest in Chengdu stands over these palaces";
    for (int32_t id = 5001; id < arriving; ++id) {
        const MapMarcher& cart = *_marchers.find(id);
        EXPECT_LT((cart.node->position() - centre(cart.city->id)).length(), 120.f) << cart.city->name;
    }
}

TEST_F(Marchers, ACartOnTheRoadStepsAsideOfTheNamesAndFlagsOfTheCitiesItPasses) {
    labelCities(true);
    // From every city a cart sets out along its first road, leaving its own name and flag behind and passing others.
    int32_t next = 5000;
    for (const auto& [id, base] : worldMap()._cities) {
        if (base.joins.empty()) continue;
        _marchers.addPlayer({.id = ++next, .heroId = 2, .city = id, .name = "镖车", .kind = MapMarcher::Convoy});
        _marchers.moveTo(next, base.joins.begin()->first);
    }
    ASSERT_GT(next, 5010);
    int steps = 0, under = 0;
    for (int tick = 0; tick < 30; ++tick) {
        run(MapMarchers::Tick);
        for (int32_t id = 5001; id <= next; ++id) {
            const MapMarcher& cart = *_marchers.find(id);
            if (!cart.marching || cart.path_index > cart.path.size()) continue;
            ++steps;
            const MoveLeg& leg = cart.path[cart.path_index - 1];
            const engine::Vec2 road{float(leg.x + leg.dx * leg.pos), float(leg.y + leg.dy * leg.pos)};
            const engine::Vec2 aside = cart.node->position() - road;
            // Near enough to its road that a player sees it go along it.
            EXPECT_LE(std::abs(aside.x), 100.f) << cart.city->name;
            EXPECT_LE(std::abs(aside.y), 100.f) << cart.city->name;
            const engine::Rect body = drawnBounds(cart.node->get<engine::Node>("_cartButton"));
            for (const auto& [cityId, city] : _map.cities)
                for (const engine::Node* part : std::array<const engine::Node*, 2>{city.nameLabel, city.sideNode})
                    under += meet(body, drawnBounds(*part));
        }
    }
    EXPECT_GT(steps, 300);
    // It glides aside rather than hopping, and so touches a name or flag for a moment where one is too wide to pass:
    // most often its own city's flag as it sets out through it.
    EXPECT_LE(under * 4, steps) << "steps of carts over a city's name or flag, of " << steps;
}

TEST_F(Marchers, ACartGlidesAsideOfANameAndBackAsItGoesOnAlongItsRoad) {
    labelCities(true);
    // From its place beside every city a cart sets out along its first road and goes the whole leg, to rest in the
    // next city.
    int32_t next = 5000;
    for (const auto& [id, base] : worldMap()._cities)
        if (!base.joins.empty())
            _marchers.addPlayer({.id = ++next, .heroId = 2, .city = id, .name = "镖车", .kind = MapMarcher::Convoy});
    run(MapMarchers::Tick);
    std::map<int32_t, engine::Vec2> drawn, road;
    std::map<int32_t, int> coveringFor, standingFor;
    for (int32_t id = 5001; id <= next; ++id) {
        MapMarcher& cart = *_marchers.find(id);
        drawn[id] = cart.node->position();
        road[id] = centre(cart.city->id);
        _marchers.moveTo(id, worldMap().city(cart.city->id)->joins.begin()->first);
    }
    int steps = 0, under = 0, standing = 0, longest = 0;
    float widest = 0;
    for (int tick = 0; tick < 80; ++tick) {
        run(MapMarchers::Tick);
        for (int32_t id = 5001; id <= next; ++id) {
            const MapMarcher& cart = *_marchers.find(id);
            const bool walking = cart.marching && cart.path_index >= 1 && cart.path_index <= cart.path.size();
            const engine::Vec2 at = cart.node->position();
            engine::Vec2 onRoad = road[id];
            if (walking) {
                const MoveLeg& leg = cart.path[cart.path_index - 1];
                onRoad = {float(leg.x + leg.dx * leg.pos), float(leg.y + leg.dy * leg.pos)};
            }
            // Past what the road itself takes it in a step, the cart moves no more than a glide's step, as it sets
            // out, passes names and comes to rest.
            const engine::Vec2 moved = at - drawn[id], ahead = onRoad - road[id];
            widest = std::max(widest, moved.length() - ahead.length());
            // And it goes on: it does not stand and wait for a name to pass.
            const bool stands = walking && moved.x * ahead.x + moved.y * ahead.y < ahead.length() * ahead.length() / 4;
            standingFor[id] = stands ? standingFor[id] + 1 : 0;
            standing = std::max(standing, standingFor[id]);
            drawn[id] = at;
            road[id] = onRoad;
            if (!walking) continue;
            ++steps;
            const engine::Rect body = drawnBounds(cart.node->get<engine::Node>("_cartButton"));
            bool covers = false;
            for (const auto& [cityId, city] : _map.cities)
                for (const engine::Node* part : std::array<const engine::Node*, 2>{city.nameLabel, city.sideNode})
                    covers = covers || meet(body, drawnBounds(*part));
            under += covers;
            coveringFor[id] = covers ? coveringFor[id] + 1 : 0;
            longest = std::max(longest, coveringFor[id]);
        }
    }
    EXPECT_GT(steps, 1000);
    EXPECT_LE(widest, 10.5f) << "the widest step of a cart past its road's";
    // Coming to rest it may slow for a moment into its place beside the city.
    EXPECT_LE(standing, 10) << "steps in a row of a cart that hardly goes on along its road";
    // Only while it glides round a name or flag too wide to pass at once may it touch it: two seconds at most.
    EXPECT_LE(longest, 20) << "steps in a row of a cart over a city's name or flag";
    EXPECT_LE(under * 10, steps) << "steps of carts over a city's name or flag";
}

TEST_F(Marchers, ACartNeverCoversACitysNameOrFlagOnAnyRoadItTakes) {
    labelCities(true);
    // From its place beside every city a cart sets out along each of its roads in turn, through its own city's flag
    // however wide, past the names and flags on the way, to rest in the next city.
    const auto rounds = roadsInRounds();
    ASSERT_GT(roadCount(rounds), 100u);
    int steps = 0, away = 0;
    std::map<std::string, int> covered; // the city whose name or flag a cart covered, and for how many steps
    std::set<std::string> stayed;       // those of them that did not make way meanwhile
    for (const auto& round : rounds) {
        // At once the carts of roads far apart, that they do not meet.
        std::map<int32_t, int32_t> goals;
        for (const Road& road : round) {
            const int32_t id = int32_t(6000 + road.number);
            _marchers.addPlayer({.id = id,
                                 .heroId = int(road.number % 3),
                                 .city = road.from,
                                 .name = "镖车",
                                 .kind = MapMarcher::Convoy});
            goals[id] = road.to;
        }
        run(MapMarchers::Tick);
        for (const auto& [id, goal] : goals)
            _marchers.moveTo(id, goal);
        for (int tick = 0; tick < 64; ++tick) {
            run(MapMarchers::Tick);
            for (const auto& [id, goal] : goals) {
                const MapMarcher& cart = *_marchers.find(id);
                ++steps;
                const engine::Rect body = drawnBounds(cart.node->get<engine::Node>("_cartButton"));
                for (const auto& [cityId, city] : _map.cities)
                    for (const engine::Node* part : std::array<const engine::Node*, 2>{city.nameLabel, city.sideNode})
                        if (meet(body, drawnBounds(*part))) {
                            ++covered[city.name];
                            if (std::ranges::find(madeWay, cityId) == madeWay.end()) stayed.insert(city.name);
                        }
            }
            away += int(madeWay.size());
        }
        for (const auto& [id, goal] : goals)
            _marchers.removePlayer(id);
        EXPECT_THAT(madeWay, testing::IsEmpty()) << "once the carts have gone";
    }
    EXPECT_GT(steps, 10000);
    // Those that a cart cannot help covering make way while it passes, and no others.
    EXPECT_THAT(stayed, testing::IsEmpty());
    EXPECT_LE(away * 100, steps) << "steps of a city's name and flag making way";
    int total = 0;
    for (const auto& [name, count] : covered)
        total += count;
    // It plans each leg round them, and rests with room to set out round them. Only where two cities' flags stand
    // closer than a cart is wide across its road, or its city's flag lies across the road a step or two from where
    // it may rest, does it touch one for a moment: one step in a hundred, where it was one in twelve as it glided;
    // and the name and flag make way for it meanwhile.
    EXPECT_LE(total * 100, steps) << "steps of carts over the name or flag of " << covered.size() << " cities, "
                                  << covered.begin()->first << " first, for " << covered.begin()->second << " steps";
}

TEST_F(Marchers, ALordDrawsFaintWhileHeWalksOverACitysNameOrFlagAndWholeElsewhere) {
    labelCities(true);
    // Lords walk every road of the map, those of each round far apart: a lord's figure and the ring round his feet
    // draw faint while they lie over a city's name or its flag by more than an outline, that the name reads through
    // them, and whole where they lie clear of every name and flag, on the road and standing in the city at the end,
    // and have for the fade's time before and will after. Each comes onto the map and is sent off in one frame: he has
    // drawn no look yet to fade from, and draws faint from the first where he sets out over a name or flag, as from
    // the crowded spots of 京口 and 葭萌. The war flag that trails each draws as he draws, faint, out of sight or
    // whole: a flag flown whole over a faint figure stands for a lord whom the map fades out there.
    const auto rounds = roadsInRounds();
    ASSERT_GT(roadCount(rounds), 100u);
    constexpr float Outline = 3, Clear = 12;
    constexpr int Eased = int(FadeEase / (MapMarchers::Tick / 2)) + 1; // the samples within the fade's time
    int steps = 0, faint = 0, whole = 0;
    std::set<std::string> crossed; // the cities whose names or flags a lord walked over
    std::vector<std::string> flagOff;
    for (const auto& round : rounds) {
        std::map<int32_t, std::vector<std::pair<bool, uint8_t>>> clear; // each sample: clear of them all, and shown
        std::map<int32_t, int32_t> goals;
        for (const Road& road : round) {
            const int32_t id = int32_t(1000 + road.number);
            _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = road.from, .name = "路人", .rune = 8});
            goals[id] = road.to;
        }
        for (const auto& [id, goal] : goals)
            _marchers.moveTo(id, goal);
        for (int tick = 0; tick < 64; ++tick) {
            run(MapMarchers::Tick / 2);
            for (const auto& [id, goal] : goals) {
                const MapMarcher& lord = *_marchers.find(id);
                engine::Node& walker = *lord.nodeAni;
                const uint8_t faded = walker.opacity(), shown = uint8_t(lord.node->opacity() * faded / 255);
                ASSERT_TRUE(lord.node1 && lord.nodeAni1) << "a strong lord's war flag";
                if (lord.node1->visible() && flagOff.size() < 8 &&
                    lord.node1->opacity() * lord.nodeAni1->opacity() / 255 != shown)
                    flagOff.push_back(fmt::format("{} to {} at tick {}: flag {}, lord {}", id, goal, tick,
                                                  lord.node1->opacity() * lord.nodeAni1->opacity() / 255, shown));
                walker.setOpacity(255);
                const engine::Rect drawn = paintedBounds(*lord.node);
                const std::vector<engine::Rect> parts = lookParts(lord);
                walker.setOpacity(faded);
                ASSERT_FALSE(drawn.empty());
                ASSERT_EQ(parts.size(), 2u);
                ++steps;
                // Over a name by his figure or his ring; near one by anything he draws.
                bool over = false, near = false;
                for (const auto& [cityId, city] : _map.cities)
                    for (const engine::Node* part : std::array<const engine::Node*, 2>{city.nameLabel, city.sideNode}) {
                        for (const engine::Rect& his : parts)
                            if (const engine::Rect common = his.intersection(drawnBounds(*part));
                                common.size.width > Outline && common.size.height > Outline) {
                                over = true;
                                crossed.insert(city.name);
                            }
                        near = near || meet(drawn.grown(Clear, Clear), drawnBounds(*part));
                    }
                if (over) {
                    ++faint;
                    EXPECT_LE(shown, FaintOverName) << id << " at tick " << tick << " to " << goal;
                    // Faint over a name, with no control over the map and clear of the window's edge, he is still
                    // to be named: not gone under the controls, as one whom the edge cuts into with no plate.
                    const engine::Rect around = drawn.grown(Clear, Clear);
                    if (const engine::Rect in = around.intersection({{}, engine::director().visibleSize()});
                        in.empty() || in == around) {
                        EXPECT_NE(lord.node->tag(), UnderControlsTag) << id << " at tick " << tick << " to " << goal;
                    }
                }
                clear[id].push_back({!over && !near, shown});
            }
        }
        for (const auto& [id, goal] : goals) {
            _marchers.removePlayer(id);
            const auto& samples = clear[id];
            for (size_t k = 0; k < samples.size(); ++k) {
                const size_t from = k < Eased ? 0 : k - Eased, to = std::min(samples.size(), k + Eased + 1);
                if (std::all_of(samples.begin() + ptrdiff_t(from), samples.begin() + ptrdiff_t(to),
                                [](const auto& sample) { return sample.first; })) {
                    ++whole;
                    EXPECT_EQ(samples[k].second, 255) << id << " at sample " << k << " to " << goal;
                }
            }
        }
    }
    EXPECT_GT(steps, 10000);
    // Roads leave a city and reach the next under their names: both counts are large, though the flags that stand up
    // over the ends of the cities' plates leave clear of everything for the fade's time either way less than a tenth
    // of the samples.
    EXPECT_GT(faint, steps / 4);
    EXPECT_GT(whole, steps / 12);
    EXPECT_TRUE(crossed.contains("成都")) << crossed.size() << " cities crossed";
    EXPECT_THAT(flagOff, testing::IsEmpty()) << "war flags drawn otherwise than their lords";
}

TEST_F(Marchers, AWarFlagFliesClearOfTheNamesAndFlagsOfTheCitiesAtEveryFrameOfItsFlight) {
    labelCities(true);
    // Strong lords walk every road, those of each round far apart, and their war flags trail them: at every frame,
    // as the flames round a flag's pole swell and shrink, a flag that flies lies over no city's name or flag by more
    // than an outline. So too where the flags have flown faded out all the while, as under the calls to arms and the
    // boss's label, and show again as those move on.
    const auto rounds = roadsInRounds();
    constexpr float Outline = 3;
    int flown = 0, over = 0;
    std::string first;
    for (const bool faded : {false, true})
        for (const auto& round : rounds) {
            std::map<int32_t, int32_t> goals;
            for (const Road& road : round) {
                const int32_t id = int32_t(1000 + road.number);
                _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = road.from, .name = "路人", .rune = 8});
                goals[id] = road.to;
            }
            for (const auto& [id, goal] : goals)
                _marchers.moveTo(id, goal);
            for (int frame = 0; frame < int((64 * MapMarchers::Tick + 2.5f) / Tick); ++frame) {
                for (const auto& [id, goal] : goals)
                    _marchers.find(id)->node1->setOpacity(faded ? 0 : 255);
                run(Tick);
                for (const auto& [id, goal] : goals) {
                    const MapMarcher& lord = *_marchers.find(id);
                    lord.node1->setOpacity(255);
                    if (!lord.node1->visible()) continue;
                    const engine::Rect flag = paintedBounds(*lord.node1);
                    flown += !flag.empty();
                    for (const auto& [cityId, city] : _map.cities)
                        for (const engine::Node* part :
                             std::array<const engine::Node*, 2>{city.nameLabel, city.sideNode})
                            if (const engine::Rect common = flag.intersection(drawnBounds(*part));
                                common.size.width > Outline && common.size.height > Outline)
                                if (++over == 1)
                                    first =
                                        fmt::format("{}{} to {} at frame {}: {}x{} over {}", faded ? "faded " : "", id,
                                                    goal, frame, common.size.width, common.size.height, city.name);
                }
            }
            for (const auto& [id, goal] : goals)
                _marchers.removePlayer(id);
        }
    EXPECT_GT(flown, 20000);
    EXPECT_EQ(over, 0) << "of " << flown << " frames flown, the first " << first;
}

TEST_F(Marchers, AWarFlagsWordReadsTheRightWayRoundWhicheverWayTheFlagFlies) {
    labelCities(true);
    // The pictures that carry words are those that the tw edition draws again in its own script.
    std::set<std::string> lettered;
    std::istringstream twins(engine::files().read("twins.index"));
    for (std::string line; std::getline(twins, line);)
        lettered.insert(line.substr(0, line.find('\t')));
    // Strong lords of each grade walk roads either way, and their flags trail them, on the side of the pole that
    // leaves the cities' names clear: mirrored where they walk left, or where only that side is clear. The cloth
    // mirrors with the flag, but what of it draws a word draws the right way round, over the cloth.
    const auto rounds = roadsInRounds();
    int words = 0, mirrored = 0, backwards = 0;
    std::string first;
    for (size_t k = 0; k < 3; ++k) {
        std::map<int32_t, int32_t> goals;
        for (const Road& road : rounds[k]) {
            const int32_t id = int32_t(1000 + road.number);
            _marchers.addPlayer(
                {.id = id, .heroId = GuanYu, .city = road.from, .name = "路人", .rune = int(6 + road.number % 3)});
            goals[id] = road.to;
        }
        for (const auto& [id, goal] : goals)
            _marchers.moveTo(id, goal);
        for (int step = 0; step < 70; ++step) {
            run(MapMarchers::Tick);
            for (const auto& walk : goals) {
                const int32_t id = walk.first, goal = walk.second;
                engine::Node& flag = *_marchers.find(id)->node1;
                if (!flag.visible()) continue;
                const engine::Transform pole = flag.toWorldTransform();
                const bool flagMirrored = pole.a * pole.d - pole.b * pole.c < 0;
                flag.forEach([&](engine::Node& node) {
                    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
                    if (!sprite || !sprite->frame() || !lettered.contains(sprite->frame()->name)) return;
                    ++words;
                    mirrored += flagMirrored;
                    const engine::Transform drawn = node.toWorldTransform();
                    const bool reads = (drawn.a * drawn.d - drawn.b * drawn.c > 0) != sprite->flippedX();
                    // Mirrored in its place with the cloth: never on the side of the pole away from it.
                    const float off = (node.worldBounds().center().x - pole.tx) * (flagMirrored ? -1 : 1);
                    if ((!reads || off < 0) && ++backwards == 1)
                        first = fmt::format("{} of {} to {}, its flag {}: {}, {} off the pole", sprite->frame()->name,
                                            id, goal, flagMirrored ? "mirrored" : "unmirrored",
                                            reads ? "reads" : "reads backwards", off);
                });
            }
        }
        for (const auto& [id, goal] : goals)
            _marchers.removePlayer(id);
    }
    EXPECT_GT(mirrored, 200) << "words seen on mirrored flags, of " << words;
    EXPECT_GT(words - mirrored, 200) << "words seen on unmirrored flags";
    EXPECT_EQ(backwards, 0) << "of " << words << " words seen, the first " << first;
}

TEST_F(Marchers, ALordWhoStandsInACityDrawsWholeASmallStepAsideOfTheNamesThatCrowdIt) {
    labelCities(true);
    // A lord set down in each city of the map stands on its spot, under its plates, and draws whole: where a name or
    // a flag, of the city above or of his own, lies over his head or his ring, he draws a small step aside of them.
    // Where nothing within a small step is clear, he stands out to the side, his figure still over his city's ground
    // and over no other city's, as one who stands in it. Either way the city's spot, which its plates stand over,
    // lies under what he draws: he reads as in the city, not beside it. His figure and the ring round his feet are
    // weighed each apart, as they draw: the ring lies wide and low, and the room beside his head over it is free.
    constexpr float Outline = 3, Aside = 40, Side = 64;
    int32_t number = 2000;
    std::vector<std::string> faint, beside;
    for (const auto& [id, view] : _map.cities) {
        MapMarcher& lord = _marchers.addPlayer({.id = ++number, .heroId = GuanYu, .city = id, .name = "路人"});
        run(MapMarchers::Tick * 4);
        EXPECT_EQ(lord.node->position(), centre(id)) << view.name;
        const engine::Vec2 step = lord.nodeAni->position();
        EXPECT_TRUE(step.length() <= Aside || (step.y == 0 && std::abs(step.x) <= Side)) << view.name;
        const engine::Rect drawn = paintedBounds(*lord.node);
        if (!drawn.grown(-Outline, -Outline).contains(centre(id)))
            beside.push_back(fmt::format("{} {},{}", view.name, step.x, step.y));
        const std::vector<engine::Rect> parts = lookParts(lord);
        ASSERT_EQ(parts.size(), 2u) << "his figure and his ring";
        const auto ground = [](int32_t city) { return cityGround(*worldMap().city(city)); };
        EXPECT_GT(drawn.intersection(ground(id)).size.width, ground(id).size.width / 5) << view.name;
        for (const auto& [otherId, other] : _map.cities)
            EXPECT_TRUE(otherId == id || step.length() <= Aside || !meet(drawn, ground(otherId)))
                << view.name << " over " << other.name;
        bool over = false;
        for (const auto& [cityId, city] : _map.cities)
            for (const engine::Rect& part : drawnParts(city))
                for (const engine::Rect& his : parts) {
                    const engine::Rect common = his.intersection(part);
                    over = over || (common.size.width > Outline && common.size.height > Outline);
                }
        if (lord.nodeAni->opacity() != 255) faint.push_back(view.name);
        EXPECT_TRUE(!over || lord.nodeAni->opacity() <= FaintOverName) << view.name;
        _marchers.removePlayer(number);
    }
    // 成都's flag lies over the heads of 什邡's lords, and 什邡's own under their feet: they stand a little lower,
    // reaching over neither by more than a sliver. By 京口 and 葭萌 the plates of the cities above and their own leave
    // room only off the flags that stand up over the plates' ends: the lords there stand a step down and to the side,
    // between the plates. Nowhere does a lord who stands in a city draw faint. By 攸县 and 南安 the plate of the city
    // above and their own leave less room than a figure's height with its ring: the lords there stand a step to the
    // side, where their heads are clear of the plate above and their rings still lie over their city's spot.
    EXPECT_THAT(faint, testing::IsEmpty());
    EXPECT_THAT(beside, testing::IsEmpty());
    // One who walks in from 成都 steps aside as he comes to stand, and fades in: no jump of figure or opacity.
    const int32_t shifang = named("什邡");
    MapMarcher& lord = _marchers.addPlayer({.id = ++number, .heroId = GuanYu, .city = named("成都"), .name = "路人"});
    run(MapMarchers::Tick);
    _marchers.moveTo(number, shifang);
    engine::Vec2 was = lord.node->position() + lord.nodeAni->position();
    int shown = lord.nodeAni->opacity();
    for (int frame = 0; frame < 240; ++frame) {
        run(Tick);
        const engine::Vec2 feet = lord.node->position() + lord.nodeAni->position();
        EXPECT_LE((feet - was).length(), 6) << "frame " << frame;
        EXPECT_LE(std::abs(lord.nodeAni->opacity() - shown), int((255 - FaintOverName) * Tick / MapMarchers::Tick) + 2)
            << "frame " << frame;
        was = feet;
        shown = lord.nodeAni->opacity();
    }
    EXPECT_EQ(lord.node->position(), centre(shifang));
    EXPECT_NE(lord.nodeAni->position(), engine::Vec2{});
    EXPECT_EQ(lord.nodeAni->opacity(), 255);
    // And back on its spot as he sets out again, once he has faded out over 成都's flag, which lies over it.
    _marchers.moveTo(number, named("成都"));
    run(FadeEase + MapMarchers::Tick * 2);
    EXPECT_EQ(lord.nodeAni->position(), engine::Vec2{});
}

TEST_F(Marchers, ALordWhoCameToStandWhileANameNearWasAwayStandsAsideOfItOnceItIsBack) {
    labelCities(true);
    // The screen takes the names and flags under its calls to arms and headings away a while, and a slow frame lands
    // many lords on the map in it. One who comes to stand in 什邡 or 京口 then, while the name or flag over his head
    // is away, stands where he would with it drawn: once it is back he stands clear of it and draws whole, in place
    // of over it, or faint there for good.
    constexpr float Outline = 3;
    int32_t number = 3000;
    for (const std::string_view name : {"什邡", "京口", "葭萌"}) {
        const int32_t id = named(name);
        ASSERT_NE(id, 0) << name;
        std::vector<engine::Node*> away;
        for (auto& [cityId, city] : _map.cities)
            if ((centre(cityId) - centre(id)).length() < 300)
                for (engine::Node* piece : std::array<engine::Node*, 2>{city.nameLabel, city.sideNode})
                    if (piece->visible()) {
                        piece->setVisible(false);
                        away.push_back(piece);
                    }
        MapMarcher& lord = _marchers.addPlayer({.id = ++number, .heroId = GuanYu, .city = id, .name = "路人"});
        run(MapMarchers::Tick * 4);
        for (engine::Node* piece : away)
            piece->setVisible(true);
        run(MapMarchers::Tick * 4);
        bool over = false;
        for (const auto& [cityId, city] : _map.cities)
            for (const engine::Rect& part : drawnParts(city))
                for (const engine::Rect& his : lookParts(lord)) {
                    const engine::Rect common = his.intersection(part);
                    over = over || (common.size.width > Outline && common.size.height > Outline);
                }
        EXPECT_FALSE(over) << name;
        EXPECT_EQ(lord.nodeAni->opacity(), 255) << name;
        _marchers.removePlayer(number);
    }
}

TEST_F(Marchers, ALordFadesOutBeforeHeComesOverANameAndBackInOnceHeLeavesItWithoutAJump) {
    labelCities(true);
    // Lords walk every road, watched at every frame: over a city's name or flag by more than an outline a figure
    // draws faint at every frame, and from frame to frame its opacity changes no faster than a fade over a step.
    const auto rounds = roadsInRounds();
    constexpr float Outline = 3;
    constexpr int Steady = int((255 - FaintOverName) * Tick / MapMarchers::Tick) + 2;
    int frames = 0, over = 0, easing = 0;
    std::vector<std::string> jumps, whole;
    int phase = 0;
    for (const auto& round : rounds) {
        std::map<int32_t, int32_t> goals;
        std::map<int32_t, int> before;
        for (const Road& road : round) {
            const int32_t id = int32_t(1000 + road.number);
            _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = road.from, .name = "路人"});
            goals[id] = road.to;
        }
        // A move comes at any time within a step, each round at another frame of it; a lord whose first step takes
        // him over a name, or who stands a step aside of a name that lies over his city's spot, fades as slowly.
        run(MapMarchers::Tick + Tick * float(phase++ % 3));
        for (const auto& [id, goal] : goals) {
            const MapMarcher& lord = *_marchers.find(id);
            before[id] = lord.nodeAni->opacity();
            _marchers.moveTo(id, goal);
        }
        for (int frame = 0; frame < int(64 * MapMarchers::Tick / Tick); ++frame) {
            run(Tick);
            for (const auto& [id, goal] : goals) {
                const MapMarcher& lord = *_marchers.find(id);
                engine::Node& walker = *lord.nodeAni;
                const int shown = walker.opacity();
                walker.setOpacity(255);
                const std::vector<engine::Rect> parts = lookParts(lord);
                walker.setOpacity(uint8_t(shown));
                ++frames;
                const bool lies = std::ranges::any_of(_map.cities, [&](const auto& entry) {
                    return std::ranges::any_of(drawnParts(entry.second), [&](const engine::Rect& part) {
                        return std::ranges::any_of(parts, [&](const engine::Rect& drawn) {
                            const engine::Rect common = drawn.intersection(part);
                            return common.size.width > Outline && common.size.height > Outline;
                        });
                    });
                });
                over += lies;
                if (lies && shown > FaintOverName)
                    whole.push_back(fmt::format("{} to {} at frame {}: {}", id, goal, frame, shown));
                const int change = std::abs(shown - before[id]);
                easing += change > 0 && change < 255 - FaintOverName;
                if (change > Steady)
                    jumps.push_back(fmt::format("{} to {} at frame {}: {} to {}", id, goal, frame, before[id], shown));
                before[id] = shown;
            }
        }
        for (const auto& [id, goal] : goals)
            _marchers.removePlayer(id);
    }
    EXPECT_GT(over, frames / 5);
    EXPECT_GT(easing, frames / 50);
    EXPECT_THAT(whole, testing::IsEmpty()) << whole.size() << " of " << frames << " frames";
    EXPECT_THAT(jumps, testing::IsEmpty()) << jumps.size() << " of " << frames << " frames";
}

TEST_F(Marchers, ACartGoesBackToItsRoadOnceTheControlItWentRoundHasScrolledAway) {
    constexpr int32_t Cart = 9100;
    const int32_t to = worldMap().city(West)->joins.begin()->first;
    _marchers.addPlayer({.id = Cart, .heroId = 2, .city = West, .name = "镖车", .kind = MapMarcher::Convoy});
    run(MapMarchers::Tick);
    _marchers.moveTo(Cart, to);
    run(MapMarchers::Tick * 3);
    const MapMarcher& cart = *_marchers.find(Cart);
    const auto aside = [&cart] {
        const MoveLeg& leg = cart.path[cart.path_index - 1];
        return (cart.node->position() - engine::Vec2{float(leg.x + leg.dx * leg.pos), float(leg.y + leg.dy * leg.pos)})
            .length();
    };
    // A control comes over its road ahead, and it goes round it.
    ASSERT_LT(cart.planned, cart.plan.size());
    const engine::Vec2 ahead = _map.layers.moveLayer->toWorld(cart.plan[cart.planned]);
    controls = {engine::Rect{ahead - engine::Vec2{60, 60}, {120, 120}}};
    run(MapMarchers::Tick * 6);
    const float round = aside();
    ASSERT_GT(round, 30) << "round the control";
    // The map scrolls far, so that the control stands far from the road, and a lord who comes in has the plates placed
    // meanwhile: the cart goes back to its road, slower than its road where it went ahead of it.
    _root->setPosition(_root->position() + engine::Vec2{0, 1000});
    add(East);
    run(MapMarchers::Tick * 30);
    EXPECT_LT(aside(), 10) << "aside of its road, where it went round the control " << round << " aside";
}

/// An event's bubble that shows on a cart's road ahead after it planned its leg, as one does that its city's marker of
/// carts stood for once the last cart there has set out, is gone round as a control that comes there is: the cart would
/// roll on under it, hidden, where a player looks for it to rob it.
TEST_F(Marchers, ACartGoesRoundABubbleThatShowsOnItsRoadAhead) {
    constexpr int32_t Cart = 9100;
    int roads = 0;
    for (const int32_t from : {West, Middle, East})
        for (const auto& [to, join] : worldMap().city(from)->joins) {
            SCOPED_TRACE(fmt::format("from {} to {}", _map.cities.at(from).name, _map.cities.at(to).name));
            _marchers.addPlayer({.id = Cart, .heroId = 2, .city = from, .name = "镖车", .kind = MapMarcher::Convoy});
            run(MapMarchers::Tick);
            _marchers.moveTo(Cart, to);
            run(MapMarchers::Tick * 3);
            const MapMarcher& cart = *_marchers.find(Cart);
            // On its road as far ahead as a bubble and a cart are across together, and more.
            constexpr float Ahead = 150;
            const auto far =
                std::ranges::find_if(cart.plan.begin() + ptrdiff_t(cart.planned), cart.plan.end(),
                                     [&](engine::Vec2 at) { return (at - cart.node->position()).length() > Ahead; });
            if (far != cart.plan.end()) {
                ++roads;
                auto& bubble = _map.layers.eventLayer->add<engine::Sprite>("#UI_gzdt_lingqukuang.png");
                bubble.add<engine::Sprite>("#UI_gzdt_lingqukuang.png").setPosition({46, 46});
                const engine::Node& layer = *_map.layers.eventLayer;
                bubble.setPosition(bubble.position() + (layer.toLocal(_map.layers.moveLayer->toWorld(*far)) -
                                                        layer.toLocal(drawnBounds(bubble).center())));
                int under = 0;
                for (int tick = 0; tick < 80 && cart.marching; ++tick) {
                    run(MapMarchers::Tick);
                    under += meet(drawnBounds(cart.node->get<engine::Node>("_cartButton")), drawnBounds(bubble));
                }
                EXPECT_EQ(under, 0) << "steps of the cart under the bubble";
                bubble.remove();
            }
            _marchers.removePlayer(Cart);
        }
    EXPECT_GE(roads, 3);
}

TEST_F(Marchers, TheLordsPlateMakesWayForACartThatSetsOutBesideIt) {
    labelCities(true);
    // In every city the lord's army stands, his plate pushed beside his figure by a bar over his head, and a cart of
    // his sets out beside it along each of the city's roads: a cart on its way is to be seen and tapped.
    const engine::Rect window{{}, engine::director().visibleSize()};
    int steps = 0, under = 0, shown = 0;
    int32_t next = 8000;
    for (const auto& [id, base] : worldMap()._cities) {
        const engine::Vec2 at = centre(id);
        if (!window.grown(-150, -150).contains(at)) continue;
        for (const auto& [to, join] : base.joins) {
            controls = {engine::Rect{at + engine::Vec2{-100, 42}, {200, 20}}};
            add(id);
            const int32_t cart = ++next;
            _marchers.addPlayer({.id = cart, .heroId = 2, .city = id, .name = "镖车", .kind = MapMarcher::Convoy});
            run(MapMarchers::Tick * 2);
            _marchers.moveTo(cart, to);
            for (int tick = 0; tick < 40; ++tick) {
                run(MapMarchers::Tick);
                const MapMarcher& lord = *_marchers.find(Lord);
                engine::Node& walker = *_marchers.find(cart)->node;
                ++steps;
                if (!lord.infoNode->visible()) continue;
                ++shown;
                const engine::Rect plate = drawnBounds(*lord.infoNode);
                under += meet(plate, drawnBounds(walker.get<engine::Node>("_cartButton"))) ||
                         meet(plate, paintedBounds(walker));
            }
            _marchers.removePlayer(cart);
            _marchers.removePlayer(Lord);
        }
    }
    EXPECT_GT(steps, 400);
    EXPECT_GT(shown * 2, steps) << "steps with the lord's plate shown";
    EXPECT_EQ(under, 0) << "steps of the lord's plate over his cart, of " << shown;
}

TEST_F(Marchers, TwoCartsThatSetOutTogetherOnOneRoadAreBothSeenAndEachTakesItsOwnTaps) {
    labelCities(true);
    // Two carts stand in every city and set out together along its first road, to rest together in the next.
    int32_t next = 7000;
    std::vector<std::pair<int32_t, int32_t>> pairs;
    std::map<int32_t, int32_t> goals;
    for (const auto& [id, base] : worldMap()._cities) {
        if (base.joins.empty()) continue;
        for (int k = 0; k < 2; ++k)
            _marchers.addPlayer({.id = ++next, .heroId = k, .city = id, .name = "镖车", .kind = MapMarcher::Convoy});
        pairs.emplace_back(next - 1, next);
        goals[next - 1] = goals[next] = base.joins.begin()->first;
    }
    ASSERT_GT(pairs.size(), 20u);
    int steps = 0, together = 0;
    const auto count = [&] {
        for (const auto& [a, b] : pairs) {
            ++steps;
            const engine::Rect one = drawnBounds(_marchers.find(a)->node->get<engine::Node>("_cartButton"));
            const engine::Rect other = drawnBounds(_marchers.find(b)->node->get<engine::Node>("_cartButton"));
            together += meet(one, other);
        }
    };
    run(MapMarchers::Tick);
    count();
    EXPECT_EQ(together, 0) << "pairs of carts at rest in one city, one over the other";
    for (const auto& [id, goal] : goals)
        _marchers.moveTo(id, goal);
    for (int tick = 0; tick < 64; ++tick) {
        run(MapMarchers::Tick);
        count();
    }
    EXPECT_GT(steps, 1000);
    // The later plans its way round the other's, beside it on the road; where names and flags leave no room for both,
    // they touch for a moment: one step in fifteen, where every step of them was one over the other.
    EXPECT_LE(together * 12, steps) << "steps of two carts on one road, one over the other, of " << steps;
}

TEST_F(Marchers, TwoCartsBoundForOneCityEachRestInAPlaceOfTheirOwn) {
    labelCities(true);
    // Into every city with two roads, two carts come, one by each, and come to rest there near the same time.
    int32_t next = 7500;
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const auto& [id, base] : worldMap()._cities) {
        if (base.joins.size() < 2) continue;
        auto road = base.joins.begin();
        for (int k = 0; k < 2; ++k, ++road) {
            _marchers.addPlayer(
                {.id = ++next, .heroId = k, .city = road->first, .name = "镖车", .kind = MapMarcher::Convoy});
            _marchers.moveTo(next, id);
        }
        pairs.emplace_back(next - 1, next);
    }
    ASSERT_GT(pairs.size(), 20u);
    // Once both are at rest, in any frame, each glides to a place of its own, the later clear of where the other goes.
    std::set<std::string> sharing;
    int atRest = 0;
    for (int tick = 0; tick < 150; ++tick) {
        run(MapMarchers::Tick);
        for (const auto& [a, b] : pairs) {
            const MapMarcher &one = *_marchers.find(a), &other = *_marchers.find(b);
            if (one.marching || other.marching) continue;
            ++atRest;
            const auto goal = [](const MapMarcher& cart) {
                return cartBody(cart.restGoal.value_or(cart.node->position()));
            };
            if (meet(goal(one), goal(other))) sharing.insert(one.city->name);
        }
    }
    EXPECT_GT(atRest, 1000);
    EXPECT_THAT(sharing, testing::IsEmpty()) << "cities where two carts at rest take one place";
}

TEST_F(Marchers, APlannedRouteIsDottedAndAsksOnlyInWarThroughAnotherSide) {
    add(West);
    const auto route = worldMap().getPath(West, East);
    ASSERT_TRUE(route);
    for (const MapCity* step : route->cities)
        _map.cities[step->id].side = 1;
    writeMapData().g_teamId = 1;

    EXPECT_FALSE(_marchers.installPathDisplay(East, {}));
    EXPECT_TRUE(asked.empty()) << "at peace";
    engine::Node& dots = *_map.layers.pathLayers[0];
    ASSERT_FALSE(dots.children().empty());
    EXPECT_LE((dots.children().back()->position() - centre(East)).length(), MapMarchers::DotGap);

    writeMapData().gMapState = 1;
    EXPECT_EQ(_marchers.installPathDisplay(East, {}), route->cities.size() > 1);
    EXPECT_EQ(asked.size(), route->cities.size() > 1 ? 1u : 0u);

    _marchers.clearPath(Lord);
    EXPECT_TRUE(dots.children().empty());
    writeMapData().gMapState = 0;
}

TEST_F(Marchers, AMarchStoppedShortOfItsTargetLeavesNoDotsBeyond) {
    add(West);
    const auto route = worldMap().getPath(West, East);
    ASSERT_TRUE(route && route->cities.size() > 1) << "the shipped map joins the two by several roads";
    writeMapData().g_teamId = 1;
    _marchers.installPathDisplay(East, {});
    engine::Node& dots = *_map.layers.pathLayers[0];
    ASSERT_FALSE(dots.children().empty());

    // The server lets the march go one road only, where another side holds the city.
    const int32_t first = route->cities.front()->id;
    _marchers.moveTo(Lord, first);
    run(MapMarchers::Tick * 61 * 2);
    EXPECT_EQ(_marchers.find(Lord)->city->id, first);
    EXPECT_FALSE(_marchers.find(Lord)->marching);
    EXPECT_TRUE(dots.children().empty());
}

/// The lord marches from 成都 by 江阳, whose lord stands in it, with another lord a few steps ahead of him on his road,
/// whose figure takes the room over his head: his plate stands by his own figure, and never over 江阳's lord, nearer
/// him, where a player reads it as his, even while it touches the lord's own figure.
TEST_F(Marchers, TheLordsPlateOnHisMarchNamesNoLordOfACityThatHePasses) {
    lookEverywhere();
    labelCities(true);
    const int32_t from = named("成都"), by = named("江阳"), to = named("江油");
    ASSERT_TRUE(from && by && to);
    constexpr int32_t Standing = 5, Ahead = 6;
    _marchers.addPlayer({.id = Standing, .heroId = GuanYu, .city = by, .name = "纪伯明", .vip = 1, .gz = 0});
    _marchers.addPlayer({.id = Ahead, .heroId = GuanYu, .city = from, .name = "同行者", .vip = 1, .gz = 0});
    MapMarcher& lord = add(from);
    run(MapMarchers::Tick * 2);
    _marchers.moveTo(Ahead, to);
    run(MapMarchers::Tick * 3);
    _marchers.moveTo(Lord, to);
    const MapMarcher& standing = *_marchers.find(Standing);
    const auto world = [this](const engine::Rect& map) {
        return engine::Rect::between(_root->toWorld(map.origin),
                                     _root->toWorld(map.origin + engine::Vec2{map.size.width, map.size.height}));
    };
    int steps = 0, shown = 0;
    std::vector<std::string> wrong;
    for (int frame = 0; frame < 400 && lord.marching; ++frame) {
        run(MapMarchers::Tick);
        const engine::Vec2 feet = lord.node->position();
        if ((feet - centre(by)).length() < 1) continue;
        ++steps;
        if (!lord.infoNode->visible()) continue;
        ++shown;
        const engine::Rect figure = _marchers.figureOf(lord);
        const engine::Rect body = world({figure.origin + feet, figure.size});
        if (namesAnotherLord(lord.infoNode->worldBounds(), body, paintedBounds(*standing.node), FigureSwing))
            wrong.push_back(fmt::format("over 江阳's lord at {:.0f},{:.0f}, plate at {:.0f},{:.0f}", feet.x, feet.y,
                                        lord.infoNode->position().x, lord.infoNode->position().y));
        if (!plateNearItsMarcher(*lord.infoNode, lord.plateBase, figure))
            wrong.push_back(fmt::format("off his figure at {:.0f},{:.0f}", feet.x, feet.y));
    }
    EXPECT_FALSE(lord.marching);
    EXPECT_GT(steps, 100);
    EXPECT_GE(shown, steps * 9 / 10) << "his plate hid for long";
    EXPECT_THAT(wrong, testing::IsEmpty());
}

/// The lord's teams stand in his camp, 江州大营, the team cards over the map beside them and up to their heads, with a
/// lord of 临邛 just behind them, who makes way whole for a while, as the screen fades him under the calls to arms or a
/// bubble. He still stands there: the plates placed meanwhile keep off naming him as they would were he shown, and in
/// the frame that he shows again, before any placing after, no plate of the lord's stands nearer him than its own.
TEST_F(Marchers, ThePlatesPlacedWhileALordMadeWayNameHimNotAsHeShowsAgain) {
    lookEverywhere();
    const int32_t camp = named("江州大营"), behind = named("临邛");
    ASSERT_TRUE(camp && behind);
    const engine::Vec2 at = centre(camp);
    const auto world = [this](const engine::Rect& map) {
        return engine::Rect::between(_root->toWorld(map.origin),
                                     _root->toWorld(map.origin + engine::Vec2{map.size.width, map.size.height}));
    };
    struct Case {
        int teams;
        engine::Vec2 cards; ///< how far right of the camp's spot the cards reach, and how far up
        bool away;
    };
    const std::array cases{Case{1, {60, 115}, true}, Case{1, {50, 130}, true}, Case{2, {60, 115}, true},
                           Case{2, {70, 145}, true}, Case{2, {60, 115}, false}};
    for (const Case& one : cases) {
        SCOPED_TRACE(fmt::format("{} teams, cards to {},{}{}", one.teams, one.cards.x, one.cards.y,
                                 one.away ? ", he made way" : ""));
        MapMarcher& other =
            _marchers.addPlayer({.id = 5, .heroId = GuanYu, .city = behind, .name = "守将乙", .vip = 4});
        run(MapMarchers::Tick * 2);
        if (one.away) other.node->setOpacity(0);
        controls = {
            engine::Rect::between(_root->toWorld(at + engine::Vec2{-500, -50}), _root->toWorld(at + one.cards))};
        for (int team = 0; team < one.teams; ++team)
            add(camp, 0, ArmyId::of(Lord, team).value);
        run(MapMarchers::Tick * 11);
        other.node->setOpacity(255);
        for (int team = 0; team < one.teams; ++team) {
            const MapMarcher& own = *_marchers.find(ArmyId::of(Lord, team).value);
            const engine::Rect figure = _marchers.figureOf(own);
            const engine::Rect body = world({figure.origin + own.node->position(), figure.size});
            EXPECT_FALSE(own.infoNode->visible() &&
                         namesAnotherLord(own.infoNode->worldBounds(), body, paintedBounds(*other.node), FigureSwing))
                << "team " << team << "'s plate at " << own.infoNode->position().x << "," << own.infoNode->position().y;
        }
        for (int team = 0; team < one.teams; ++team)
            _marchers.removePlayer(ArmyId::of(Lord, team).value);
        _marchers.removePlayer(5);
        controls.clear();
        run(MapMarchers::Tick * 2);
    }
}

/// The lord sets out from 江阳, whose lords stand round its spot, by the road under its name: his plate never stands
/// with a city's name or flag between it and his figure, where a player reads it as that city's.
TEST_F(Marchers, TheLordsPlateOnHisMarchKeepsNoCitysNameBetweenItAndHisFigure) {
    lookEverywhere();
    labelCities(true);
    const int32_t from = named("成都"), by = named("江阳"), to = named("江油");
    ASSERT_TRUE(from && by && to);
    for (int32_t id = 5; id <= 7; ++id)
        _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = by, .name = "守将", .vip = 1, .gz = 0});
    _marchers.addPlayer({.id = 8, .heroId = GuanYu, .city = from, .name = "同行者", .vip = 1, .gz = 0});
    MapMarcher& lord = add(from);
    run(MapMarchers::Tick * 2);
    _marchers.moveTo(8, to);
    run(MapMarchers::Tick * 3);
    _marchers.moveTo(Lord, to);
    const auto world = [this](const engine::Rect& map) {
        return engine::Rect::between(_root->toWorld(map.origin),
                                     _root->toWorld(map.origin + engine::Vec2{map.size.width, map.size.height}));
    };
    int shown = 0;
    std::vector<std::string> wrong;
    for (int frame = 0; frame < 400 && lord.marching; ++frame) {
        run(MapMarchers::Tick);
        if (!lord.infoNode->visible()) continue;
        ++shown;
        const engine::Vec2 feet = lord.node->position();
        const engine::Rect figure = _marchers.figureOf(lord);
        const engine::Rect body = world({figure.origin + feet, figure.size});
        const engine::Rect plate = drawnBounds(*lord.infoNode);
        // The room between them, straight up, down or across.
        const float left = std::max(plate.left(), body.left()), right = std::min(plate.right(), body.right());
        const float low = std::max(plate.bottom(), body.bottom()), high = std::min(plate.top(), body.top());
        engine::Rect gap;
        if (right > left && low > high + 1)
            gap = engine::Rect::between({left, high}, {right, low});
        else if (high > low && left > right + 1)
            gap = engine::Rect::between({right, low}, {left, high});
        else
            continue;
        for (const auto& [id, view] : _map.cities)
            if ((centre(id) - feet).length() < 400)
                for (const engine::Rect& part : drawnParts(view))
                    if (meet(part, gap))
                        wrong.push_back(fmt::format("{}'s name between at {:.0f},{:.0f}, plate at {:.0f},{:.0f}",
                                                    view.name, feet.x, feet.y, lord.infoNode->position().x,
                                                    lord.infoNode->position().y));
    }
    EXPECT_FALSE(lord.marching);
    EXPECT_GT(shown, 100);
    EXPECT_THAT(wrong, testing::IsEmpty());
}

/// 建业, its event's bubble over the right of its lords' heads, the names of the cities round it left, right and above,
/// and its own under their feet: no spot near has room, nor the ring round them. Their plate slides farther along over
/// their heads, past the bubble, as far as it still stands over the figure, rather than leave them nameless.
TEST_F(Marchers, TheLordsOfACityWhoseBubbleTakesTheRoomOverTheirHeadsShowTheirPlateBesideIt) {
    lookEverywhere();
    labelCities(true);
    const int32_t boxed = named("建业");
    ASSERT_TRUE(boxed);
    const MapCity& base = *_map.cities.at(boxed).base;
    auto& bubble = _map.layers.eventLayer->add<engine::Sprite>("#UI_gzdt_lingqukuang.png");
    bubble.setPosition({float(base.ex), float(base.ey)});
    auto& icon = bubble.add<engine::Sprite>("#UI_ts_tx_huangjin.png");
    icon.setPosition({46, 46});
    icon.setScale(0.4f);
    for (int32_t id = 1; id <= 3; ++id)
        _marchers.addPlayer({.id = id, .heroId = GuanYu, .city = boxed, .name = "守将甲", .vip = 4, .gz = 9});
    run(MapMarchers::Tick * 2);

    const MapMarcher& lead = *_marchers.find(1);
    const engine::Node& plate = *lead.infoNode;
    ASSERT_TRUE(plate.visible()) << "the lords of 建业 without a plate";
    const engine::Rect area = drawnBounds(plate);
    std::vector<engine::Rect> pieces{drawnBounds(bubble)};
    for (const auto& [id, view] : _map.cities)
        for (const engine::Node* part : std::array<const engine::Node*, 2>{view.nameLabel, view.sideNode})
            pieces.push_back(drawnBounds(*part));
    EXPECT_TRUE(std::ranges::none_of(pieces, [&](const engine::Rect& piece) { return meet(area, piece); }))
        << "a plate over a label or the bubble";
    EXPECT_TRUE(plateNearItsMarcher(plate, lead.plateBase, _marchers.figureOf(lead))) << "the plate wandered";
    EXPECT_TRUE(meet(area, paintedBounds(*lead.node))) << "the plate off its lords' figure";
    const CityView* over = cityUnderPlate(lead);
    EXPECT_EQ(over, nullptr) << "the plate by " << (over ? over->name : "");
}

/// Every city alone, with three lords and one marker over their heads where the map sets it, a map event's bubble or a
/// cart's "!": their plate finds room round them, clear of the names, flags and the marker, by their figure and over no
/// other city, rather than leave them nameless. Left of them the count of the others on it keeps off their figures as
/// the plate does: counted as a part of it, they fit there in most cities where the marker takes the room over their
/// heads. Only in a few crowded ones do the names round them and the marker take every spot.
TEST_F(Marchers, TheLordsOfEveryCityUnderAMarkerShowTheirPlate) {
    lookEverywhere();
    labelCities(true);
    std::vector<engine::Rect> labels;
    for (const auto& [id, view] : _map.cities)
        for (const engine::Rect& part : drawnParts(view))
            labels.push_back(part);
    struct Marker {
        const char* what;
        const char* picture;
        const char* icon;
        engine::Vec2 iconAt;
        float scale;
        size_t boxedIn;   ///< the cities where no spot is left
        size_t countOver; ///< those where the count is left no room off their heads
    };
    for (const Marker& kind :
         {Marker{"bubble", "#UI_gzdt_lingqukuang.png", "#UI_ts_tx_huangjin.png", {46, 46}, 0.4f, 3, 2},
          Marker{"cart's \"!\"", "#UI_gzdt_dsj_tanhao_1.png", nullptr, {}, 1, 2, 5}}) {
        std::vector<std::string> nameless, wrong, countOver;
        for (const auto& [id, base] : worldMap()._cities) {
            auto& marker =
                (kind.icon ? _map.layers.eventLayer : _map.layers.wagonEventLayer)->add<engine::Sprite>(kind.picture);
            marker.setPosition({float(base.ex), float(base.ey)});
            if (kind.icon) {
                auto& icon = marker.add<engine::Sprite>(kind.icon);
                icon.setPosition(kind.iconAt);
                icon.setScale(kind.scale);
            }
            for (int32_t lord = 1; lord <= 3; ++lord)
                _marchers.addPlayer({.id = lord, .heroId = GuanYu, .city = id, .name = "守将甲", .vip = 4, .gz = 9});
            run(MapMarchers::Tick * 2);
            const MapMarcher& lead = *_marchers.find(1);
            const engine::Node& plate = *lead.infoNode;
            if (!plate.visible()) {
                nameless.push_back(base.name);
            } else {
                const engine::Rect area = drawnBounds(plate);
                if (meet(area, drawnBounds(marker)) ||
                    std::ranges::any_of(labels, [&](const engine::Rect& label) { return meet(area, label); }))
                    wrong.push_back(base.name + ": over a label or the marker");
                if (!plateNearItsMarcher(plate, lead.plateBase, _marchers.figureOf(lead)) &&
                    !plateInOuterRing(plate.bounds(), plate, _marchers.figureOf(lead), {}))
                    wrong.push_back(base.name + ": the plate wandered");
                if (const CityView* over = cityUnderPlate(lead)) wrong.push_back(base.name + ": by " + over->name);
                // The count of the others reads as a part of the plate: it keeps off their figures in every spot,
                // but for their rings' edges, where room is left.
                const engine::Node& count = *lead.infoNode->find(OthersCountName);
                if (std::ranges::any_of(std::array{1, 2, 3}, [&](int32_t lord) {
                        const engine::Rect over =
                            drawnBounds(count).intersection(paintedBounds(*_marchers.find(lord)->node));
                        return over.size.width > FigureSwing && over.size.height > FigureSwing;
                    }))
                    countOver.push_back(base.name);
            }
            for (int32_t lord = 1; lord <= 3; ++lord)
                _marchers.removePlayer(lord);
            marker.remove();
            run(MapMarchers::Tick);
        }
        std::string names;
        for (const std::string& name : nameless)
            names += " " + name;
        EXPECT_LE(nameless.size(), kind.boxedIn) << "nameless under a " << kind.what << ":" << names;
        std::string counted;
        for (const std::string& name : countOver)
            counted += " " + name;
        EXPECT_LE(countOver.size(), kind.countOver)
            << "the count over their heads under a " << kind.what << ":" << counted;
        EXPECT_THAT(wrong, testing::IsEmpty()) << "under a " << kind.what;
    }
}

} // namespace
} // namespace velmora
