/*
 * Plays small battles on a stage, step by step, and checks where units stand, whom they target and
 * how the fight ends. The fixture places attackers on the left and mostly idle defenders on the
 * right; each test then runs the stage loop and reads the units back. Units are numbered from 1 in
 * the order they are added, and several tests rely on that to find a unit by its index.
 */
#include "libfight/Stage.h"

#include <gmock/gmock.h>

namespace velmora::fight {
namespace {

using testing::ElementsAre;

class StageTest : public testing::Test {
protected:
    Unit& add(Side side, Tile tile, double range = 1, double speed = 0.15, double interval = 30) {
        Unit& unit = stage.add_unit(side, false, 1, tile);
        stage.unit_attack_info(unit, range, range, 0, 0, interval);
        stage.unit_body_info(unit, 1, 1, speed);
        stage.unit_search_info(unit, 30, 12, 9);
        stage.unit_state(unit, FIGHT_STATE_MOVE);
        return unit;
    }

    // Without range, speed or interval a post stays where it is and serves as a target.
    Unit& addPost(Tile tile) { return add(Side::Defender, tile, 0, 0, 0); }

    void addBlock(Side side, Tile corner, Tile size, double range = 1) {
        for (int col = 0; col < size.col; ++col) {
            for (int row = 0; row < size.row; ++row)
                add(side, corner + Tile{col, row}, range);
        }
    }

    void run(int steps) {
        while (steps-- > 0)
            stage.stage_loop();
    }

    // Health plays no part in these tests: a unit seen in its attack state kills its target at
    // once.
    void killOnEveryBlow() {
        stage.unit_update_callback([this](Unit& unit) {
            if (unit.state == FIGHT_STATE_ATTACK) stage.unit_state(*unit.target, FIGHT_STATE_DEATH);
        });
    }

    int fighting(Side side) const {
        return int(
            std::ranges::count_if(stage.units(), [&](const Unit& unit) { return unit.side == side && unit.target; }));
    }

