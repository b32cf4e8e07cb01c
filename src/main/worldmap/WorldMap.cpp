/*
 * Builds the world map from two table modules and answers questions about cities, cells and
 * routes. The constructor reads pictures and grid size first, then the layers, checks the result
 * as a whole, and only then derives the final city positions and reads the route table. Cities are
 * known by id outside and by a running index inside; the index addresses `_city_list` and both
 * sides of the route table. File coordinates run down and are turned so that y runs up. One shared
 * map is built on first use or ahead of time on another thread.
 */
#include "main/worldmap/WorldMap.h"

#include "engine/base/FileIo.h"
#include "engine/base/Guard.h"
#include "engine/base/Install.h"
#include "main/Config/modules/DataTree.h"
#include "main/Config/modules/ModuleParser.h"

#include <charconv>
#include <cmath>
#include <future>
#include <memory>
#include <set>

namespace velmora {
namespace {

// With a world height of 1000, a city centre at file y 260 is turned to 740 and ends at 700.
constexpr double Lift = 40; ///< every city point and road bend lies this far below the turned file point
constexpr int FirstCityPicture = 1, LastCityPicture = 7;
constexpr int FirstBackground = 11, LastBackground = 30;

// Being `[[noreturn]]`, it lets `number` and `text` end in a call to it without a return value.
[[noreturn]] void broken(std::string_view rule, std::string_view what) {
    throw engine::Error("{}: {}: {}", WorldMap::MapModule, rule, what);
}

const DataValue* field(const DataMap& map, std::string_view key) {
    return map.find(DataKey(std::string(key)));
}

// Takes numbers written as text too, but the whole text must parse: "12" gives 12, while "12px"
// throws. Only an absent field yields `otherwise`.
double number(const DataMap& map, std::string_view key, double otherwise = 0) {
    const DataValue* value = field(map, key);
    if (!value) return otherwise;
    if (const auto* held = std::get_if<double>(value)) return *held;
    if (const auto* text = std::get_if<std::string>(value)) {
        double parsed = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), parsed);
        if (error == std::errc() && end == text->data() + text->size()) return parsed;
    }
    broken("fields", fmt::format("\"{}\" is not a number", key));
}

std::string text(const DataMap& map, std::string_view key) {
    const DataValue* value = field(map, key);
    if (!value) return {};
    if (const auto* held = std::get_if<std::string>(value)) return *held;
    // A whole number prints without a decimal point, so a type held as 3 becomes "3", the form
    // that `initTemplate` compares with.
    if (const auto* held = std::get_if<double>(value)) return fmt::format("{:.14g}", *held);
    broken("fields", fmt::format("\"{}\" is not a text", key));
}

const DataMap* child(const DataMap& map, std::string_view key) {
    return map.findMap(DataKey(std::string(key)));
}

/// The maps of a list, in order.
std::vector<const DataMap*> items(const DataMap* list) {
    // Counts from 1 and stops at the first position without a map, so keys 1, 2 and 4 give two
    // items. A null list gives none, which lets callers pass an absent child straight in.
    std::vector<const DataMap*> found;
    if (!list) return found;
    for (double position = 1;; ++position) {
        const DataMap* item = list->findMap(position);
        if (!item) return found;
        found.push_back(item);
    }
}

/// The centre of an object, in file orientation: a picture object is anchored at its lower-left corner, a rectangle
/// at its upper-left one, and y runs down.
MapPoint fileCentre(const DataMap& object, bool picture) {
    // For x 100, y 200, width 40 and height 60 a picture has its centre at (120, 170) and a
    // rectangle at (120, 230).
    const double x = number(object, "x"), y = number(object, "y");
    const double w = number(object, "width"), h = number(object, "height");
    return {x + w / 2, picture ? y - h / 2 : y + h / 2};
}

} // namespace

