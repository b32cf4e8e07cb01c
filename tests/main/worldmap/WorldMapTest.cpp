// The world-map model: reading the export and the route table, finding cities and routes, and refusing broken maps.

#include "main/worldmap/WorldMap.h"
#include "tests/main/Config/ErrorOf.h"

#include "engine/base/FileIo.h"
#include "engine/base/Install.h"

#include <gmock/gmock.h>

#include <functional>

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A module written line by line, as the converted tables are.
class Module {
public:
    // The empty path creates the table itself, which has to exist before a field is assigned to
    // it.
    explicit Module(std::string field) : _field(std::move(field)) { set("", "{}"); }
    // Appends one assignment. Statements run in the order written, so a nested table needs its own
    // "{}" line before its fields; returning the module lets calls be chained.
    Module& set(const std::string& path, const std::string& value) {
        _text += "TableDataManager." + _field + path + " = " + value + "\r\n";
        return *this;
    }
    std::string text() const { return _text + "\nreturn TableDataManager." + _field; }

private:
    std::string _field;
    std::string _text;
};

// Escapes line breaks alone, turning one into a backslash and an "n". Text with quotes or
// backslashes would not survive.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char letter : text)
        out += letter == '\n' ? std::string("\\n") : std::string(1, letter);
    return out + '"';
}

struct CityObject {
    int id;
    double x, y; ///< lower-left corner in file coordinates
    std::string name = "城";
    int gid = 1;
};

// Lists the points between the two ends; mapText() adds the ends themselves.
struct Road {
    int from, to;
    std::vector<std::pair<double, double>> bends; ///< relative to the first point
};

/// A small map in a full-size world: one template whose hit box lies 5 px above the picture's centre.
struct Fixture {
    // The world is 200 cells of 21 px, 4200 px wide, so city 104 at 4190 sticks out over its right
    // edge. Tests of the grid rely on that.
    std::vector<CityObject> cities{{101, 100, 2630}, {102, 300, 2630}, {103, 500, 2630}, {104, 4190, 2630}};
    // City 102 is the hub: the other three each have one road, and it leads there.
    std::vector<Road> roads{{101, 102, {}}, {102, 103, {{50, -10}, {120, 5}}}, {102, 104, {}}};
    // Row and column are the numbers of the start and the target, counted from 1 in the order 101
    // to 104. The entry is the number of the last city before the target: row 1, column 3 holds 2,
    // so the way from 101 to 103 arrives from 102. A city's entry for itself is its own number.
    std::vector<std::vector<int>> routes{{1, 1, 2, 2}, {2, 2, 2, 2}, {2, 3, 3, 2}, {2, 4, 2, 4}};
    // Puts the road layer before the city layer, which changes the order in which cities are met
    // and thereby their numbers.
    bool roadsFirst = false;
    // Picks rows of the parts table in mapText(); leaving a number out removes that part from the
    // template.
    std::vector<int> templateParts{0, 1, 2, 3, 4};
    int width = 200;
    // The first picture number of the second tile set; cities use the first set's.
    int block = 11;
    TableDataManager tables;

    Fixture() {
        // The side follows from the id, so it can be checked: 101 % 4 + 1 gives 2.
        for (const int id : {101, 102, 103, 104})
            tables._WorldMapDataManager.set(id, WorldMapRow{.id = id, .mbelong = id % 4 + 1});
    }

