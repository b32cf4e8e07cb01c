/*
 * Checks how much of the war model survives a return to the login screen, a login of the same lord
 * and a login of another. play() fills the model, and three predicates read it back by group: the
 * phase, the teams, and the board with the convoys. The model is filled a second time after the
 * session is dropped, so that the same lord's login has something to keep and the other lord's
 * something to forget.
 */
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/ModelResets.h"
#include "tests/support/ModelFixture.h"

namespace velmora {
namespace {

class WarModel : public test::ModelFixture {
protected:
    /// Something in every part of the war.
    static void play() {
        WorldMapDataManager& war = writeMapData();
        war.gMapState = 1;
        war.gMapTime = 50;
        war.gSystemMapTime = 1'000;
        war.gThreeCitys[1] = 500185;
        war.g_teamId = 2;
        war.gcity = 500185;
        war.g_teamHeadId[2] = 10'001;
        war.g_teamPrisonTime[2] = 1'900'000'000;
        war.gchallengeFlag = true;
        war._CurrentSoldierTeam[0] = 300;
        war._eventList[1] = {.guid = 1, .cityId = 500185};
        war._fogData[3] = true;
        war._bossState = BossState{.id = 1, .hp = 5, .maxHp = 9};
        war._wagonInfo = WagonInfo{.id = 7};
        war.gWagonCity[500009] = {7};
        war._escort.gProtecterId = 9;
        war._attackerPlayerInfoList = {{._Guid = 4}};
        war.gSubscribecity = 500185;
        war.gSceneState = 1;
        war.gLoginCount = 3;
    }

    static bool phaseKept() {
        const WarPhase& phase = writeMapData();
        return phase.gMapState == 1 && phase.gMapTime == 50 && phase.gSystemMapTime == 1'000;
    }
    // True only while every value is still there, so a true result proves that nothing was lost. A
    // false one would not prove that all were cleared, hence the checks field by field for the
    // other lord.
    static bool teamsKept() {
        const WorldMapDataManager& war = writeMapData();
        return war.gThreeCitys[1] == 500185 && war.g_teamId == 2 && war.gcity == 500185 &&
               war.g_teamHeadId[2] == 10'001 && war.g_teamPrisonTime[2] != 0 && war.gchallengeFlag &&
               war._CurrentSoldierTeam[0] == 300 && war._attackerPlayerInfoList.size() == 1;
    }
    // Joined by "or", the other way round: a false result proves that each of these was cleared, a
    // true one only that something is left.
    static bool boardOrConvoysKept() {
        const WorldMapDataManager& war = writeMapData();
        return !war._eventList.empty() || war._fogData[3] || war._bossState || war._wagonInfo ||
               !war.gWagonCity.empty() || war._escort.gProtecterId != 0;
    }
};

TEST_F(WarModel, TheLoginScreenForgetsTheMapAndConvoysAndAnotherLordAllButThePhase) {
    // Makes lord 1 the current one, so that his later login counts as the same lord's.
    adoptLord(1, 1);
    play();
    dropSessionModels();
    EXPECT_FALSE(boardOrConvoysKept()) << "the next login pushes the map again";
    EXPECT_TRUE(teamsKept());
    EXPECT_TRUE(phaseKept());

    play();
    adoptLord(1, 1);
    EXPECT_TRUE(boardOrConvoysKept()) << "the same lord keeps what he knew";
    EXPECT_TRUE(teamsKept());

    adoptLord(2, 1);
    EXPECT_FALSE(boardOrConvoysKept());
    EXPECT_EQ(writeMapData().gThreeCitys[1], 0);
    // The reset value here is 1 and not 0; play() had set 2, so the change shows.
    EXPECT_EQ(writeMapData().g_teamId, 1) << "the first team is active";
    EXPECT_EQ(writeMapData().gcity, 0);
    EXPECT_EQ(writeMapData().g_teamHeadId[2], 0);
    EXPECT_EQ(writeMapData().g_teamPrisonTime[2], 0);
    EXPECT_FALSE(writeMapData().gchallengeFlag);
    EXPECT_FALSE(writeMapData()._CurrentSoldierTeam[0]);
    EXPECT_TRUE(writeMapData()._attackerPlayerInfoList.empty());
    EXPECT_TRUE(phaseKept()) << "the phase is the server's, whoever logs in";
    // These three belong to none of the predicates, so they are compared here with what play()
    // set.
    EXPECT_EQ(writeMapData().gSubscribecity, 500185);
    EXPECT_EQ(writeMapData().gSceneState, 1) << "the map is still the scene";
    EXPECT_EQ(writeMapData().gLoginCount, 3) << "the openings are counted since the app started";
}

} // namespace
} // namespace velmora