WorldMap::WorldMap(std::string_view mapText, std::string_view routeText, const Table<WorldMapRow>& cityRows) {
    DataTree tree;
    const DataMap* file = parseModule(MapModule, mapText, tree);
    if (!file) broken("fields", "the module has no result");

    // Must come before the layers, because `initCity` looks up each city's picture by its gid. The
    // sizes below are needed early as well: the layers turn y with `_height`.
    initImages(*file);
    _cellWidth = number(*file, "tilewidth");
    _cellHeight = number(*file, "tileheight");
    _cellCols = int(number(*file, "width"));
    _cellRows = int(number(*file, "height"));
    _width = _cellCols * _cellWidth;
    _height = _cellRows * _cellHeight;
    if (_width != Width || _height != Height || _cellWidth <= 0 || _cellHeight <= 0)
        broken("world size", fmt::format("{} x {}, not {} x {}", _width, _height, Width, Height));

    // Slot 0 stays null so that the list can be addressed by city index, which starts at 1.
    _city_list.assign(1, nullptr);
    _cells.resize(size_t(_cellCols));
    for (int column = 0; column < _cellCols; ++column) {
        _cells[size_t(column)].resize(size_t(_cellRows));
        for (int row = 0; row < _cellRows; ++row)
            _cells[size_t(column)][size_t(row)] = {column + 1, row + 1, {}};
    }

    // Layers may come in any order as far as references go, since a road can create its cities
    // before the city layer places them. The order still decides the indices, so moving layers or
    // objects in the file can make the route table stop matching.
    for (const DataMap* layer : items(child(*file, "layers"))) {
        const std::string name = text(*layer, "name");
        if (name == "map")
            initMap(*layer);
        else if (name == "city")
            initCity(*layer, cityRows);
        else if (name == "path")
            initPath(*layer);
        else if (name.find("template") != std::string::npos)
            initTemplate(child(*layer, "properties") ? text(*child(*layer, "properties"), "city") : "", *layer);
    }
    // Has to precede `deriveCities`, which takes each city's template with `at`. `buildPath` comes
    // last because it compares the table with the final city count.
    checkRules();
    deriveCities();
    buildPath(routeText);
}

// Returns the city of this id, creating it on first mention and giving it the next index.
// `_city_list`, the joins and the cells keep pointers to these entries, so `_cities` must be a
// container that does not move its elements on insertion.
MapCity& WorldMap::probeCity(int id) {
    auto [found, isNew] = _cities.try_emplace(id);
    if (isNew) {
        found->second.id = id;
        found->second.index = ++_city_count;
        _city_list.push_back(&found->second);
    }
    return found->second;
}

void WorldMap::initImages(const DataMap& file) {
    for (const DataMap* set : items(child(file, "tilesets"))) {
        const int gid = int(number(*set, "firstgid"));
        _images[gid] = {gid, text(*set, "image"), number(*set, "imagewidth"), number(*set, "imageheight"), {}};
    }
}

void WorldMap::initMap(const DataMap& layer) {
    // The lower-left anchor of a picture stays its lower-left corner once y is turned, so no
    // height is added here.
    for (const DataMap* object : items(child(layer, "objects")))
        _blocks.push_back({number(*object, "x"), _height - number(*object, "y"), number(*object, "width"),
                           number(*object, "height"), int(number(*object, "gid"))});
}

void WorldMap::initCity(const DataMap& layer, const Table<WorldMapRow>& cityRows) {
    for (const DataMap* object : items(child(layer, "objects"))) {
        const DataMap* properties = child(*object, "properties");
        if (!properties || !field(*properties, "city")) broken("city ids", "a city object has no id");
        MapCity& city = probeCity(int(number(*properties, "city")));
        // A road may already have created the entry, so existence proves nothing; `placed` tells a
        // city object from a mere mention, and `checkRules` uses it to find roads to nowhere.
        if (city.placed) broken("city ids", fmt::format("city {} stands twice", city.id));
        city.placed = true;
        // The centre for now; its template moves it.
        city.x = number(*object, "x") + number(*object, "width") / 2;
        // The anchor is the lower edge, so half the height is added after turning: world height
        // 1000, y 300 and height 80 give 740.
        city.y = _height - number(*object, "y") + number(*object, "height") / 2;
        city.type = text(*object, "type");
        city.gid = int(number(*object, "gid"));
        if (const auto image = _images.find(city.gid); image != _images.end()) {
            city.image = &image->second;
            image->second.cities.push_back(&city);
        }
        city.name = text(*object, "name");
        std::erase_if(city.name, [](char letter) { return letter == '\n' || letter == '\r'; });
        const WorldMapRow* row = cityRows.find(city.id);
        if (!row) broken("city rows", fmt::format("city {} has no row in the world-map table", city.id));
        city.side = row->mbelong;
    }
}

