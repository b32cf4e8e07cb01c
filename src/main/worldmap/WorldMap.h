#pragma once

#include "main/Config/TableDataManager.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The static geometry of the country-war map: cities, their hit boxes and drawing points, the roads between them and
// the shortest road routes. It is read from two modules made with the map art: the tile-map export "main.map" and the
// route table "main.path". World points have their origin at the lower-left corner and y up.

namespace velmora {

class DataMap;

struct MapPoint {
    double x = 0;
    double y = 0;

    bool operator==(const MapPoint&) const = default;
};

struct MapCity;

/// A picture of the export: a city picture or a background.
struct MapImage {
    int id = 0; ///< its first gid
    std::string file;
    double width = 0;
    double height = 0;
    std::vector<const MapCity*> cities; ///< drawn with it
};

/// One background picture, by its lower-left corner.
struct MapBlock {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    int gid = 0;
};

/// Where a city's parts lie, as offsets from the centre of its picture.
struct CityTemplate {
    double nx = 0, ny = 0; ///< name label
    double bx = 0, by = 0; ///< side flag
    double ex = 0, ey = 0; ///< event marker
    double sx = 0, sy = 0; ///< battle-state animation
    double x = 0, y = 0;   ///< hit-box centre
    double w = 0, h = 0;   ///< hit-box size
    int parts = 0;         ///< a bit for each object type seen
};

/// One direction of a road.
struct CityJoin {
    const MapCity* city = nullptr;
    std::vector<MapPoint> path; ///< the bends, in travel order from this city
};

struct MapBounds {
    MapPoint min;
    MapPoint max;
};

struct MapCity {
    int id = 0;
    int index = 0; ///< 1-based order of first sight; row and column of the route table
    std::map<int, CityJoin> joins;
    std::string name;
    std::string type; ///< its template
    int gid = 0;
    const MapImage* image = nullptr;
    int side = 0;          ///< the first owner, 1-based as in the world-map table
    double x = 0, y = 0;   ///< hit-box centre; marches run between these points
    double width = 0;      ///< of the hit box
    double height = 0;     ///< of the hit box
    MapBounds bounds;      ///< the hit box
    double ix = 0, iy = 0; ///< picture centre
    double nx = 0, ny = 0; ///< name label
    double bx = 0, by = 0; ///< side flag
    double ex = 0, ey = 0; ///< event marker
    double sx = 0, sy = 0; ///< battle-state animation
    bool placed = false;   ///< stands in the city layer, not only at a road's end
};

struct MapCell {
    int x = 0; ///< column, from 1
    int y = 0; ///< row, from 1, upward
    std::vector<const MapCity*> cities;
};

struct MapRoute {
    std::vector<const MapCity*> cities; ///< from the first city after the start to the target
};

class WorldMap {
public:
    static constexpr std::string_view MapModule = "main.map";
    static constexpr std::string_view RouteModule = "main.path";
    static constexpr int MaxCities = 254;
    /// A route passes a city once at most.
    static constexpr int LongestRoute = MaxCities;
    static constexpr double Width = 4200, Height = 2730; ///< what the screen's camera and touch layer assume

    /// Builds the map from the texts of its two modules; throws `engine::Error` naming the broken rule.
    WorldMap(std::string_view mapText, std::string_view routeText, const Table<WorldMapRow>& cityRows);
    WorldMap(const WorldMap&) = delete;
    WorldMap& operator=(const WorldMap&) = delete;

    std::optional<MapRoute> getPath(int from, int to) const;
    const MapCell* getCell(double x, double y) const;
    const MapCity* getCityByPos(double x, double y) const;
    MapPoint cordTrans(double x, double y) const { return {x, _height - y}; }
    const MapCity* city(int id) const;

    /// The route table by the client's rule: one hop a road, the intermediate city outermost, the first of equal
    /// routes kept. The shipped table is made this way from the same export; nothing runs it while playing.
    std::vector<std::vector<int>> buildRoutes() const;

    double _cellWidth = 0, _cellHeight = 0;
    int _cellCols = 0, _cellRows = 0;
    double _width = 0, _height = 0;
    std::map<int, MapImage> _images;
    std::vector<MapBlock> _blocks;
    std::map<std::string, CityTemplate> _templates;
    std::map<int, MapCity> _cities;
    std::vector<MapCity*> _city_list; ///< by index; slot 0 unused
    int _city_count = 0;
    std::vector<std::vector<MapCell>> _cells; ///< column, then row, both from 0
    std::vector<std::vector<int>> _path;      ///< R[i][j]: the city before j on the route from i, 1-based

private:
    MapCity& probeCity(int id);
    void initImages(const DataMap& file);
    void initMap(const DataMap& layer);
    void initCity(const DataMap& layer, const Table<WorldMapRow>& cityRows);
    void initPath(const DataMap& layer);
    void initTemplate(const std::string& id, const DataMap& layer);
    void deriveCities();
    void buildPath(std::string_view routeText);
    void checkRules() const;
};

/// The one map of the run, built from the installed modules on first use, or taken from `readWorldMapAhead` once
/// that has read it (waiting if it is still reading).
const WorldMap& worldMap();
/// Begins to read the run's map on a thread of its own, unless it is read or being read, so that the first screen
/// to show the map does not spend its frame on the modules. Asked and waited for on the game's own thread only.
void readWorldMapAhead();

} // namespace velmora