    // Writes the export from the fields as they stand at the call, so a test changes a field first
    // and then builds. The layers come in a fixed order apart from the roads, which stand either
    // before the background or between the cities and the template.
    std::string mapText() const {
        Module file("WorldMapFile");
        file.set("[\"tilewidth\"]", "21").set("[\"tileheight\"]", "21");
        file.set("[\"width\"]", std::to_string(width)).set("[\"height\"]", "130");
        file.set("[\"tilesets\"]", "{}");
        for (const auto& [position, gid] : std::vector<std::pair<int, int>>{{1, 1}, {2, 11}}) {
            const std::string set = fmt::format("[\"tilesets\"][{}]", position);
            file.set(set, "{}").set(set + "[\"firstgid\"]", std::to_string(gid));
            file.set(set + "[\"image\"]", quoted(fmt::format("picture{}", gid)));
            file.set(set + "[\"imagewidth\"]", "40").set(set + "[\"imageheight\"]", "40");
        }
        file.set("[\"layers\"]", "{}");
        int layer = 0;
        const auto startLayer = [&](const std::string& name) {
            // Layers are numbered from 1 in the order they are started, and the returned path is
            // the prefix for their objects.
            const std::string path = fmt::format("[\"layers\"][{}]", ++layer);
            file.set(path, "{}").set(path + "[\"name\"]", quoted(name)).set(path + "[\"objects\"]", "{}");
            return path;
        };
        const auto addObject = [&](const std::string& layerPath, int position,
                                   const std::vector<std::pair<std::string, std::string>>& fields) {
            const std::string path = fmt::format("{}[\"objects\"][{}]", layerPath, position);
            file.set(path, "{}");
            for (const auto& [key, value] : fields)
                file.set(path + "[\"" + key + "\"]", value);
            return path;
        };
        const auto writeRoads = [&] {
            const std::string path = startLayer("path");
            int position = 0;
            for (const Road& road : roads) {
                // All roads start at the same point, whatever cities they join: the ends are named
                // by the two properties, not by the position.
                const std::string object = addObject(path, ++position, {{"x", "120"}, {"y", "2610"}});
                file.set(object + "[\"properties\"]", "{}");
                file.set(object + "[\"properties\"][\"from\"]", std::to_string(road.from));
                file.set(object + "[\"properties\"][\"to\"]", std::to_string(road.to));
                file.set(object + "[\"polyline\"]", "{}");
                // With the two ends added, a road without bends has two points, and 102 to 103 has
                // four.
                std::vector<std::pair<double, double>> points{{0, 0}};
                points.insert(points.end(), road.bends.begin(), road.bends.end());
                points.emplace_back(200, 0);
                int point = 0;
                for (const auto& [x, y] : points) {
                    const std::string at = fmt::format("{}[\"polyline\"][{}]", object, ++point);
                    file.set(at, "{}")
                        .set(at + "[\"x\"]", fmt::format("{}", x))
                        .set(at + "[\"y\"]", fmt::format("{}", y));
                }
            }
        };
        if (roadsFirst) writeRoads();
        const std::string blocks = startLayer("map");
        // The y is that of the lower edge, measured downwards from the top of a world 130 * 21 =
        // 2730 px high.
        addObject(blocks, 1,
                  {{"x", "0"}, {"y", "2688"}, {"width", "4200"}, {"height", "2730"}, {"gid", std::to_string(block)}});
        const std::string cityLayer = startLayer("city");
        int position = 0;
        for (const CityObject& city : cities) {
            const std::string object = addObject(cityLayer, ++position,
                                                 {{"x", fmt::format("{}", city.x)},
                                                  {"y", fmt::format("{}", city.y)},
                                                  {"width", "40"},
                                                  {"height", "40"},
                                                  {"gid", std::to_string(city.gid)},
                                                  {"type", "\"7\""},
                                                  {"name", quoted(city.name)}});
            file.set(object + "[\"properties\"]", "{}")
                .set(object + "[\"properties\"][\"city\"]", quoted(std::to_string(city.id)));
        }
        if (!roadsFirst) writeRoads();
        const std::string templ = startLayer("city_template");
        file.set(templ + "[\"properties\"]", "{}").set(templ + "[\"properties\"][\"city\"]", "\"7\"");
        // type, x, y, width, height: pictures anchored at the lower-left corner, rectangles at the upper-left one
        const std::vector<std::array<double, 5>> parts{
            {0, 0, 100, 40, 40}, {1, 10, 130, 20, 10}, {2, 0, 40, 40, 40}, {3, 5, 65, 30, 20}, {4, 30, 70, 10, 10}};
        position = 0;
        for (const int kind : templateParts) {
            const auto& [type, x, y, w, h] = parts[size_t(kind)];
            addObject(templ, ++position,
                      {{"type", quoted(fmt::format("{}", type))},
                       {"x", fmt::format("{}", x)},
                       {"y", fmt::format("{}", y)},
                       {"width", fmt::format("{}", w)},
                       {"height", fmt::format("{}", h)}});
        }
        return file.text();
    }

