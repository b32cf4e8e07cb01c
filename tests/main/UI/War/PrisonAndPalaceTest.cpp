#include "engine/base/Clock.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/Session.h"
#include "main/UI/Toolkit/AwardItem.h"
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
    const std::pair<int, int> posts[] = {{0, 1},  {1, 2},  {4, 5},  {5, 6},   {12, 6},   {13, 7},  {20, 7},  {21, 8},
                                         {36, 8}, {37, 9}, {68, 9}, {69, 10}, {100, 10}, {101, 0}, {250, 0}, {-1, 0}};
    for (const auto& [rank, post] : posts)
        EXPECT_EQ(getOfficalByRank(rank), post) << "rank " << rank;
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
    open(UIType_UIJyLayer,
         {.data = {{.id = session().gUid, .name = "云中子龙", .side = 0, .time = now + 95}}, .side = 1});
    EXPECT_TRUE(node("_outBtn").visible());
    tap("_outBtn");
    settle();
    tap("_formationButton1");
    settle();
    EXPECT_TRUE(shows("10")) << "the price of 95 s";
    server().world().runCommand(fmt::format("refuse 1 {}", int(PacketDefine_JyOut_Send)));
    tap("_confirmButton");
    settle();
    EXPECT_TRUE(shows("您正在被鞭笞，越狱失败！"));
    run(2);
    ASSERT_NE(shown("_timeText1"), nullptr) << "still in prison";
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
    const std::initializer_list<Case> cases = {{"a term runs out", {3}, false, false},
                                               {"a release is pushed", {95}, true, false},
                                               {"one term runs out of two", {3, 95}, false, true},
                                               {"one release of two is pushed", {95, 95}, true, true}};
    for (const auto& [how, terms, pushed, stays] : cases) {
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
        run(pushed ? 1.5 : 4);
        EXPECT_EQ(shown("_outBtn") != nullptr, stays) << how;
        EXPECT_EQ(shown("_timeText1"), nullptr) << how << ": the first team has left its cell";
        EXPECT_EQ(shown("_timeText2") != nullptr, terms.size() > 1) << how;
        CloseUI(UIType_UIJyLayer, Closing::AtOnce);
        settle();
    }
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
