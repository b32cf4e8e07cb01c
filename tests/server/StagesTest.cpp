#include "protocol/messages/Stages.h"

#include "main/Config/TableDataManager.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"

namespace velmora::server {
namespace {

using namespace PacketState;

class StagesTest : public test::ServerRun {
protected:
    LordState state() {
        LordState state;
        world().transact([&] { state = Lord({world(), demo.uid()}).state(); });
        return state;
    }
    int32_t value(PlayerValueType type) { return state().value(type); }
    void set(const std::string& what) { world().runCommand("set demo " + what); }

    int32_t enter(int32_t stageId, int32_t formation = 0) { return demo.ask<msg::Stage>({stageId, formation}).result; }
    msg::StageEnd::Reply end(bool won) { return demo.ask<msg::StageEnd>({.won = won}); }

    static const LevelRow& stage(int index) { return installedTables()._LevelDataManager.at(index); }

    test::Visitor demo = logIn(); ///< has cleared 25 stages
};

TEST_F(StagesTest, EntryChecksFrontierFormationOrdersAndLevel) {
    EXPECT_EQ(enter(1026), Success);
    EXPECT_EQ(enter(1027), GX_EFAIL);
    EXPECT_EQ(enter(1000), GX_ENOTEXIST);
    EXPECT_EQ(enter(1601), GX_ENOTEXIST);
    EXPECT_EQ(enter(1020, 1), Success);
    EXPECT_EQ(enter(1020, 3), GX_EPARAM);
    set("level 1");
    EXPECT_EQ(enter(1026), GX_EFAIL);
    EXPECT_EQ(enter(1001), Success);
    set("energy 2");
    EXPECT_EQ(enter(1001), GX_EFAIL);
}

TEST_F(StagesTest, AWinIsChargedAndPaidOnceAndALossIsFree) {
    set("energy 50");
    enter(1026);
    EXPECT_THAT(end(false).rewards, testing::IsEmpty());
    EXPECT_EQ(end(true).result, GX_EFAIL);
    EXPECT_EQ(value(G_VALUE_MORDERS), 50);

    enter(1026);
    EXPECT_EQ(end(true).rewards.size(), installedTables().rewardItems(stage(26).rewardid).size());
    EXPECT_EQ(end(true).result, GX_EFAIL);
    EXPECT_EQ(value(G_VALUE_MORDERS), 50 - stage(26).tili);

    enter(1003);
    end(true);
    EXPECT_EQ(value(G_VALUE_STAGE), 1026) << "an earlier stage does not move the frontier back";
}

TEST_F(StagesTest, AFirstClearGrantsNoSoldierLineWhichResearchDoes) {
    auto lord = registerLord("novice");
    world().runCommand("set novice stages 7");
    world().runCommand("set novice level 10");
    lord.ask<msg::Stage>({1008});
    lord.ask<msg::StageEnd>({.won = true});
    world().transact([&] {
        const Lord novice({world(), lord.uid()});
        ASSERT_EQ(novice.stagesCleared(), 8);
        EXPECT_FALSE(novice.soldierOfLine(stage(8).unlockSoldier).has_value());
    });
}

TEST_F(StagesTest, ASweepChargesAndPaysForEachTime) {
    set("energy 20");
    const auto sweep = [&](int32_t stageId, int sweeps) { return demo.ask<msg::StageBatch>({stageId, sweeps}); };
    EXPECT_EQ(sweep(1026, 1).result, GX_EFAIL);
    EXPECT_EQ(sweep(1003, 0).result, GX_EPARAM);
    EXPECT_EQ(sweep(1003, 4).result, GX_EFAIL);

    const ItemAmount first = installedTables().rewardItems(stage(3).rewardid).front();
    EXPECT_THAT(sweep(1003, 3).rewards, testing::Contains(msg::ItemEntry{first.id, first.count * 3}));
    EXPECT_EQ(value(G_VALUE_MORDERS), 2);

    set("energy 20");
    set("vip 0");
    EXPECT_EQ(sweep(1003, 1).result, GX_EFAIL);
}

TEST_F(StagesTest, ABoxIsClaimedOnceAndRememberedAtTheNextLogin) {
    const auto claim = [&](int32_t stageId) { return demo.ask<msg::StageBox>({stageId}).result; };
    EXPECT_EQ(claim(1028), GX_EFAIL);
    EXPECT_EQ(claim(1005), GX_ENOTEXIST);
    const LordState before = state();
    EXPECT_EQ(claim(1004), Success);
    EXPECT_NE(state(), before);
    EXPECT_EQ(claim(1004), GX_EDUP);
    EXPECT_EQ(logIn().pushes<msg::StageBoxNotify>().at(0).entries.at(0).stageId, 1004);
}

} // namespace
} // namespace velmora::server
