/*
 * Checks two number rules of the prison and the palace, then the screens themselves as a logged-in
 * lord sees them. Both fixtures log in while they are built, so a test can open its screen at
 * once, tap nodes by name, let time run and read the nodes back. The prison tests hand the screen
 * its captives as arguments, with terms given as end times on the wall clock. The palace tests
 * wait for a button of the screen to show before they touch anything.
 */
#include "engine/base/Clock.h"
#include "engine/widgets/PageView.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Toolkit/AwardItem.h"
#include "main/UI/Toolkit/Clearance.h"
#include "main/UI/War/UIHg.h"
#include "main/UI/War/UIJyLayer.h"
#include "main/UI/War/WarKinds.h"
#include "protocol/messages/War.h"
#include "server/Server.h"
#include "server/core/World.h"
#include "tests/support/OnlineRun.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

TEST(PalaceRules, RanksFallIntoTheirPostsAndJailbreaksCostByTheSecondsLeft) {
    // Both ends of a band are listed: ranks 5 and 12 hold post 6, ranks 13 and 20 post 7. Rank 0
    // has post 1, while 101, 250 and -1 have none, which is 0.
    const std::pair<int, int> posts[] = {{0, 1},  {1, 2},  {4, 5},  {5, 6},   {12, 6},   {13, 7},  {20, 7},  {21, 8},
                                         {36, 8}, {37, 9}, {68, 9}, {69, 10}, {100, 10}, {101, 0}, {250, 0}, {-1, 0}};
    for (const auto& [rank, post] : posts)
        EXPECT_EQ(getOfficalByRank(rank), post) << "rank " << rank;
    // The price is a tenth of the seconds, rounded up: 95 s makes 9.5 and so 10, 90 s stays 9, and
    // a single second still costs 1.
    const std::pair<int64_t, int> prices[] = {{95, 10}, {90, 9}, {1, 1}, {0, 0}};
    for (const auto& [seconds, gold] : prices)
        EXPECT_EQ(jailbreakPrice(seconds), gold) << seconds << " s";
}

class Prison : public test::ScreenRun {
protected:
    Prison() { logIn(); }
};

/// A refusal that leaves the seconds out must not show the prisoner free.
TEST_F(Prison, ARefusedJailbreakKeepsThePrisonersTimeAndSaysSo) {
    const int64_t now = int64_t(engine::wallClock().now());
    // The prisoner carries the lord's own id, so the jailbreak is offered. With 95 s to go the
    // price stays 10 until fewer than 91 are left, which gives the taps a few seconds.
    open(UIType_UIJyLayer,
         {.data = {{.id = session().gUid, .name = "云中子龙", .side = 0, .time = now + 95}}, .side = 1});
    EXPECT_TRUE(node("_outBtn").visible());
    tap("_outBtn");
    settle();
    tap("_formationButton1");
    settle();
    EXPECT_TRUE(shows("10")) << "the price of 95 s";
    // The refusal must be arranged before the confirming tap, since that tap sends the request.
    server().world().runCommand(fmt::format("refuse 1 {}", int(PacketDefine_JyOut_Send)));
    tap("_confirmButton");
    settle();
    EXPECT_TRUE(shows("您正在被鞭笞，越狱失败！"));
    run(2);
    ASSERT_NE(shown("_timeText1"), nullptr) << "still in prison";
    // Only the minutes are compared, as the seconds depend on how long the taps took. 95 s is
    // 1:35, so the text begins with 00:01: until fewer than 60 s are left.
    EXPECT_EQ(textOf("_timeText1").substr(0, 6), "00:01:");
}

