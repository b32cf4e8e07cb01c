// The tutorial's step rows: what every row must be, and what each chapter's script asks of its own rows.

#include "main/Config/TableDataManager.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

constexpr int Point = 1, Dialog = 2, Open = 6, Move = 12;
constexpr double FramesPerSecond = 30;

class GuideContent : public testing::Test {
protected:
    const TableDataManager& _tables = installedTables();

    const Table<GuideStepRecord>& chapter(int number) const { return _tables._GuideDataManager[size_t(number)]; }
};

TEST_F(GuideContent, EveryRowIsAStepThatThePresentationCanShow) {
    for (int number = 0; number < TableDataManager::GuideChapterCount; ++number) {
        const auto& steps = chapter(number);
        for (int key = 1; key <= steps.size(); ++key) {
            SCOPED_TRACE(fmt::format("chapter {}, row {}", number, key));
            ASSERT_TRUE(steps.contains(key)) << "rows are keyed from 1 without gaps";
            const GuideStepRecord& step = steps.at(key);
            EXPECT_EQ(step.id, key);
            EXPECT_TRUE(step.type >= Point && step.type <= Move) << step.type;
            EXPECT_GE(step.delaytime, 0);
            EXPECT_GE(step.endtime, 0);
            EXPECT_EQ(step.endid, steps.size());
            if (step.type == Dialog) {
                EXPECT_FALSE(step.des.empty());
                EXPECT_FALSE(step.name.empty());
                EXPECT_TRUE(!step.heroid || _tables._CharacterDataManager.contains(*step.heroid))
                    << "a speaker has a character row, or no portrait at all: " << step.heroid.value_or(0);
                EXPECT_TRUE(step.turn == 0 || step.turn == 1);
            }
            if (step.type == Open) {
                EXPECT_TRUE(step.heroid && *step.heroid >= 1 && *step.heroid <= 9);
            }
            if (step.type == Point) {
                EXPECT_EQ(step.heroid.value_or(0), 0);
            }
        }
    }
}

TEST_F(GuideContent, TheOpeningChapterMeetsItsScript) {
    const auto& steps = chapter(0);
    ASSERT_EQ(steps.size(), 16);
    EXPECT_EQ(steps.at(7).type, Point) << "the player taps the enemy city";
    EXPECT_GE(steps.at(10).delaytime * FramesPerSecond, 41) << "the scripted strike comes before the row";
    for (const int key : {1, 2})
        EXPECT_EQ(steps.at(key).type, Dialog) << key;
}

/// A chapter whose rows its script gives in full: the type of each, whether it pauses the battle, and its speaker.
struct GivenChapter {
    int number;
    struct Row {
        int type;
        int pausebattle;
        int speaker; ///< or the feature that an OPEN row unlocks; 0 for none
    };
    std::vector<Row> rows;
};

TEST_F(GuideContent, ChaptersGivenInFullHaveTheirRowsAsTheScriptsReadThem) {
    const GivenChapter given[] = {
        {9, {{Dialog, 1, 5729}, {Point, 1, 0}, {Point, 0, 0}}},
        {11,
         {{Dialog, 1, 5761},
          {Point, 0, 0},
          {Dialog, 0, 5761},
          {Point, 0, 0},
          {Point, 0, 0},
          {Point, 0, 0},
          {Point, 0, 0}}},
    };
    for (const auto& [number, rows] : given) {
        const auto& steps = chapter(number);
        ASSERT_EQ(steps.size(), int(rows.size())) << number;
        for (int key = 1; key <= steps.size(); ++key) {
            SCOPED_TRACE(fmt::format("chapter {}, row {}", number, key));
            const GuideStepRecord& step = steps.at(key);
            const auto& row = rows[size_t(key - 1)];
            EXPECT_EQ(step.type, row.type);
            EXPECT_EQ(step.pausebattle, row.pausebattle);
            EXPECT_EQ(step.heroid.value_or(0), row.speaker);
            EXPECT_EQ(std::tuple(step.autoend, step.endtime, step.delaytime), std::tuple(0, 0.0, 0.0));
            if (step.type == Dialog) {
                EXPECT_EQ(step.turn, 1) << "the speaker stands on the left";
            }
        }
    }
}

TEST_F(GuideContent, TheLentHeroesAndTheOpeningDuelAreTheOnesTheChaptersUse) {
    const auto& groups = _tables._GuideFightDataManager;
    ASSERT_TRUE(groups.contains(1) && groups.contains(2) && groups.contains(3));
    std::vector<std::pair<int, int>> lent;
    for (const GuideFightRow& row : groups.at(1))
        lent.emplace_back(row.heroid, row.herolv);
    EXPECT_THAT(lent, testing::ElementsAre(std::pair{5761, 100}, std::pair{5707, 99}, std::pair{5734, 98},
                                           std::pair{5729, 97}, std::pair{5731, 96}, std::pair{5707, 5}));

    ASSERT_GE(groups.at(2).size(), 2u);
    const GuideFightRow& first = groups.at(2)[1];
    EXPECT_EQ(
        std::tuple(first.heroid, first.herolv, first.soldierid, first.soldierlv, first.soldiernum, first.x, first.y),
        std::tuple(8169, 10, 30166, 10, 20, 21, 33));
    std::set<int> units;
    for (const int group : {2, 3})
        for (const GuideFightRow& row : groups.at(group))
            units.insert(row.heroid);
    EXPECT_TRUE(units.contains(8142) && units.contains(8143)) << "the two units that the tutorial moves by hand";
}

} // namespace
} // namespace velmora
