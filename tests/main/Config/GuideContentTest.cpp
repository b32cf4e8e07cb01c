// The tutorial's step rows: what every row must be, and what each chapter's script asks of its own rows.

#include "engine/base/Install.h"
#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string_view>

namespace velmora {
namespace {

// The kinds of step that the checks below tell apart, by the code in a row's type cell. The codes
// 3, 7, 9 and 10 have no name here but still pass the general check, which only asks for a type
// from Point to Move, that is 1 to 12.
constexpr int Point = 1, Dialog = 2, Tip = 4, Info = 5, Open = 6, Ani = 8, ArrowOnInfo = 11, Move = 12;
constexpr double FramesPerSecond = 30;

// Gives the tests read access to the installed step rows. The tables are held by reference and not
// copied, so no test may change them; the one that loads an edition on top makes its own copy
// first.
class GuideContent : public testing::Test {
protected:
    const TableDataManager& _tables = installedTables();

    // The number is the index itself, counted from 0, and nothing checks it here: a negative one
    // would turn into a huge size_t. Callers keep to 0 up to GuideChapterCount - 1.
    const Table<GuideStepRecord>& chapter(int number) const { return _tables._GuideDataManager[size_t(number)]; }
};

TEST_F(GuideContent, EveryRowIsAStepThatThePresentationCanShow) {
    for (int number = 0; number < TableDataManager::GuideChapterCount; ++number) {
        const auto& steps = chapter(number);
        for (int key = 1; key <= steps.size(); ++key) {
            SCOPED_TRACE(fmt::format("chapter {}, row {}", number, key));
            // This assertion ends the test at the first gap, since at() throws for an absent row.
            // Three rows keyed 1, 2 and 4 would fail at key 3.
            ASSERT_TRUE(steps.contains(key)) << "rows are keyed from 1 without gaps";
            const GuideStepRecord& step = steps.at(key);
            EXPECT_EQ(step.id, key);
            EXPECT_TRUE(step.type >= Point && step.type <= Move) << step.type;
            EXPECT_GE(step.delaytime, 0);
            EXPECT_GE(step.endtime, 0);
            // Each row repeats the number of its chapter's last row, so in a chapter of 16 rows
            // all of them hold 16. Adding or removing a row means changing this cell throughout
            // the chapter.
            EXPECT_EQ(step.endid, steps.size());
            if (step.type == Dialog) {
                EXPECT_FALSE(step.des.empty());
                EXPECT_FALSE(step.name.empty());
                // An absent speaker passes, but a present one must be found among the characters.
                // A cell that holds 0 is therefore not the same as an absent one here: it passes
                // only if a character has the key 0.
                EXPECT_TRUE(!step.heroid || _tables._CharacterDataManager.contains(*step.heroid))
                    << "a speaker has a character row, or no portrait at all: " << step.heroid.value_or(0);
                EXPECT_TRUE(step.turn == 0 || step.turn == 1);
            }
            if (step.type == Open) {
                // An unlock keeps its feature number in the heroid cell, which must be present and
                // from 1 to 9. The presence test comes first because an empty optional must not be
                // read.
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
    // 41 frames at 30 a second are about 1.37 seconds, so a delay of 1.4, or 42 frames, passes and
    // one of 1.3, or 39 frames, does not.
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
        {3, {{Dialog, 1, 5761}, {Point, 1, 0}, {Point, 1, 0}, {Point, 1, 0}}},
        {5,
         {{Dialog, 1, 5761},
          {Dialog, 1, 5761},
          {Dialog, 1, 5761},
          {Open, 0, 2},
          {Point, 0, 0},
          {Dialog, 1, 5761},
          {Dialog, 1, 5761},
          {Point, 0, 0}}},
        {7,
         {{Dialog, 1, 5761},
          {Open, 0, 9},
          {Point, 0, 0},
          {Point, 0, 0},
          {Point, 0, 0},
          {Dialog, 1, 5761},
          {Dialog, 1, 5761},
          {Point, 0, 0}}},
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
        // Must stop the test on a mismatch: the loop counts the table's rows but also indexes the
        // given ones, so a longer table would read past the end of rows.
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

/// How a chapter's script shows each of its steps, one letter a step:
/// 'p' on a control that the player taps; 'n' without a target; 'r' once a control is in place, which it does not
/// point at; 'a' beside a control that takes no taps; 'b' a bubble beside a control, ended by itself; 'o' an unlock;
/// '-' never shown.
struct ScriptedChapter {
    int number;
    // The letter at index 0 belongs to the row with key 1, and the length is also the row count
    // that the chapter must have. The view refers to a string literal, so it stays valid
    // throughout the test.
    std::string_view steps;
    std::set<int> speakers;
};

// Reads each letter as a limit on the type and not as the type itself, because different kinds of
// step can be shown the same way. Row 10 of chapter 4, for one, is an 'n' here, and another test
// asks that it be an Ani.
TEST_F(GuideContent, FromTheFirstRecruitToTheSecondLentHeroEachRowFitsHowItsStepIsShown) {
    const ScriptedChapter scripted[] = {
        {2, "nnnnnrpppnpp", {5761}},
        {3, "nppp", {5761}},
        {4, "rppnaaaannbpbpbpbpp", {5761}},
        {5, "nnnnpnnp", {5761}},
        {6, "rppbpbpnpp", {5761, 5707}},
        {7, "rnpppnnp", {5761}},
        {8, "rppppnpppnp-ppnaa", {5761, 9999}},
        {9, "npp", {5729}},
        {10, "onppppnpppnpppp", {9999}},
        {11, "rprpppp", {5761}},
    };
    for (const auto& [number, steps, speakers] : scripted) {
        const auto& rows = chapter(number);
        ASSERT_EQ(rows.size(), int(steps.size())) << "chapter " << number;
        for (int key = 1; key <= rows.size(); ++key) {
            SCOPED_TRACE(fmt::format("chapter {}, row {}", number, key));
            const GuideStepRecord& row = rows.at(key);
            const bool bubble = row.type == Tip || row.type == Info;
            switch (steps[size_t(key - 1)]) {
            case 'p': EXPECT_EQ(row.type, Point) << "the tap on the control continues it"; break;
            case 'o': EXPECT_EQ(row.type, Open); break;
            case 'b': EXPECT_TRUE(bubble) << row.type; break;
            case 'n':
                EXPECT_TRUE(row.type != Point && !bubble && row.type != ArrowOnInfo && row.type != Move)
                    << "a row without a target cannot point or stand beside one: " << row.type;
                break;
            // Looser than 'n': a bubble or an arrow is allowed too, since there is a control to
            // stand beside.
            case 'r':
            case 'a':
                EXPECT_TRUE(row.type != Point && row.type != Move) << "the control takes no tap here: " << row.type;
                break;
            // A row that is never shown, such as row 12 of chapter 8, may have any type, but the
            // checks after the switch still apply to it.
            default: break;
            }
            EXPECT_EQ(row.delaytime, 0) << "a pre-delay would hold a step that its chapter counts as shown";
            if (bubble) {
                EXPECT_FALSE(row.des.empty());
                EXPECT_EQ(row.autoend, 1) << "a bubble ends only by itself";
                EXPECT_GT(row.endtime, 0);
            }
            if (row.type == ArrowOnInfo) {
                ASSERT_GT(key, 1);
                EXPECT_EQ(rows.at(key - 1).type, Info) << "the arrow goes on the bubble of the row before";
            }
            if (row.type == Dialog) {
                EXPECT_TRUE(speakers.contains(row.heroid.value_or(0))) << row.heroid.value_or(0);
                EXPECT_EQ(row.turn, 1);
            }
        }
    }
}

TEST_F(GuideContent, TheseChaptersUnlockTheirFeaturesWhereTheirScriptsDo) {
    // The recruit is locked until the first recruit's chapter lights up the tavern.
    const std::map<int, std::map<int, int>> unlocks = {
        {2, {{4, 3}}},
        {5, {{4, 2}}},
        {7, {{2, 9}}},
        {10, {{1, 6}}},
    };
    for (int number = 2; number <= 11; ++number) {
        // Gathers the key and feature of every unlock, so that an extra one, a missing one and one
        // in the wrong row all show up in a single comparison. For chapter 5 this must give row 4
        // with feature 2.
        std::map<int, int> found;
        const auto& rows = chapter(number);
        for (int key = 1; key <= rows.size(); ++key)
            if (rows.at(key).type == Open) found[key] = rows.at(key).heroid.value_or(0);
        // A chapter left out of the list must have no unlock, so it is compared with an empty map;
        // at() would throw for it.
        const auto expected = unlocks.contains(number) ? unlocks.at(number) : std::map<int, int>{};
        EXPECT_EQ(found, expected) << "chapter " << number;
    }
}

TEST_F(GuideContent, TheLeadingRowsOfThePartlyGivenChaptersAreAsGiven) {
    /// chapter, row, type, pausebattle, speaker or feature
    const std::tuple<int, int, int, int, int> given[] = {
        {2, 1, Dialog, 0, 5761}, {2, 2, Dialog, 0, 5761},  {4, 1, Dialog, 1, 5761}, {4, 2, Point, 0, 0},
        {6, 1, Dialog, 1, 5761}, {6, 2, Point, 0, 0},      {8, 1, Dialog, 0, 5761}, {8, 2, Point, 0, 0},
        {10, 1, Open, 0, 6},     {10, 2, Dialog, 1, 9999},
    };
    for (const auto& [number, key, type, pause, speaker] : given) {
        SCOPED_TRACE(fmt::format("chapter {}, row {}", number, key));
        const GuideStepRecord& row = chapter(number).at(key);
        EXPECT_EQ(std::tuple(row.type, row.pausebattle, row.heroid.value_or(0)), std::tuple(type, pause, speaker));
        EXPECT_EQ(std::tuple(row.autoend, row.endtime), std::tuple(0, 0.0));
    }
    // Only part of the third row is pinned. Chapter 2 is left out of the speaker check because its
    // script shows that row without a target, so a dialog may stand there, while the third rows of
    // chapters 4 and 6 are taps and have no speaker.
    for (const int number : {2, 4, 6}) {
        const GuideStepRecord& third = chapter(number).at(3);
        EXPECT_EQ(std::tuple(third.pausebattle, third.autoend, third.delaytime), std::tuple(0, 0, 0.0)) << number;
        if (number != 2) {
            EXPECT_EQ(third.heroid.value_or(0), 0) << number;
        }
    }
    EXPECT_EQ(chapter(4).at(10).type, Ani) << "the counter table";
}

TEST_F(GuideContent, TheLentHeroesAndTheOpeningDuelAreTheOnesTheChaptersUse) {
    const auto& groups = _tables._GuideFightDataManager;
    ASSERT_TRUE(groups.contains(1) && groups.contains(2) && groups.contains(3));
    std::vector<std::pair<int, int>> lent;
    for (const GuideFightRow& row : groups.at(1))
        lent.emplace_back(row.heroid, row.herolv);
    // Order counts, and so does the repeat: hero 5707 is listed twice, at level 99 and, in the
    // last place, at level 5.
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
    EXPECT_TRUE(units.contains(DuelHero) && units.contains(DuelEnemyHero))
        << "the two units that the tutorial moves by hand";
}

/// How the chapters from the bag to the mini map show each step, one letter a step: 'o' an unlock; 'd' a dialog,
/// shown without a target or on a control that it does not point at; 'n' a row that needs no control; 'p' on a
/// control that the player taps; 'm' on a placed unit, which the player may drag within its zone or tap.
struct LateChapter {
    int number;
    std::string_view steps;
    std::vector<int> speakers;
};

constexpr int LordsSide = 1, Facing = 0;

// A new enemy speaker has to be added to the list, because whoever is not in it counts as the
// lord's side, even the 0 for no speaker. So 5167 gives 0, while 9999 and 5731 give 1.
int sideOf(int speaker) {
    const int enemies[] = {5167, 5168, 5504};
    return std::ranges::find(enemies, speaker) == std::end(enemies) ? LordsSide : Facing;
}

// Here 'o', 'd' and 'p' each stand for one type, while 'm' and 'n' leave a choice. The checks
// after the switch depend on the chapter number, so a row moved to another chapter may have to
// meet other rules.
TEST_F(GuideContent, FromTheBagToTheMiniMapEachRowFitsHowItsStepIsShown) {
    const LateChapter late[] = {
        {12, "odnnnnnppppnpppppnppp", {5761}},
        {13, "dpp", {5731}},
        {14, "odpdpppdd", {9999}},
        {15, "dpppppppdppp", {9999}},
        {16, "odpdpmdpppp", {9999}},
        {17, "dpdd", {9999}},
        {18, "odpddppdppdpp", {9999}},
        {19, "dddppppdpp", {9999, 5167}},
        {20, "dddpppppp", {9999, 5168}},
        {21, "ddppppdd", {9999, 5504}},
        {22, "dppddpdpdd", {9999}},
    };
    for (const auto& [number, steps, speakers] : late) {
        const auto& rows = chapter(number);
        ASSERT_EQ(rows.size(), int(steps.size())) << "chapter " << number;
        for (int key = 1; key <= rows.size(); ++key) {
            SCOPED_TRACE(fmt::format("chapter {}, row {}", number, key));
            const GuideStepRecord& row = rows.at(key);
            switch (steps[size_t(key - 1)]) {
            case 'o': EXPECT_EQ(row.type, Open); break;
            case 'd': EXPECT_EQ(row.type, Dialog); break;
            case 'p': EXPECT_EQ(row.type, Point) << "the tap on the control continues it"; break;
            case 'm': EXPECT_TRUE(row.type == Move || row.type == Point) << row.type; break;
            // Stands for 'n'. A Dialog or an Open would pass too, as neither needs a control.
            default:
                EXPECT_TRUE(row.type != Point && row.type != Move && row.type != Tip && row.type != Info &&
                            row.type != ArrowOnInfo)
                    << "a row without a target cannot point or stand beside one: " << row.type;
            }
            if (row.type == Dialog) {
                const int speaker = row.heroid.value_or(0);
                EXPECT_THAT(speakers, testing::Contains(speaker));
                EXPECT_EQ(row.turn, sideOf(speaker)) << "the lord's side speaks from the left, the enemy mirrored";
            }
            EXPECT_EQ(row.delaytime, 0) << "these chapters count a row as shown once they hand it on";
            // The rules for ending and for pausing begin at different chapters: 14 is held to
            // neither here, 16 only to the first and 20 to both.
            if (number >= 15) {
                EXPECT_EQ(row.autoend, 0);
            }
            if (number >= 18) {
                EXPECT_EQ(row.pausebattle, 0);
            }
        }
    }
}

TEST_F(GuideContent, FromTheBagToTheMiniMapTheGivenRowsAreAsGiven) {
    /// chapter, row, pausebattle, speaker or feature
    const std::tuple<int, int, int, int> given[] = {
        {12, 1, 0, 5},    {12, 2, 1, 5761}, {13, 1, 1, 5731}, {13, 2, 1, 0},    {13, 3, 0, 0},    {14, 1, 0, 4},
        {14, 2, 1, 9999}, {14, 3, 0, 0},    {14, 4, 1, 9999}, {14, 5, 0, 0},    {14, 6, 0, 0},    {14, 7, 0, 0},
        {14, 8, 0, 9999}, {14, 9, 0, 9999}, {15, 1, 1, 9999}, {15, 2, 0, 0},    {15, 3, 0, 0},    {16, 1, 0, 7},
        {16, 2, 0, 9999}, {16, 3, 0, 0},    {17, 1, 0, 9999}, {17, 2, 0, 0},    {17, 3, 0, 9999}, {17, 4, 0, 9999},
        {18, 1, 0, 8},    {18, 2, 0, 9999}, {18, 3, 0, 0},    {19, 1, 0, 9999}, {19, 2, 0, 5167}, {20, 1, 0, 5168},
        {20, 2, 0, 5168}, {20, 3, 0, 9999}, {21, 1, 0, 5504}, {21, 2, 0, 9999}, {21, 7, 0, 5504}, {21, 8, 0, 9999},
        {22, 1, 0, 9999}, {22, 2, 0, 0},
    };
    for (const auto& [number, key, pause, speaker] : given) {
        SCOPED_TRACE(fmt::format("chapter {}, row {}", number, key));
        const GuideStepRecord& row = chapter(number).at(key);
        EXPECT_EQ(std::tuple(row.pausebattle, row.heroid.value_or(0)), std::tuple(pause, speaker));
        EXPECT_EQ(std::tuple(row.autoend, row.endtime, row.delaytime), std::tuple(0, 0.0, 0.0));
    }
    EXPECT_EQ(chapter(19).at(3).endtype, 1) << "ended by a tap anywhere, as a dialog is";
    // Unlocks are allowed only in chapters 12, 14, 16 and 18; in the others each one is reported
    // without ending the loop. That these four do unlock something is left to the letter 'o' at
    // the start of their scripts.
    for (int number = 12; number <= 22; ++number)
        for (const GuideStepRecord& row : chapter(number))
            if (row.type == Open && number != 12 && number != 14 && number != 16 && number != 18)
                ADD_FAILURE() << "chapter " << number << " unlocks feature " << row.heroid.value_or(0);
}

TEST_F(GuideContent, EveryLineOfEveryChapterReadsInTheTwEdition) {
    TableDataManager tw = installedTables();
    tw.loadTw({engine::installRoot()});
    // The texts come from the shared tables and not from the copy, because the original wording is
    // the key under which the edition's map holds its own. An empty text has nothing to look up
    // and is skipped.
    for (int number = 0; number < TableDataManager::GuideChapterCount; ++number)
        for (const GuideStepRecord& row : chapter(number))
            for (const std::string& text : {row.name, row.des})
                if (!text.empty()) {
                    EXPECT_TRUE(tw._TWDataManager.contains(text)) << "chapter " << number << ": " << text;
                }
}

} // namespace
} // namespace velmora