// Stores a road in both directions, with the bends reversed for the way back, so the joins are
// symmetric. `checkRules` relies on that when it searches from a single city. A second road
// between the same two cities replaces the first.
void WorldMap::initPath(const DataMap& layer) {
    for (const DataMap* object : items(child(layer, "objects"))) {
        const DataMap* properties = child(*object, "properties");
        if (!properties) broken("road ends", "a road has no ends");
        MapCity& from = probeCity(int(number(*properties, "from")));
        MapCity& to = probeCity(int(number(*properties, "to")));
        if (&from == &to) broken("road ends", fmt::format("a road leads from city {} to itself", from.id));
        CityJoin& there = from.joins[to.id] = {&to, {}};
        CityJoin& back = to.joins[from.id] = {&from, {}};
        const auto points = items(child(*object, "polyline"));
        const double x = number(*object, "x"), y = number(*object, "y");
        // Skips the first and last points, which are the road's ends: of four points the second
        // and third remain. Writing `k + 1 < size` avoids the wrap that `size - 1` would have on
        // an empty list. Points are relative to the object's own x and y.
        for (size_t k = 1; k + 1 < points.size(); ++k)
            there.path.push_back({x + number(*points[k], "x"), _height - (y + number(*points[k], "y") + Lift)});
        back.path.assign(there.path.rbegin(), there.path.rend());
    }
}

// Turns the five marked parts of a layer into offsets from part 0, which `deriveCities` adds to
// the centre of each city of that type. Objects whose type is not a single digit from 0 to 4 are
// ignored.
void WorldMap::initTemplate(const std::string& id, const DataMap& layer) {
    std::array<MapPoint, 5> centres{};
    std::array<MapPoint, 5> sizes{};
    int parts = 0;
    for (const DataMap* object : items(child(layer, "objects"))) {
        const std::string type = text(*object, "type");
        if (type.size() != 1 || type[0] < '0' || type[0] > '4') continue;
        const int kind = type[0] - '0';
        const MapPoint centre = fileCentre(*object, kind == 0 || kind == 1 || kind == 4);
        centres[size_t(kind)] = cordTrans(centre.x, centre.y);
        sizes[size_t(kind)] = {number(*object, "width"), number(*object, "height")};
        // One bit for each kind seen: parts 0, 1 and 3 give 1 + 2 + 8 = 11. `checkRules` demands
        // 31, but only of templates that a city uses.
        parts |= 1 << kind;
    }
    const MapPoint base = centres[0];
    CityTemplate& t = _templates[id];
    t.nx = t.bx = centres[1].x - base.x;
    t.ny = t.by = centres[1].y - base.y;
    t.sx = centres[2].x - base.x;
    t.sy = centres[2].y - base.y;
    t.x = centres[3].x - base.x;
    t.y = centres[3].y - base.y;
    t.ex = centres[4].x - base.x;
    t.ey = centres[4].y - base.y;
    t.w = sizes[3].x;
    t.h = sizes[3].y;
    t.parts = parts;
}

void WorldMap::deriveCities() {
    for (auto& [id, city] : _cities) {
        const CityTemplate& t = _templates.at(city.type);
        // Kept aside because `city.x` and `city.y` are overwritten below while the offsets count
        // from the old centre. For the same reason this method must run just once.
        const double cx = city.x, cy = city.y;
        city.ix = cx;
        city.iy = cy - Lift;
        city.ex = cx + t.ex;
        city.ey = cy + t.ey - Lift;
        city.nx = cx + t.nx;
        city.ny = cy + t.ny - Lift;
        city.bx = cx + t.bx;
        city.by = cy + t.by - Lift;
        city.sx = cx + t.sx;
        city.sy = cy + t.sy - Lift;
        city.x = cx + t.x;
        city.y = cy + t.y - Lift;
        city.width = t.w;
        city.height = t.h;
        city.bounds = {{city.x - city.width / 2, city.y - city.height / 2},
                       {city.x + city.width / 2, city.y + city.height / 2}};
        // A city is entered in each cell its box touches, so `getCityByPos` need search only one
        // cell. If either corner lies outside the grid, the city is entered in none.
        const MapCell* first = getCell(city.bounds.min.x, city.bounds.min.y);
        const MapCell* last = getCell(city.bounds.max.x, city.bounds.max.y);
        if (!first || !last) continue;
        for (int column = first->x; column <= last->x; ++column)
            for (int row = first->y; row <= last->y; ++row)
                _cells[size_t(column - 1)][size_t(row - 1)].cities.push_back(&city);
    }
}