    // 1600 by 640 pixels in tiles of 16 give 100 columns and 40 rows, with units on rows 1 to 26.
    // The fight is cut off after 5000 steps.
    Stage stage{{1600, 640, 16, 1, 26}, 7, 5000};
};

TEST_F(StageTest, ASquadMarchesInRankAtItsSpeed) {
    addBlock(Side::Attacker, {2, 10}, {4, 5});
    addPost({95, 12});
    run(10);
    // A copy, since the stage moves its own units in place.
    const std::deque<Unit> before = stage.units();
    run(200);
    for (int index = 0; index < 20; ++index) {
        const Unit& unit = stage.units()[index];
        EXPECT_EQ(unit.state, FIGHT_STATE_MOVE);
        EXPECT_EQ(unit.position.y, before[index].position.y);
        // 200 steps of 0.15 tiles, each 16 pixels, make 480 pixels, give or take 4.
        EXPECT_NEAR(unit.position.x - before[index].position.x, 200 * 0.15 * 16, 4) << unit.id;
    }
}

TEST_F(StageTest, DeepColumnsSpreadAlongTheFrontWithoutSharingTilesOrTrembling) {
    addBlock(Side::Attacker, {20, 12}, {12, 3});
    for (int row = 5; row < 22; ++row)
        addPost({60, row});

    std::map<int, Point> lastMove;
    for (int step = 0; step < 700; ++step) {
        const std::deque<Unit> before = stage.units();
        stage.stage_loop();
        std::set<std::pair<int, int>> held;
        for (const Unit& unit : stage.units()) {
            ASSERT_TRUE(held.emplace(unit.held.col, unit.held.row).second) << "step " << step;
            // Holds while nobody is destroyed, so that index and number stay one apart.
            const Point from = before[unit.id - 1].position;
            const Point move{unit.position.x - from.x, unit.position.y - from.y};
            ASSERT_LE(std::hypot(move.x, move.y), 0.15 * 16 + 1e-9);
            // The dot product with the previous move is negative when a unit turns back. A full
            // reversal at 2.4 pixels a step gives -5.76, so -2 lets small corrections pass but no
            // trembling. The first step compares with a zero move.
            ASSERT_GT(move.x * lastMove[unit.id].x + move.y * lastMove[unit.id].y, -2)
                << "unit " << unit.id << " turned on the spot";
            lastMove[unit.id] = move;
        }
    }
    // 36 attackers in three rows face 17 posts; if they only struck straight ahead, three would
    // fight.
    EXPECT_GE(fighting(Side::Attacker), 19) << "three files have become a line as wide as the enemy's";
}

TEST_F(StageTest, ShootersKeepTheirRangeAndLetOthersThroughTheirRanks) {
    // The shooters fill every row from 1 to 26, so the swordsman behind them can only get forward
    // through their ranks.
    addBlock(Side::Attacker, {30, 1}, {2, 26}, 12);
    const Unit& swordsman = add(Side::Attacker, {5, 13});
    for (int row = 1; row <= 26; ++row)
        addPost({60, row});
    run(600);
    EXPECT_EQ(fighting(Side::Attacker), 53);
    EXPECT_EQ(swordsman.held.col, 58);
    // The swordsman was added last, at index 52, and is left out. The shooters must stay at least
    // 11 columns from the posts at 60.
    for (int index = 0; index < 52; ++index)
        EXPECT_LE(stage.units()[index].held.col, 49);
}

TEST_F(StageTest, AShooterPrefersTargetsBeyondHisLeastRangeButIsNeverHelpless) {
    Unit& archer = add(Side::Attacker, {30, 10});
    // The least range is 4: the post 2 columns away is too close, the one 10 away fits. Once that
    // one is dead, the close one must do.
    stage.unit_attack_info(archer, 12, 12, 4, 4, 30);
    const Unit& close = addPost({32, 10});
    Unit& distant = addPost({40, 10});
    run(1);
    EXPECT_EQ(archer.target, &distant);
    stage.unit_state(distant, FIGHT_STATE_DEATH);
    run(1);
    EXPECT_EQ(archer.target, &close);
}

TEST_F(StageTest, AUnitFindsAnEnemyItCannotSeeEvenBehindItself) {
    Unit& unit = add(Side::Attacker, {80, 1});
    // No sight at all, and the only enemy is 70 columns back; 700 steps allow 105 tiles of
    // walking.
    stage.unit_search_info(unit, 0, 0, 9);
    addPost({10, 26});
    killOnEveryBlow();
    run(700);
    EXPECT_EQ(stage.stage_loop(), StageResult::AttackerWon);
    EXPECT_LT(unit_dir(unit), 0);
}

TEST_F(StageTest, BlowsLastOneStepAndKeepAFractionalInterval) {
    const Unit& unit = add(Side::Attacker, {30, 10}, 1, 0.15, 7.5);
    addPost({31, 10});
    std::vector<int> blows;
    while (blows.size() < 41) {
        stage.stage_loop();
        if (unit.state == FIGHT_STATE_ATTACK) blows.push_back(stage.stage_frames());
    }
    // 41 blows span 40 intervals of 7.5, which is 300 steps. Rounding each interval to 8 would
    // give 320. A blow lasting two steps would be listed twice and shorten the span.
    EXPECT_EQ(blows.back() - blows.front(), 300);
}

TEST_F(StageTest, AUnitFromAnyRowBringsDownBothWalls) {
    killOnEveryBlow();
    for (int row = 1; row <= 26; row += 5) {
        std::vector<const Unit*> walls;
        for (const int wallRow : {15, 5}) {
            Unit& wall = stage.add_unit(Side::Defender, false, -1, {95, wallRow});
            stage.unit_body_info(wall, 80, 1000, 0);
            walls.push_back(&wall);
        }
        Unit& unit = add(Side::Attacker, {60, row});
        // 35 columns at 0.15 a step take about 234 steps, which leaves time to strike both walls.
        run(300);
        EXPECT_FALSE(walls[0]->alive() || walls[1]->alive()) << "from row " << row;
        EXPECT_EQ(unit.held.row, row) << "a wall is struck from where one meets it";
        // Removed so that the next row's unit meets its two new walls alone.
        stage.unit_destroy(unit);
    }
}

TEST_F(StageTest, TheDeadAreVisitedUntilDestroyedButTakeNoPart) {
    Unit& first = add(Side::Attacker, {10, 10});
    add(Side::Attacker, {10, 11});
    addPost({90, 10});
    std::vector<int> deadVisits;
    stage.unit_update_callback([&](Unit& unit) {
        if (&unit == &first) stage.unit_state(unit, FIGHT_STATE_DEATH);
        // Also counts the visit in which the unit dies, as its state has just been changed above.
        if (!unit.alive()) deadVisits.push_back(unit.id);
    });
    run(1);
    const Point grave = first.position;
    // A dead unit must not come back by being given another state: the two steps that follow still
    // count as dead visits, three in all, and none come after it is destroyed.
    stage.unit_state(first, FIGHT_STATE_MOVE);
    run(2);
    stage.unit_destroy(first);
    run(2);
    EXPECT_THAT(deadVisits, ElementsAre(1, 1, 1));
    EXPECT_EQ(first.position, grave);

    std::vector<int> living;
    stage.effect_all(Side::Attacker, [&](Unit& unit) { living.push_back(unit.id); });
    EXPECT_THAT(living, ElementsAre(2));
}

TEST_F(StageTest, ARangeIncludesItsBoundsAndSkipsThoseKilledMeanwhile) {
    for (int col = 0; col < 6; ++col)
        addPost({col, 10});
    add(Side::Attacker, {2, 11});
    std::vector<int> visited;
    // Posts 1 to 4 stand on columns 0 to 3, inside the range, and their row 10 lies right on its
    // bound. The first visit kills post 2 before its turn. The attacker on row 11 is in range too
    // but on the other side.
    stage.effect_range(Side::Defender, {-3.5, 10, 3.5, 11}, [&](Unit& unit) {
        visited.push_back(unit.id);
        stage.unit_state(stage.units()[1], FIGHT_STATE_DEATH);
    });
    EXPECT_THAT(visited, ElementsAre(1, 3, 4));
}

TEST_F(StageTest, AStalemateEndsAtTheStepBound) {
    // With speed 0 on both sides nobody ever gets within reach.
    add(Side::Attacker, {10, 10}, 1, 0);
    addPost({90, 10});
    run(4998);
    // This is step 4999; the next one reaches the bound. A further call repeats the result without
    // counting another step.
    EXPECT_EQ(stage.stage_loop(), StageResult::Running);
    EXPECT_EQ(stage.stage_loop(), StageResult::OutOfSteps);
    EXPECT_EQ(stage.stage_loop(), StageResult::OutOfSteps);
    EXPECT_EQ(stage.stage_frames(), 5000);
}

} // namespace
} // namespace velmora::fight
