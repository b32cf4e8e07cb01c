#include "main/UI/WorldMap/MapClearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace velmora {
namespace {

bool meet(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect common = a.intersection(b);
    return common.size.width > 0 && common.size.height > 0;
}

/// Rectangles of every kind the map files: small ones across the cells' edges and below zero, some as large as the
/// window and wider, some without room.
std::vector<engine::Rect> scattered(std::mt19937& chance, int count) {
    std::uniform_real_distribution<float> at(-2000, 2000), small(0, 300), large(0, 12000);
    std::vector<engine::Rect> rects;
    for (int k = 0; k < count; ++k) {
        const bool wide = k % 17 == 0, flat = k % 23 == 0;
        const engine::Size size{wide ? large(chance) : small(chance), flat ? 0 : small(chance)};
        rects.push_back({{at(chance), at(chance)}, size});
    }
    rects.push_back({{128, 128}, {128, 128}}); // on a cell's edges exactly
    return rects;
}

TEST(RectGrid, FindsEveryRectangleThatMeetsAPlaceInTheOrderFiled) {
    std::mt19937 chance(7);
    const std::vector<engine::Rect> rects = scattered(chance, 600);
    RectGrid grid;
    grid.assign(rects);
    std::vector<engine::Rect> places = scattered(chance, 300);
    places.push_back({{-50000, -50000}, {100000, 100000}}); // beyond the cells it weighs one by one
    places.push_back({{256, 0}, {1, 1}});
    for (const engine::Rect& place : places) {
        std::vector<uint32_t> every, found;
        for (uint32_t index = 0; index < rects.size(); ++index)
            if (meet(rects[index], place)) every.push_back(index);
        const std::vector<uint32_t> near = grid.near(place);
        ASSERT_TRUE(std::ranges::is_sorted(near) && std::ranges::adjacent_find(near) == near.end());
        std::ranges::copy_if(near, std::back_inserter(found),
                             [&](uint32_t index) { return meet(rects[index], place); });
        EXPECT_EQ(found, every) << place.origin.x << "," << place.origin.y << " " << place.size.width << "x"
                                << place.size.height;
        EXPECT_LT(near.size(), rects.size() / 2 + every.size() + 50) << "weighs only what lies near";
    }
    grid.assign({});
    EXPECT_TRUE(grid.near(places.front()).empty());
}

} // namespace
} // namespace velmora
