/*
 * Checks the order of the hero list, the selection the hero screen keeps as the list changes, and
 * the exchange of team leaders. Some tests change the army through server commands, others change
 * the client's table directly, which lets them set up a state without a request. Positions given
 * to changeWarriorIndex count from 1 along the sorted order.
 */
#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/ModelEvents.h"
#include "main/ServerData/PlayerSelfData.h"
#include "main/ServerData/Session.h"
#include "main/UI/Warrior/UIWarrior.h"
#include "server/Server.h"
#include "server/core/World.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

class HeroScreen : public test::ScreenRun {
protected:
    HeroScreen() { logIn(); }

    void command(const std::string& line) {
        server().world().runCommand(line);
        settle();
    }
    static CharacterServerDataManager& army() { return GetCharacterServerDataManager(); }
};

TEST_F(HeroScreen, TheOrderIsLineQualityLevelAptitudeAndIdEachHigherFirst) {
    // The demo lord fields 5444, 5447, 5449 and 5455 of quality 5 and 5515 of 4; 5642 (5), 5487 (4) and 5563 (3) rest.
    EXPECT_THAT(sortedHeroes(), testing::ElementsAre(5449, 5444, 5447, 5455, 5515, 5642, 5487, 5563));
    army().GetLeader(5444)->setLevel(28);
    army().GetLeader(5449)->setLevel(28);
    EXPECT_EQ(sortedHeroes().front(), 5449) << "equal in all but the id";
    // Being in the line weighs before quality: 5563 of quality 3 passes 5642 of quality 5, yet
    // stays behind 5515, which is in the line too and of quality 4.
    army().GetLeader(5563)->_CurrentState = 1;
    EXPECT_EQ(sortedHeroes()[4], 5515);
    EXPECT_EQ(sortedHeroes()[5], 5563) << "in the line before any hero who rests";
}

TEST_F(HeroScreen, TheTutorialFindsItsControlsWhereItLooks) {
    command("unit demo 5624 10");
    UIWarrior& screen = open(UIType_WarriorUI);
    EXPECT_LE(screen._buttonTab3.worldPosition().x, 905);
    EXPECT_EQ(screen._curWarriorId, 5449);
    node<engine::TableView>("_warriorListView").scrollToPercent(100);
    settle();
    ASSERT_NE(screen._nameSpace, nullptr);
    tap(screen._nameSpace->bind("_button"));
    settle();
    EXPECT_EQ(screen._curWarriorId, 5624);
    EXPECT_EQ(textOf("_warriorName"), "关银屏");
}

TEST_F(HeroScreen, WhenHeroesLeaveTogetherTheSelectionStaysInTheList) {
    for (const int hero : {5735, 5736})
        command(fmt::format("unit demo {} 5", hero));
    UIWarrior& screen = open(UIType_WarriorUI);
    // Eight heroes and the two new ones make ten, so this is the last position.
    screen.changeWarriorIndex(10);
    EXPECT_EQ(screen._curWarriorId, 5735);
    for (const int hero : {5735, 5736})
        army().RemoveLeader(hero);
    // The event comes after both removals, so the screen meets a list already two shorter:
    // position 10 falls back to 8, the last one left.
    DispatchEvent(GameEvent_UIWarrior_Succeed);
    settle();
    EXPECT_EQ(screen._curWarriorIndex, 8);
    EXPECT_EQ(screen._curWarriorId, 5563);
    EXPECT_EQ(textOf("_warriorName"), "黄盖");
}

TEST_F(HeroScreen, ARefusedLeaderLeavesTheTeamsAsTheyWere) {
    UIWarrior& screen = open(UIType_WarriorUI);
    screen.changeWarriorIndex(6);
    ASSERT_EQ(screen._curWarriorId, 5642);
    // Copies, because a successful exchange overwrites both entries.
    const int leader = writeMapData().g_teamHeadId[1], second = writeMapData().g_teamHeadId[2];
    ASSERT_EQ(second, 5642) << "an exchange";
    command("refuse");
    tap("_leaderButton");
    settle();
    tap("_formationButton1");
    settle();
    // Leaves time for a further request to show its effect before the teams are compared.
    run(1);
    EXPECT_EQ(writeMapData().g_teamHeadId[1], leader);
    EXPECT_EQ(writeMapData().g_teamHeadId[2], second) << "no second request after a refusal";
    // The same taps now succeed, so the refusal held for one request and left the screen able to
    // ask again.
    tap("_leaderButton");
    settle();
    tap("_formationButton1");
    settle();
    EXPECT_EQ(writeMapData().g_teamHeadId[1], 5642);
    EXPECT_EQ(GetPlayer()._HeadId, 5642);
    EXPECT_EQ(writeMapData().g_teamHeadId[2], leader) << "the two have changed places";
}

} // namespace
} // namespace velmora
