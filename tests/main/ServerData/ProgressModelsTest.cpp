/*
 * Follows the models that record a lord's progress: technologies, seven-day targets, and what
 * survives when a lord is adopted. The tests define small tables, pass in updates as the server
 * would send them, and read the derived states after each step. State builds up within a test, so
 * the order of its steps matters.
 */
#include "main/ServerData/MapDataWriter.h"
#include "main/ServerData/ModelResets.h"
#include "main/ServerData/Session.h"
#include "main/ServerData/SevenTaskDataManager.h"
#include "main/ServerData/Technology.h"
#include "tests/support/ModelFixture.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class ProgressModels : public test::ModelFixture {
protected:
    // Each row is one level of the same technology. A lordLevel of 0 switches the level
    // requirement off.
    static void defineTechnology(int id, int level, double value, int lordLevel) {
        TechnologyRow row;
        row.id = id;
        row.valtype = TechValType::FormationHeroes;
        row.lv = level;
        row.val = value;
        row.untype1 = lordLevel > 0;
        row.unval1 = lordLevel;
        editableTables()._TechnologyDataManager.set(id, row);
    }

    static SevenTargetRow task(int id, int type, int goal) {
        SevenTargetRow row;
        row.id = id;
        row.type = type;
        row.parameter1 = goal;
        return row;
    }
};

TEST_F(ProgressModels, ATechnologyGoesFromLockedToItsMaximum) {
    defineTechnology(11, 1, 4, 20);
    defineTechnology(12, 2, 5, 0);
    Technology& research = GetServerTechnologyDataManager();
    player()._Level = 19;
    EXPECT_EQ(research.getState(1), Technology::UNOPEN);
    EXPECT_EQ(research.getCurLevelCfg(1), nullptr);
    // Without a researched level the limit falls back to 3; once row 11 is reached, its value 4
    // takes over.
    EXPECT_EQ(research.getMaxPvp(), 3);
    EXPECT_EQ(research.getSoldierStage(), 2);

    // The required level itself is enough.
    player()._Level = 20;
    EXPECT_EQ(research.getState(1), Technology::NORMAL);

    // The update gives the remaining seconds, which are stored as a point in time: _now + 600.
    research.updateTech({.valtype = 1, .research = 11, .time = 600});
    EXPECT_EQ(research.getState(1), Technology::RESEARCHING);
    EXPECT_EQ(research.getTechData(1).time, _now + 600);

    research.updateTech({.valtype = 1, .cur = 11});
    // The list names the technology by its valtype, 1, and not by the row id 11.
    EXPECT_THAT(research.getCompleteTechs(), ElementsAre(1));
    EXPECT_EQ(research.getMaxPvp(), 4);
    EXPECT_EQ(research.getNextLevelCfg(1)->id, 12);

    research.updateTech({.valtype = 1, .cur = 12, .time = 5});
    EXPECT_THAT(research.getCompleteTechs(), IsEmpty());
    // Row 12 is the highest level defined, so nothing is left to research.
    EXPECT_EQ(research.getState(1), Technology::MAX);
}

TEST_F(ProgressModels, SevenDayTargetsFollowTheDayAndTheCounters) {
    using enum SevenTaskDataManager::State;
    // The empty row takes index 0, so the tasks of a day start at index 1.
    editableTables()._sevenTargetConfig.set(1, {{}, task(1, SevenTargetTaskType::Stage, 15), task(2, 1, 5)});
    editableTables()._sevenTargetConfig.set(2, {{}, task(3, SevenTargetTaskType::Technology, 40)});
    SevenTaskDataManager& targets = GetSevenTaskData();
    // The counter is a stage id: 1014 falls short of the goal 15, and 1015 further down meets it.
    targets.UpdateSevenTaskData(1, 1014, false);
    targets.UpdateSevenTaskData(2, 0, true);
    // No table row has id 99, so this update leaves no entry in the list.
    targets.UpdateSevenTaskData(99, 1, true);
    EXPECT_THAT(targets.GetTaskAwardStateList(), ElementsAre(Pair(1, UNFINISHED), Pair(2, RECIVED), Pair(3, UNOPEN)));

    // A technology task is met by a counter of 1; the goal 40 is not compared with it.
    targets.UpdateSevenTaskData(3, 1, false);
    EXPECT_EQ(targets.GetTaskAwardStateList().at(3), AWARD);
    EXPECT_EQ(targets.GetTargetAwardState(2), UNOPEN);

    player()._sevenTargetDay = 2;
    // Day 1 has passed with task 1 unfinished. Finishing it late still turns the timeout into an
    // award.
    EXPECT_EQ(targets.GetTargetAwardState(1), TIMEOUT);
    targets.UpdateSevenTaskData(1, 1015, false);
    EXPECT_EQ(targets.GetTargetAwardState(1), AWARD);
    // The value 1 marks only the first day's box as received; the second stays claimable.
    player()._sevenTargetBox = 1;
    EXPECT_EQ(targets.GetTargetAwardState(1), RECIVED);
    EXPECT_EQ(targets.GetTargetAwardState(2), AWARD);
}

TEST_F(ProgressModels, AnotherLordStartsAfreshAndTheSameOneDoesNot) {
    defineTechnology(11, 1, 4, 0);
    const auto play = [] {
        player()._stageBoxList = {{1004, 1}};
        player()._blackList = {7};
        player()._inlayRuneList[0].runeId = 35001;
        writeMapData().g_teamHeadId[2] = 5642;
        GetServerTechnologyDataManager().updateTech({.valtype = 1, .cur = 11});
    };
    // Adds five terms worth 0 or 1, so 5 means everything was kept and 0 means everything was
    // reset.
    const auto remembered = [] {
        return player().isStageBoxClaimed(1004) + player().hasBlocked(7) + (player()._inlayRuneList[0].runeId != 0) +
               (writeMapData().g_teamHeadId[2] != 0) + GetServerTechnologyDataManager().getTechLevel(1);
    };
    adoptLord(1, 1);
    play();
    // Dropping the session's models must not cost the same lord this progress when he is adopted
    // again.
    dropSessionModels();
    adoptLord(1, 1);
    EXPECT_EQ(remembered(), 5);

    // Set beforehand to show that the reset for a new lord leaves the session's own id alone.
    session().gUid = 2;
    adoptLord(2, 1);
    EXPECT_EQ(remembered(), 0);
    EXPECT_EQ(session().gUid, 2);

    play();
    // The same lord id with a different second argument also counts as another lord.
    adoptLord(2, 9);
    EXPECT_EQ(remembered(), 0);
}

} // namespace
} // namespace velmora