    std::string routeText() const {
        Module table("RouteTableFile");
        // Indices are written from 1, so routes[0][2] becomes the entry [1][3].
        for (size_t i = 0; i < routes.size(); ++i) {
            table.set(fmt::format("[{}]", i + 1), "{}");
            for (size_t j = 0; j < routes[i].size(); ++j)
                table.set(fmt::format("[{}][{}]", i + 1, j + 1), std::to_string(routes[i][j]));
        }
        return table.text();
    }

    WorldMap build() const { return WorldMap(mapText(), routeText(), tables._WorldMapDataManager); }
};

// Reduces a route to its city ids. No route gives an empty list, so tests for a missing route
// check the optional itself.
std::vector<int> ids(const std::optional<MapRoute>& route) {
    std::vector<int> found;
    if (route)
        for (const MapCity* city : route->cities)
            found.push_back(city->id);
    return found;
}

TEST(WorldMapModel, PlacesEachPartOfACityByItsTemplate) {
    Fixture fixture;
    // The line break inside the name must be gone after reading.
    fixture.cities[0].name = "许\n都";
    const WorldMap map = fixture.build();
    const MapCity& city = *map.city(101);
    // The picture's centre is (120, 120) turned, then everything lies 40 below.
    EXPECT_EQ(city.name, "许都");
    EXPECT_EQ(city.side, 2);
    EXPECT_EQ((MapPoint{city.ix, city.iy}), (MapPoint{120, 80}));
    // The hit box is 5 px above the picture's centre, so 80 becomes 85. At 30 by 20 px it spans
    // 105 to 135 and 75 to 95, the bounds checked below.
    EXPECT_EQ((MapPoint{city.x, city.y}), (MapPoint{120, 85}));
    EXPECT_EQ((MapPoint{city.width, city.height}), (MapPoint{30, 20}));
    // Row 1 of the template has its centre at (20, 130 - 5) = (20, 125), 45 px below the
    // picture's, and 80 - 45 = 35.
    EXPECT_EQ((MapPoint{city.nx, city.ny}), (MapPoint{120, 35}));
    EXPECT_EQ((MapPoint{city.bx, city.by}), (MapPoint{city.nx, city.ny}));
    EXPECT_EQ((MapPoint{city.sx, city.sy}), (MapPoint{120, 100}));
    // Row 4 has its centre at (35, 70 - 5) = (35, 65): 15 px to the right and 15 px up from (120,
    // 80).
    EXPECT_EQ((MapPoint{city.ex, city.ey}), (MapPoint{135, 95}));
    EXPECT_EQ(city.bounds.min, (MapPoint{105, 75}));
    EXPECT_EQ(city.bounds.max, (MapPoint{135, 95}));
    ASSERT_EQ(map._blocks.size(), 1u);
    // 2730 - 2688 = 42. The background is not lowered by 40 as the cities are.
    EXPECT_EQ((MapPoint{map._blocks[0].x, map._blocks[0].y}), (MapPoint{0, 42}));
    EXPECT_THAT(map._images.at(1).cities, ElementsAre(map.city(101), map.city(102), map.city(103), map.city(104)));
}

TEST(WorldMapModel, FindsCitiesByTheirHitBoxesOnly) {
    const WorldMap map = Fixture().build();
    EXPECT_EQ(map.getCityByPos(105, 75), map.city(101)) << "the edge belongs to the box";
    EXPECT_EQ(map.getCityByPos(135, 95), map.city(101));
    EXPECT_EQ(map.getCityByPos(136, 95), nullptr);
    // Still inside the 40 px picture, which reaches up to 100, but 1 px above the hit box.
    EXPECT_EQ(map.getCityByPos(120, 96), nullptr);
    EXPECT_EQ(map.getCityByPos(-1, 80), nullptr);
    EXPECT_EQ(map.getCityByPos(4200, 80), nullptr) << "the world's far edge lies outside the grid";
    EXPECT_EQ(map.getCell(4200, 0), nullptr);
    EXPECT_EQ(map.getCell(0, 2730), nullptr);
    const MapCell* corner = map.getCell(4199.9, 2729.9);
    ASSERT_NE(corner, nullptr);
    // Cells count from 1, so the last one is (200, 130), while positions start at 0 and end short
    // of 4200 and 2730.
    EXPECT_EQ(std::pair(corner->x, corner->y), std::pair(200, 130));
    // City 104's box reaches beyond the world, so it is in no cell.
    EXPECT_EQ(map.getCityByPos(4210, 85), nullptr);
    EXPECT_NE(map.city(104), nullptr);
}