/// The jailbreak stands while a team of the lord's is held here, and goes with the last of them while the prison
/// shows: a term that runs out on the screen's clock, or a release that the team's connection pushes.
TEST_F(Prison, TheJailbreakGoesWithTheLastOwnTeamHeldAsItLeaves) {
    struct Case {
        std::string_view how;
        std::vector<int64_t> terms; ///< the seconds left to the lord's first teams
        bool pushed;                ///< the first team's release is pushed, long before its term ends
        bool stays;
    };
    // A term of 3 s ends within the 4 s run below and one of 95 s does not, so of the terms 3 and
    // 95 the second team is still held and the button stays.
    const std::initializer_list<Case> cases = {{"a term runs out", {3}, false, false},
                                               {"a release is pushed", {95}, true, false},
                                               {"one term runs out of two", {3, 95}, false, true},
                                               {"one release of two is pushed", {95, 95}, true, true}};
    for (const auto& [how, terms, pushed, stays] : cases) {
        // Taken anew in each round, because the terms are end times and the rounds before have
        // used up seconds.
        const int64_t now = int64_t(engine::wallClock().now());
        UIJyLayerArgs args{.side = 1};
        for (size_t team = 0; team < terms.size(); ++team)
            args.data.push_back({.id = ArmyId::of(session().gUid, int(team)).value,
                                 .name = "云中子龙",
                                 .side = 0,
                                 .time = now + terms[team]});
        open(UIType_UIJyLayer, std::move(args));
        ASSERT_NE(shown("_outBtn"), nullptr) << how;
        if (pushed) test::deliver(msg::PrisonNotify{0, MapSide::Wei}, Connection::Map);
        // Without a push the run has to outlast the 3 s term. With one, 1.5 s is far short of 95
        // s, so only the push can have emptied the cell.
        run(pushed ? 1.5 : 4);
        EXPECT_EQ(shown("_outBtn") != nullptr, stays) << how;
        EXPECT_EQ(shown("_timeText1"), nullptr) << how << ": the first team has left its cell";
        EXPECT_EQ(shown("_timeText2") != nullptr, terms.size() > 1) << how;
        CloseUI(UIType_UIJyLayer, Closing::AtOnce);
        settle();
    }
}

/// Each captive stands inside his cell, his plate under its top, however large his figure; and the jailers walk the
/// floor below the cells, their heads clear of the lower row and its times, and each clear of the other, at 16:9, 4:3
/// and in a wide window.
TEST_F(Prison, TheCaptivesStandInTheirCellsAndTheJailersWalkBelowThem) {
    std::vector<int32_t> figures;
    for (const CharacterRow& row : tables()._CharacterDataManager)
        if (row.resName > 0) figures.push_back(row.id);
    ASSERT_GE(figures.size(), 8u);
    const int64_t now = int64_t(engine::wallClock().now());
    UIJyLayerArgs args{.side = 1};
    // The eight figures are spread evenly from the first row to the last: with 50 rows the picks
    // are 0, 7, 14 and so on to 49. Fewer than 8 rows would repeat a figure. Terms of ten minutes
    // outlast the three walks of a minute each.
    for (size_t slot = 0; slot < 8; ++slot)
        args.data.push_back({.id = 1000 + int32_t(slot),
                             .name = "云中子龙",
                             .vip = 8,
                             .side = int(slot % 3),
                             .appearance = figures[slot * (figures.size() - 1) / 7],
                             .offical = int32_t(slot),
                             .time = now + 600 + int64_t(slot)});
    const engine::PixelSize before = engine::director().frameSize();
    for (const engine::PixelSize window : {engine::PixelSize{1280, 720}, {1024, 768}, {1920, 720}}) {
        engine::director().setFrameSize(window);
        open(UIType_UIJyLayer, args);
        engine::Node& page = engine::director().scene().get<PageView>("_pageView").page(0);
        const auto painted = [&page](std::string_view name) { return paintedBounds(page.get(name)); };
        // Top is the larger y here, and touching edges count as inside.
        const auto within = [](const engine::Rect& part, const engine::Rect& cell) {
            return part.left() >= cell.left() && part.right() <= cell.right() && part.bottom() >= cell.bottom() &&
                   part.top() <= cell.top();
        };
        for (int slot = 1; slot <= 8; ++slot) {
            const engine::Rect cell = painted(fmt::format("_cell{}", slot));
            engine::Node& figure = page.get(fmt::format("_node{}", slot));
            const auto where = fmt::format("{}x{}, cell {} ({})", window.width, window.height, slot,
                                           args.data[size_t(slot - 1)].appearance);
            EXPECT_TRUE(within(paintedBounds(figure.get("_soldierNode")), cell)) << where << ": the figure";
            for (const auto part : {"_countrySprite", "_officalSprite", "_vipSprite"})
                EXPECT_TRUE(within(paintedBounds(figure.get(part)), cell)) << where << ": " << part;
            // Only the height is checked for the name, so one wider than its cell passes.
            const engine::Rect name = figure.get("_nameText").worldBounds();
            EXPECT_TRUE(name.bottom() >= cell.bottom() && name.top() <= cell.top()) << where << ": the name";
            EXPECT_FALSE(overlaps(paintedBounds(figure.get("_soldierNode")), name)) << where << ": under his name";
        }
        // This takes 120 looks per window, half a second apart. The asserts stop at the first
        // meeting instead of reporting it again at each step.
        for (double walked = 0; walked < 60; walked += 0.5) {
            ASSERT_FALSE(overlaps(painted("_soldier1"), painted("_soldier2")))
                << window.width << "x" << window.height << ": the jailers meet at " << walked << " s";
            for (const auto jailer : {"_soldier1", "_soldier2"}) {
                // A jailer who paints nothing could overlap nothing, and the checks below would
                // pass without him.
                ASSERT_FALSE(painted(jailer).empty()) << jailer;
                for (int slot = 1; slot <= 8; ++slot)
                    for (const std::string& part : {fmt::format("_cell{}", slot), fmt::format("_timeText{}", slot)})
                        ASSERT_FALSE(overlaps(painted(jailer), painted(part)))
                            << window.width << "x" << window.height << ": " << jailer << " over " << part << " at "
                            << walked << " s";
            }
            run(0.5);
        }
        CloseUI(UIType_UIJyLayer, Closing::AtOnce);
        settle();
    }
    engine::director().setFrameSize(before);
}