void WorldMap::checkRules() const {
    if (_city_count > MaxCities) broken("city count", fmt::format("{} cities, more than {}", _city_count, MaxCities));
    for (const auto& [id, city] : _cities) {
        if (!city.placed) broken("road ends", fmt::format("a road leads to {}, which is no city", id));
        const auto t = _templates.find(city.type);
        if (t == _templates.end() || t->second.parts != 0b11111)
            broken("templates",
                   fmt::format("city {}: its template \"{}\" lacks some of its five parts", id, city.type));
        if (city.gid < FirstCityPicture || city.gid > LastCityPicture || !city.image)
            broken("city pictures", fmt::format("city {}: picture {} is none of the city pictures", id, city.gid));
    }
    for (const MapBlock& block : _blocks)
        if (block.gid < FirstBackground || block.gid > LastBackground || !_images.contains(block.gid))
            broken("backgrounds", fmt::format("block {} is none of the backgrounds", block.gid));
    // Without cities there is no `_city_list[1]` to start from.
    if (_city_count == 0) return;
    // Follows the joins from the first city. As roads run both ways, reaching all cities from one
    // means that each can reach the others. `insert` reports whether an id is new, so a city waits
    // only once and circles of roads end.
    std::set<int> reached{_city_list[1]->id};
    std::vector<const MapCity*> waiting{_city_list[1]};
    while (!waiting.empty()) {
        const MapCity* city = waiting.back();
        waiting.pop_back();
        for (const auto& [id, join] : city->joins)
            if (reached.insert(id).second) waiting.push_back(join.city);
    }
    for (const auto& [id, city] : _cities)
        if (!reached.contains(id))
            broken("roads join", fmt::format("city {}: no road leads there from {}", id, _city_list[1]->id));
}

// Row i, column j names the index of the city just before j on the way from i. Everything is
// checked here, so `getPath` can use the entries as indices without further tests.
void WorldMap::buildPath(std::string_view routeText) {
    DataTree tree;
    const DataMap* table = parseModule(RouteModule, routeText, tree);
    const auto fail = [](std::string_view what) {
        throw engine::Error("{}: route table: {}", WorldMap::RouteModule, what);
    };
    if (!table) fail("the module has no result");
    const auto rows = items(table);
    // `items` stops at a gap, so the comparison with `table->size()` also catches keys outside the
    // run 1, 2, 3 and so on.
    if (std::ssize(rows) != _city_count || table->size() != rows.size())
        fail(fmt::format("{} rows for {} cities", rows.size(), _city_count));
    _path.assign(size_t(_city_count + 1), std::vector<int>(size_t(_city_count + 1), 0));
    for (int i = 1; i <= _city_count; ++i) {
        const DataMap& row = *rows[size_t(i - 1)];
        if (std::ssize(row) != _city_count) fail(fmt::format("row {} holds {} cities", i, row.size()));
        auto& out = _path[size_t(i)];
        out.assign(size_t(_city_count + 1), 0);
        for (int j = 1; j <= _city_count; ++j) {
            const DataValue* value = row.find(double(j));
            const double* index = value ? std::get_if<double>(value) : nullptr;
            if (!index || *index < 1 || *index > _city_count || *index != std::trunc(*index))
                fail(fmt::format("row {}, column {} names no city", i, j));
            out[size_t(j)] = int(*index);
        }
    }
}

// Computes shortest routes between all pairs, counting each road as 1, in the form `_path` uses.
// With roads 1-2 and 2-3, step k = 2 finds distance 2 from 1 to 3 and sets `before[1][3]` to
// `before[2][3]`, which is 2.
std::vector<std::vector<int>> WorldMap::buildRoutes() const {
    constexpr int Missing = 99999;
    const size_t count = size_t(_city_count);
    std::vector distance(count + 1, std::vector<int>(count + 1, Missing));
    std::vector before(count + 1, std::vector<int>(count + 1, 0));
    for (size_t i = 1; i <= count; ++i) {
        distance[i][i] = 0;
        for (const auto& [id, join] : _city_list[i]->joins)
            distance[i][size_t(join.city->index)] = 1;
        std::fill(before[i].begin() + 1, before[i].end(), int(i));
    }
    for (size_t k = 1; k <= count; ++k)
        for (size_t i = 1; i <= count; ++i) {
            const int toK = distance[i][k];
            // Skips starts that cannot reach k yet; the sums stay far below the range of `int` in
            // any case.
            if (toK >= Missing) continue;
            // The strict comparison below keeps the route found first when two are equally long,
            // so ties depend on the city indices.
            for (size_t j = 1; j <= count; ++j)
                if (toK + distance[k][j] < distance[i][j]) {
                    distance[i][j] = toK + distance[k][j];
                    before[i][j] = before[k][j];
                }
        }
    return before;
}