TEST(WorldMapModel, KeepsRoadBendsInBothDirections) {
    const WorldMap map = Fixture().build();
    EXPECT_TRUE(map.city(101)->joins.at(102).path.empty()) << "a road of two points has no bends";
    const auto& there = map.city(102)->joins.at(103).path;
    const auto& back = map.city(103)->joins.at(102).path;
    // The first bend is 50 right of and 10 above the start at (120, 2610): x is 170, and y is 2730
    // - 2600 - 40 = 90. The second, 120 right and 5 below, gives (240, 75).
    EXPECT_THAT(there, ElementsAre((MapPoint{170, 90}), (MapPoint{240, 75})));
    EXPECT_THAT(back, ElementsAre((MapPoint{240, 75}), (MapPoint{170, 90})));
    EXPECT_EQ(map.city(103)->joins.at(102).city, map.city(102));
}

TEST(WorldMapModel, WalksRoutesBackFromTheTable) {
    Fixture fixture;
    const WorldMap map = fixture.build();
    EXPECT_FALSE(map.getPath(101, 101));
    EXPECT_FALSE(map.getPath(101, 999));
    EXPECT_THAT(ids(map.getPath(101, 102)), ElementsAre(102));
    // Read from the target back: the entry for 103 is 2, city 102, and the entry for 102 is 1, the
    // start. The start is left out of the result.
    EXPECT_THAT(ids(map.getPath(101, 103)), ElementsAre(102, 103));
    EXPECT_THAT(ids(map.getPath(104, 101)), ElementsAre(102, 101));
    // Place 0 is unused because cities count from 1; the rest equals the third row of the
    // fixture's table.
    EXPECT_EQ(map.buildRoutes()[3], (std::vector<int>{0, 2, 3, 3, 2}));

    fixture.routes[0][2] = 1; // the table says 103 cannot be reached from 101
    EXPECT_THAT(ids(fixture.build().getPath(101, 103)), ElementsAre(103));
    // The city before 103 is now 103 itself, so walking back never arrives at 101. The walk has to
    // notice this and give no route.
    fixture.routes[0][2] = 3; // and here it loops
    EXPECT_FALSE(fixture.build().getPath(101, 103));
}

TEST(WorldMapModel, CountsCitiesInTheOrderTheyAreFirstMet) {
    Fixture fixture;
    fixture.roadsFirst = true;
    // The roads now begin with 102 to 103, which take the numbers 1 and 2. The next road brings in
    // 101 as 3, and the last one 104 as 4.
    std::swap(fixture.roads[0], fixture.roads[1]);
    const WorldMap map = fixture.build();
    EXPECT_EQ(map.city(102)->index, 1);
    EXPECT_EQ(map.city(103)->index, 2);
    EXPECT_EQ(map.city(101)->index, 3);
    EXPECT_EQ(map.city(104)->index, 4);
    EXPECT_EQ(map._city_list[3], map.city(101));
    // The row of 101 in the new numbering: 102 is reached directly from 3, while 103 and 104 are
    // both reached from 102, number 1.
    EXPECT_EQ(map.buildRoutes()[3], (std::vector<int>{0, 3, 1, 3, 1}));
}

