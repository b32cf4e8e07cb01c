/*
 * Checks the grid's geometry for both kinds: how a position snaps to a start tile, when two blocks
 * collide and where automatic placement puts the next one. Start tiles are a row and a column
 * counted from 1, positions are x and y. Each test builds its own grids, so tiles marked as used
 * do not carry over.
 */
#include "main/UI/Formation/FormationGrid.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using engine::Vec2;
using Kind = FormationGrid::Kind;

constexpr float T = SIZE_ONE_TILE;

TEST(FormationGrid, SnapsUpwardsAndClampsAtTheBounds) {
    // Positions round up: x = 0.2 is already column 2 for a lord, but still column 1 for an enemy,
    // whose columns lie one tile further.
    const std::tuple<Kind, Vec2, std::optional<StartTile>> cases[] = {
        {Kind::Lord, {0, 0}, {{1, 1}}},
        {Kind::Lord, {0.2f, 0}, {{1, 2}}},
        {Kind::Lord, {-T, -T}, {{1, 1}}},
        {Kind::Lord, {33 * T, 21 * T}, {{21, 33}}},
        {Kind::Lord, {33 * T + 1, 0}, {}},
        {Kind::Lord, {0, 21 * T + 1}, {}},
        {Kind::Lord, {-T - 1, 0}, {}},
        {Kind::Enemy, {0.2f, 0}, {{1, 1}}},
        {Kind::Enemy, {34 * T, 21 * T}, {{21, 34}}},
        {Kind::Enemy, {34 * T + 1, 0}, {}},
    };
    for (const auto& [kind, position, start] : cases)
        EXPECT_EQ(FormationGrid(kind).snap(position), start) << position.x << "," << position.y;
}

TEST(FormationGrid, APreviewComesBackFromTheRightButNotFromTheLeft) {
    const FormationGrid grid(Kind::Lord);
    const auto right = grid.IsHaveUnitInTile({33 * T + 1, 0});
    EXPECT_TRUE(right.blocked);
    EXPECT_EQ(grid.snap(right.start.corner()), (StartTile{1, 33}));

    const auto left = grid.IsHaveUnitInTile({-T - 1, 0});
    EXPECT_EQ(left.start.corner(), (Vec2{-2 * T, -T}));
    EXPECT_FALSE(grid.snap(left.start.corner()));
}

TEST(FormationGrid, AStartIsTakenExactlyWhenTheBlocksOverlap) {
    for (const Kind kind : {Kind::Lord, Kind::Enemy}) {
        FormationGrid grid(kind);
        grid.UpdateTileOtherData({11, 17}, FormationGrid::TILE_USED);
        // This start must mark nothing, although a block there would reach tile (1, 1).
        grid.UpdateTileOtherData({-1, -1}, FormationGrid::TILE_USED);
        // Blocks are five rows high, so a lord's at (11, 17) takes the starts in rows 7 to 15 and
        // columns 10 to 24.
        const int columns = kind == Kind::Lord ? 8 : 7;
        for (int row = 1; row <= 21; ++row)
            for (int col = 1; col <= 33; ++col)
                ASSERT_EQ(grid.isTaken({row, col}), std::abs(row - 11) < 5 && std::abs(col - 17) < columns)
                    << row << "," << col;
    }
}

TEST(FormationGrid, AutomaticPlacesFillRowsFromTheBottomAndThenFallOnTheFirst) {
    for (const auto& [kind, columns] : {std::pair{Kind::Lord, 8}, std::pair{Kind::Enemy, 7}}) {
        FormationGrid grid(kind);
        for (int block = 0; block < 25; ++block) {
            const StartTile start = grid.GetOnePosition();
            // Block 7 of a lord starts at row 1 + 7 / 5 * 5 = 6 and column 1 + 7 % 5 * 8 = 17.
            ASSERT_EQ(start, (StartTile{1 + block / 5 * 5, 1 + block % 5 * columns}));
            grid.UpdateTileOtherData(start, FormationGrid::TILE_USED);
        }
        // On a full grid the answer is a taken tile, so it does not prove that a place is free.
        EXPECT_EQ(grid.GetOnePosition(), (StartTile{1, 1}));
    }
}

} // namespace
} // namespace velmora