// Takes ids and walks the table backwards from the target, filling the array from its end. The
// route leaves out the start and includes the target: from 1 to 3 over 2 it holds 2 and 3.
std::optional<MapRoute> WorldMap::getPath(int from, int to) const {
    if (from == to) return std::nullopt;
    const MapCity* start = city(from);
    const MapCity* target = city(to);
    if (!start || !target) return std::nullopt;
    std::array<const MapCity*, size_t(LongestRoute)> places{};
    size_t first = places.size();
    for (int t = target->index; t != start->index;) {
        // The array is full: a route of more than `LongestRoute` steps gives nothing, and a table
        // that leads in a circle cannot keep the loop running.
        if (first == 0) return std::nullopt;
        places[--first] = _city_list[size_t(t)];
        t = _path[size_t(start->index)][size_t(t)];
    }
    return MapRoute{{places.begin() + std::ptrdiff_t(first), places.end()}};
}

const MapCell* WorldMap::getCell(double x, double y) const {
    if (x < 0 || y < 0) return nullptr;
    // Cells count from 1: at a cell width of 50, x 120 lies in column 3, stored at position 2. The
    // far edges belong to no cell, as x equal to the world width gives one column too many. The
    // comparison is made on doubles, before the conversion to `size_t`.
    const double column = std::floor(x / _cellWidth) + 1, row = std::floor(y / _cellHeight) + 1;
    if (column > _cellCols || row > _cellRows) return nullptr;
    return &_cells[size_t(column - 1)][size_t(row - 1)];
}

const MapCity* WorldMap::getCityByPos(double x, double y) const {
    const MapCell* cell = getCell(x, y);
    if (!cell) return nullptr;
    // Edges belong to the box, and where boxes overlap the city that `deriveCities` entered first
    // wins.
    for (const MapCity* city : cell->cities)
        if (city->bounds.min.x <= x && x <= city->bounds.max.x && city->bounds.min.y <= y && y <= city->bounds.max.y)
            return city;
    return nullptr;
}

const MapCity* WorldMap::city(int id) const {
    const auto found = _cities.find(id);
    return found == _cities.end() ? nullptr : &found->second;
}

namespace {

struct InstalledMap {
    std::unique_ptr<const WorldMap> map;
    // Valid from the start of the reading until `worldMap` takes the result.
    std::future<std::unique_ptr<const WorldMap>> reading; ///< while a thread reads it
};

InstalledMap& installedMap() {
    static InstalledMap installed;
    return installed;
}

/// Reads the installed modules with the city rows of now; what it needs is copied, so that it may run on any thread.
auto readerOfInstalledMap() {
    // The captures are made on the calling thread; the file reading and parsing happen wherever
    // the lambda runs.
    return [root = engine::installRoot(), cityRows = tables()._WorldMapDataManager] {
        return std::make_unique<const WorldMap>(engine::readFile(root / "src/main/map.table"),
                                                engine::readFile(root / "src/main/path.table"), cityRows);
    };
}

} // namespace

const WorldMap& worldMap() {
    InstalledMap& installed = installedMap();
    // Waits for a reading under way, otherwise reads here. An exception from the reading comes out
    // of `get`, which also uses up the future, so the next call tries again directly. Once set,
    // the map is not replaced, and the reference stays valid.
    if (!installed.map) installed.map = installed.reading.valid() ? installed.reading.get() : readerOfInstalledMap()();
    return *installed.map;
}

// Does nothing when the map exists or is being read. The shared slot has no lock, so this and
// `worldMap` must not run at the same time.
void readWorldMapAhead() {
    InstalledMap& installed = installedMap();
    if (!installed.map && !installed.reading.valid())
        installed.reading = std::async(std::launch::async, readerOfInstalledMap());
}

} // namespace velmora