class Palace : public test::ScreenRun {
protected:
    Palace() { logIn(); }
};

TEST_F(Palace, TheSwitchGoesThroughTheTransitionToTheHallAndBack) {
    openPalaceScreen();
    runUntil([] { return shown("_switchBtn") != nullptr; });
    settle();
    engine::Node& court = engine::director().scene().get("_courtView");
    engine::Node& hall = engine::director().scene().get("_hallView");
    const auto views = [&] { return std::pair{court.visible(), hall.visible()}; };
    EXPECT_EQ(views(), std::pair(true, false)) << "the court at rest";
    tap("_switchBtn");
    // Long enough for the fade to begin and too short for it to end: the court is still visible
    // but no longer at its full 255.
    run(0.05);
    EXPECT_EQ(views(), std::pair(true, false)) << "the court fades out first";
    EXPECT_LT(court.opacity(), 255);
    run(1);
    EXPECT_EQ(views(), std::pair(false, true));
    EXPECT_EQ(textOf("_switchText"), "官职挑战");
    tap("_switchBtn");
    run(1);
    EXPECT_EQ(views(), std::pair(true, false));
    EXPECT_EQ(court.opacity(), 255);
    EXPECT_EQ(textOf("_switchText"), "返回皇宫");
}

TEST_F(Palace, APostsRewardIconTellsWhatItemItIs) {
    openPalaceScreen();
    runUntil([] { return shown("_infoBtn") != nullptr; });
    settle();
    tap("_infoBtn");
    settle();
    // The expected item and name come from the tables, so the test follows a change of the data.
    const int item = tables()._palaceDataConfig.at(1).itemid.at(0);
    const std::string name = awardName(item);
    ASSERT_EQ(shown("_tipName"), nullptr);
    tap("item1_1");
    run(0.2);
    ASSERT_NE(shown("_tipName"), nullptr) << item;
    EXPECT_EQ(textOf("_tipName"), name);
}

} // namespace
} // namespace velmora