// Each case spoils a fresh fixture and expects the error to name the rule. Some cases break later
// rules as well, so they also fix the order in which the rules are checked.
TEST(WorldMapModel, ABrokenMapNamesItsRule) {
    const std::vector<std::pair<std::string, std::function<void(Fixture&)>>> cases{
        {"road ends",
         [](Fixture& f) {
             // No city 105 exists.
             f.roads.push_back({103, 105, {}});
         }},
        {"templates",
         [](Fixture& f) {
             // Leaves out part 3, the hit box.
             f.templateParts = {0, 1, 2, 4};
         }},
        {"city rows",
         [](Fixture& f) {
             // City 106 has no row in the tables. It has no road and no route entries either, so
             // the rows must be checked before those.
             f.cities.push_back({106, 900, 2630});
         }},
        {"roads join", [](Fixture& f) { f.roads.pop_back(); }},
        {"world size", [](Fixture& f) { f.width = 199; }},
        {"city pictures", [](Fixture& f) { f.cities[1].gid = 11; }},
        {"backgrounds", [](Fixture& f) { f.block = 31; }},
        {"city ids", [](Fixture& f) { f.cities.push_back(f.cities[0]); }},
        {"route table", [](Fixture& f) { f.routes.pop_back(); }},
        {"route table", [](Fixture& f) { f.routes[1][3] = 5; }},
        {"city count",
         [](Fixture& f) {
             // Makes 4 + 251 = 255 cities, one more than the shipped map holds. Rows and roads are
             // added so that those rules hold; the route table keeps its four rows, so the count
             // has to be checked before it.
             for (int k = 0; k < 251; ++k) {
                 const int id = 1000 + k;
                 f.cities.push_back({id, 100.0 + 16 * k, 2000});
                 f.roads.push_back({101, id, {}});
                 f.tables._WorldMapDataManager.set(id, WorldMapRow{.id = id});
             }
         }},
    };
    for (const auto& [rule, breaks] : cases) {
        Fixture fixture;
        breaks(fixture);
        // The colons on both sides make the whole rule name match, not a piece of a longer text.
        EXPECT_THAT(test::errorOf([&] { fixture.build(); }), HasSubstr(": " + rule + ":")) << rule;
    }
}

TEST(WorldMapShipped, HoldsEveryCityWhereItsIdSaysAndTheRoutesOfItsOwnBuilder) {
    const WorldMap& map = worldMap();
    EXPECT_EQ(map._city_count, 254);
    EXPECT_EQ(map.buildRoutes(), map._path) << "the shipped routes are those of the client's builder";
    for (const auto& [id, city] : map._cities) {
        SCOPED_TRACE(id);
        const MapCell* cell = map.getCell(city.x, city.y);
        ASSERT_NE(cell, nullptr);
        // An id is the row times 10000 plus the column: 500009 lies in row 50, column 9.
        EXPECT_EQ(id, cell->y * 10000 + cell->x);
        // Compares addresses: a city's own centre must find that very object, so no other city's
        // box may take it first.
        EXPECT_EQ(map.getCityByPos(city.x, city.y), &city);
        for (const auto& [other, join] : city.joins)
            EXPECT_TRUE(tables()._WorldMapDataManager.at(id).isNeighbour(other));
    }
    // Every step of a long route follows a road.
    const auto route = map.getPath(500009, 110137);
    ASSERT_TRUE(route);
    // The route does not contain its start, so the walk begins there by hand; the first step is
    // then checked like the others.
    const MapCity* at = map.city(500009);
    for (const MapCity* next : route->cities) {
        EXPECT_TRUE(at->joins.contains(next->id)) << at->id << " to " << next->id;
        at = next;
    }
    EXPECT_EQ(at->id, 110137);
}

/// The map read ahead on its own thread is the one read on the spot, and asking twice reads it once.
TEST(WorldMapShipped, ReadAheadGivesTheMapOfTheInstalledModules) {
    readWorldMapAhead();
    readWorldMapAhead();
    const WorldMap& map = worldMap();
    EXPECT_EQ(&worldMap(), &map);
    readWorldMapAhead();
    EXPECT_EQ(&worldMap(), &map) << "a read map is not read again";

    const auto root = engine::installRoot();
    // Built here from the module files, apart from the shared map, to give an independent copy to
    // compare with.
    const WorldMap direct(engine::readFile(root / "src/main/map.table"), engine::readFile(root / "src/main/path.table"),
                          tables()._WorldMapDataManager);
    EXPECT_EQ(map._city_count, direct._city_count);
    EXPECT_EQ(map._path, direct._path);
    EXPECT_EQ(map._blocks.size(), direct._blocks.size());
    for (const auto& [id, city] : direct._cities) {
        SCOPED_TRACE(id);
        const MapCity* read = map.city(id);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->index, city.index);
        EXPECT_EQ(read->side, city.side);
        EXPECT_EQ((MapPoint{read->x, read->y}), (MapPoint{city.x, city.y}));
        EXPECT_EQ(read->joins.size(), city.joins.size());
    }
}

} // namespace
} // namespace velmora
