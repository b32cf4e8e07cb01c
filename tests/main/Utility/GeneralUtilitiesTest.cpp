/*
 * Checks four separate utilities: path search, timers, XML reading and the client log. Only the
 * log test needs the engine's fresh run, since it sets the wall clock and uses the shared log.
 */
#include "engine/base/Clock.h"
#include "engine/base/FileIo.h"
#include "main/Utility/AStar.h"
#include "main/Utility/LogSystem.h"
#include "main/Utility/TimerManager.h"
#include "main/Utility/XmlParse.h"
#include "tests/support/FreshRun.h"
#include "tests/support/TempFolder.h"

namespace velmora {
namespace {

// Writes a path as row and column pairs, counted from 1 and listed from the goal back to the
// start.
std::string pathAcross(const AStar::Grid& grid, AStar::Directions directions) {
    const auto path = AStar(grid, {1, 1}, {3, 3}, directions).searchPath();
    if (!path) return "none";
    std::string text;
    for (const auto point : path->points)
        text += fmt::format("{}{} ", point.row, point.col);
    return text + fmt::format("costs {}", path->cost);
}

TEST(AStar, FindsTheCheapestPathAndPrefersEarlierDirections) {
    using enum AStar::Directions;
    const AStar::Grid open{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    const AStar::Grid diagonal{{1, 1, 1}, {1, 0, 1}, {1, 1, 1}};
    // A straight step costs 10 and a diagonal one 14, so two diagonals make 28 and four straight
    // steps 40.
    EXPECT_EQ(pathAcross(open, Eight), "33 22 11 costs 28");
    EXPECT_EQ(pathAcross(open, Four), "33 32 31 21 11 costs 40");
    // The goal cell is itself marked 1 and is still reached: 10 + 14 + 10 = 34.
    EXPECT_EQ(pathAcross({{0, 0, 0}, {0, 1, 0}, {0, 1, 1}}, Eight), "33 23 12 11 costs 34");
    EXPECT_EQ(pathAcross(diagonal, Eight), "33 22 11 costs 28");
    EXPECT_EQ(pathAcross(diagonal, Four), "none");
    // Only the goal may lie beyond the first row's width.
    EXPECT_EQ(pathAcross({{0, 0}, {1, 1, 0}, {0, 0, 0}}, Eight), "none");
    // The goal is in column 3 of a grid two wide and is reached from 22. In the grid before, the
    // way led through 23, also in column 3 but not the goal.
    EXPECT_EQ(pathAcross({{0, 0}, {1, 0}, {0, 0}}, Eight), "33 22 11 costs 28");
}

TEST(TimerManager, DropsTheOvershootAndLetsATimerRemoveItself) {
    TimerManager timers;
    // A timer without a callback is refused and uses up no id, so the next one gets 1.
    EXPECT_EQ(timers.AddTimer(1, {}), std::nullopt);
    int update = 0;
    std::vector<int> firedAt;
    const auto fire = [&](int id) {
        if (!firedAt.empty()) timers.RemoveTimer(id);
        firedAt.push_back(update);
    };
    EXPECT_EQ(timers.AddTimer(1, fire), 1);
    // Three updates make 1.2, which fires; the spare 0.2 is dropped, so the second firing comes at
    // update 6 and not 5. It removes the timer from within its own callback, hence none at 9 or
    // 12.
    for (update = 1; update <= 12; ++update)
        timers.Update(0.4);
    EXPECT_THAT(firedAt, testing::ElementsAre(3, 6));
}

TEST(XmlParse, GroupsChildrenByNameAndRejectsWhatItCannotClose) {
    // The second r replaces the first, text beside child elements is dropped, and entities stay
    // undecoded.
    const auto elements = allXml2Table("<?xml?><r>old</r><r>x<a>1</a><b>&amp;</b><a>2</a></r>");
    const auto& root = elements.at("r");
    EXPECT_EQ(root.text, "");
    EXPECT_EQ(root.children.at("a").at(1).text, "2");
    EXPECT_EQ(root.children.at("b").at(0).text, "&amp;");
    for (const auto* text : {"<a/>", "<a x='1'></a>", "<a><b></a>"})
        EXPECT_THROW(allXml2Table(text), engine::Error);
}

using LogSystemTest = test::FreshRun;

TEST_F(LogSystemTest, WritesTheLinesSinceTheLastClear) {
    const test::TempFolder folder;
    // The file is named by these seconds, so the clock has to be fixed before the output.
    engine::wallClock().setSource([] { return 1'000'000'000; });
    logSystem().WriteLog("dropped");
    logSystem().Clear();
    logSystem().WriteLog("%s has %d", "lord", 3);
    logSystem().Output(folder.path());
    EXPECT_THAT(engine::readFile(folder.path() / "client_1000000000.log"),
                testing::MatchesRegex("lord has 3 [^\n]*2001 \n"));
}

} // namespace
} // namespace velmora
