#include "main/UI/Toolkit/Clearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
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
    RectGrid grid, added;
    grid.assign(rects);
    // Filed one by one, as the plates are while they are placed, the same.
    for (const engine::Rect& rect : rects)
        added.add(rect);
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
        EXPECT_EQ(added.near(place), near);
    }
    grid.assign({});
    EXPECT_TRUE(grid.near(places.front()).empty());
}

/// The shortest shift clear of every obstacle, within the reach and the window: no edge-to-edge shift shorter than it
/// is clear, none is clear where it finds none, and what it finds is clear. Some of the obstacles lie far off along one
/// axis and near along the other, whose edges still give ways out along that axis.
TEST(ShiftClear, TakesTheShortestWayOutWithinItsReachAndTheWindow) {
    std::mt19937 chance(5);
    std::uniform_real_distribution<float> at(-300, 300), side(1, 120), far(0, 200);
    constexpr float Anywhere = std::numeric_limits<float>::infinity();
    int found = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<engine::Rect> parts, obstacles;
        for (int k = 0, n = 1 + round % 3; k < n; ++k)
            parts.push_back({{at(chance) / 4, at(chance) / 4}, {side(chance), side(chance) / 3}});
        for (int k = 0, n = round % 31; k < n; ++k)
            obstacles.push_back({{at(chance), at(chance)}, {side(chance), side(chance)}});
        const engine::Rect window =
            round % 5 == 1 ? engine::Rect{{-100, -80}, {200, 160}} : engine::Rect{{-400, -300}, {800, 600}};
        const engine::Size reach =
            round % 5 == 2 ? engine::Size{Anywhere, Anywhere} : engine::Size{far(chance), far(chance)};
        const auto shift = shiftClear(parts, obstacles, window, reach);
        // Every shift that puts a part's edge beside an obstacle's, or the whole against the window's edges, as the
        // window is drawn in by the gap that things keep from it.
        engine::Rect box;
        for (const engine::Rect& part : parts)
            box = joined(box, part);
        const engine::Rect inner = window.grown(-4, -4);
        std::vector<float> across{0, inner.left() - box.left(), inner.right() - box.right()},
            up{0, inner.bottom() - box.bottom(), inner.top() - box.top()};
        for (const engine::Rect& obstacle : obstacles)
            for (const engine::Rect& part : parts) {
                across.insert(across.end(), {obstacle.left() - 4 - part.right(), obstacle.right() + 4 - part.left()});
                up.insert(up.end(), {obstacle.bottom() - 4 - part.top(), obstacle.top() + 4 - part.bottom()});
            }
        const auto clear = [&](engine::Vec2 by) {
            const engine::Rect whole{box.origin + by, box.size};
            if (std::abs(by.x) > reach.width || std::abs(by.y) > reach.height) return false;
            // A whole larger than the window keeps in it as well as it may.
            const bool fits = box.size.width <= inner.size.width && box.size.height <= inner.size.height;
            if (fits && (whole.left() < inner.left() || whole.right() > inner.right() ||
                         whole.bottom() < inner.bottom() || whole.top() > inner.top()))
                return false;
            return std::ranges::none_of(parts, [&](const engine::Rect& part) {
                return std::ranges::any_of(obstacles, [&](const engine::Rect& obstacle) {
                    return overlaps({part.origin + by, part.size}, obstacle);
                });
            });
        };
        if (shift) {
            ++found;
            ASSERT_TRUE(clear(*shift)) << "round " << round;
        }
        for (const float x : across)
            for (const float y : up) {
                if (!clear({x, y})) continue;
                ASSERT_TRUE(shift && shift->length() <= engine::Vec2(x, y).length())
                    << "round " << round << ": " << x << "," << y << " is clear and shorter";
            }
    }
    EXPECT_GT(found, 1000);
    EXPECT_LT(found, 3000);
}

/// Where the reach, not an obstacle's edge, bounds the one clear place, a shift asked to go as far as the reach finds
/// it: an edge and its gap lie a sliver beyond it.
TEST(ShiftClear, FindsAPlaceThatTheReachBounds) {
    const std::vector<engine::Rect> parts{{{0, 0}, {10, 10}}};
    const engine::Rect window{{-400, -300}, {800, 600}};
    struct Case {
        engine::Rect obstacle;
        engine::Size reach;
        engine::Vec2 shift;
    };
    for (const Case& test :
         {Case{{{-30, -20}, {47, 50}}, {20, 0}, {20, 0}}, Case{{{-20, -30}, {50, 47}}, {0, 20}, {0, 20}},
          Case{{{-8, -20}, {47, 50}}, {20, 0}, {-20, 0}}}) {
        const std::vector<engine::Rect> obstacles{test.obstacle};
        EXPECT_FALSE(shiftClear(parts, obstacles, window, test.reach)) << "by the edges alone";
        const auto shift = shiftClear(parts, obstacles, window, test.reach, {}, true);
        ASSERT_TRUE(shift) << test.shift.x << "," << test.shift.y;
        EXPECT_EQ(*shift, test.shift);
    }
}

/// Off what it would spare where a shift within the reach clears that too; else over as little of it as any shift clear
/// of the obstacles leaves; nothing where none is clear of them.
TEST(ShiftLeastOver, SparesWhatItMayOfWhatItWouldNotCover) {
    const std::vector<engine::Rect> parts{{{0, 0}, {10, 10}}};
    struct Case {
        const char* what;
        engine::Rect obstacle, spare;
        float reach;
        std::optional<engine::Vec2> shift;
    };
    for (const Case& test : {
             Case{"steps off it, the nearest way the obstacle leaves",
                  {{-30, -30}, {26, 60}},
                  {{5, -3}, {20, 13}},
                  30,
                  engine::Vec2{0, 14}},
             Case{"covers less of it, up against the obstacle",
                  {{-20, -30}, {40, 24}},
                  {{-20, 6}, {40, 30}},
                  12,
                  engine::Vec2{0, -2}},
             Case{"no shift clears the obstacle", {{-50, -50}, {100, 100}}, {{0, 0}, {5, 5}}, 10, std::nullopt},
         }) {
        const std::vector<engine::Rect> obstacles{test.obstacle}, spare{test.spare};
        EXPECT_EQ(shiftLeastOver(parts, obstacles, spare, test.reach), test.shift) << test.what;
    }
}

} // namespace
} // namespace velmora
