/*
 * Drives unit drills and experience items through the logged-in demo lord, and checks the replies,
 * the pushes and his stored values. A drill request names units and a kind; it charges for each
 * unit, grants the experience at once and holds a slot until time or gold ends the drill. Tests
 * note units and values before a request, then compare them with figures from the installed tables
 * and settings. Console commands prepare copper, gold, VIP level, items and the clock, so the
 * order of steps within a test matters.
 */
#include "tests/server/ArmyRun.h"

namespace velmora::server {
namespace {

using namespace PacketState;

// The demo lord is level 28 and VIP 1, with five open slots for each class.
constexpr int32_t AtLordLevel = 5444;
// Six heroes are one more than the five slots hold, so a request for them all must give GX_EMORE.
constexpr int32_t Heroes[] = {5447, 5455, 5515, 5642, 5487, 5563};
constexpr int32_t Lines[] = {10081, 10006, 10178};

class DrillTest : public test::ArmyRun {
protected:
    msg::Train::Reply train(std::vector<int32_t> ids, uint8_t kind) {
        msg::Train::Request request;
        for (const int32_t id : ids)
            request.units.push_back({id, kind});
        return demo.ask<msg::Train>(request);
    }
    // The experience a unit at this level has to gather to reach the next one.
    static int32_t needed(int level) { return installedTables()._SoldierExpDataManager.at(level).soldierExp; }
    // Keeps one entry for each unit: a later push overwrites an earlier one, so the map shows the
    // latest state.
    std::map<int32_t, msg::TrainNotify::Entry> drillPushes(test::Visitor& visitor) {
        std::map<int32_t, msg::TrainNotify::Entry> entries;
        for (const auto& push : visitor.pushes<msg::TrainNotify>())
            for (const auto& entry : push.entries)
                entries[entry.armyId] = entry;
        return entries;
    }
};

TEST_F(DrillTest, ADrillChargesEachUnitsLevelGrantsItsExperienceAtOnceAndHoldsTheSlot) {
    command("research demo 29 0"); // the drill's experience as it is without research
    const int32_t copper = value(G_VALUE_COIN);
    const auto before = *unit(5515);
    const auto reply = train({5515, 10081}, 2);
    ASSERT_EQ(reply.result, Success);
    EXPECT_EQ(reply.armyIds, (std::vector<int32_t>{5515, 10081}));
    const auto& costs = installedTables()._SoldierExpDataManager;
    EXPECT_EQ(value(G_VALUE_COIN), copper - costs.at(25).middleCost - costs.at(27).middleCost);
    // Level and experience are packed into one number, so a single comparison also covers a
    // level-up: level 25 with 500 experience reads 2500500. This works while experience stays
    // below 100000.
    EXPECT_EQ(unit(5515)->level * 100000 + unit(5515)->exp, before.exp + 1000 >= needed(25)
                                                                ? 26 * 100000 + before.exp + 1000 - needed(25)
                                                                : 25 * 100000 + before.exp + 1000);

    const auto drills = drillPushes(demo);
    ASSERT_EQ(drills.size(), 2u);
    EXPECT_EQ(drills.at(5515).millisecondsLeft, 10 * 3600 * 1000);
    EXPECT_EQ(drills.at(10081).kind, 2);
    const auto ids = frameIds();
    // A missing value push would give the list's full size here and fail. That the drill push is
    // present follows from the two entries found above.
    EXPECT_LT(std::ranges::find(ids, PacketDefine_SoldierValueNotify) - ids.begin(),
              std::ranges::find(ids, PacketDefine_TrainNotify) - ids.begin())
        << "the units' values come first";

    EXPECT_EQ(train({5515}, 1).result, GX_EDUP) << "in drill already";
    auto again = logIn();
    EXPECT_EQ(drillPushes(again).at(10081).millisecondsLeft, 10 * 3600 * 1000) << "at a login";
}

TEST_F(DrillTest, ResearchRaisesTheExperienceAndNoUnitPassesItsLord) {
    change([](Lord& lord) {
        lord.state().technologyRows[TechValType::HeroDrill] =
            installedTables().technologyLevels(TechValType::HeroDrill).at(1)->id;
    });
    const double factor = installedTables().technologyLevels(TechValType::HeroDrill).at(1)->val;
    const auto before = *unit(5487);
    ASSERT_EQ(train({5487}, 1).result, Success);
    // The cast drops the fraction: a factor of 1.255 would turn the 300 of kind 1 into 376.
    EXPECT_EQ(unit(5487)->exp - before.exp, int32_t(300 * factor));

    ASSERT_EQ(train({5447}, 3).result, Success) << "4800 for a unit a level below";
    EXPECT_EQ(unit(5447)->level, 28) << "and no further";
    EXPECT_LE(unit(5447)->exp, needed(28));
}

TEST_F(DrillTest, RefusesAllOrNothing) {
    const int32_t copper = value(G_VALUE_COIN);
    const int64_t tokens = count(msg::Train::Token);
    EXPECT_EQ(train({}, 1).result, GX_EPARAM);
    EXPECT_EQ(train({5447}, 0).result, GX_EPARAM);
    EXPECT_EQ(train({5447}, 4).result, GX_EPARAM);
    EXPECT_EQ(train({5447, 5447}, 1).result, GX_EPARAM);
    EXPECT_EQ(train({5447, AtLordLevel}, 1).result, GX_EFAIL) << "one at the lord's level";
    EXPECT_EQ(train({5447, 5589}, 1).result, GX_ENOTEXIST) << "not his";
    EXPECT_EQ(train({Heroes[0], Heroes[1], Heroes[2], Heroes[3], Heroes[4], Heroes[5]}, 3).result, GX_EMORE);
    // Both units could drill, but one request may not mix kinds.
    msg::Train::Request mixed{{{5447, 1}, {5455, 2}}};
    EXPECT_EQ(demo.ask<msg::Train>(mixed).result, GX_EPARAM);
    command("item demo 30008 -9");
    EXPECT_EQ(train({5447, 5455}, 3).result, GX_EFAIL) << "one token for two";
    command("set demo copper 100");
    EXPECT_EQ(train({5447}, 1).result, GX_EFAIL) << "short of copper";
    EXPECT_EQ(value(G_VALUE_COIN), 100);
    // Just the nine tokens taken by the command are gone, so no refusal above spent one.
    EXPECT_EQ(count(msg::Train::Token), tokens - 9);
    // The drills below have to be paid for, so the copper goes back to what it was.
    command(fmt::format("set demo copper {}", copper));

    command("set demo vip 0");
    EXPECT_EQ(train({5447}, 3).result, GX_EFAIL) << "the token drill is for VIP 1";
    ASSERT_EQ(train({5447, 5455, 5515}, 1).result, Success);
    ASSERT_EQ(train({5642, 5487}, 1).result, Success);
    EXPECT_EQ(train({5563}, 1).result, GX_EMORE) << "five slots at VIP 0";
    EXPECT_EQ(train({Lines[0], Lines[1], Lines[2]}, 1).result, Success) << "the soldiers' row has its own";
}

TEST_F(DrillTest, GoldEndsADrillAndTheClockEndsTheRestByPush) {
    ASSERT_EQ(train({5447, 5455}, 1).result, Success);
    command("clock 90s");
    const int32_t gold = value(G_VALUE_MONEY);
    EXPECT_EQ(demo.ask<msg::TrainCancel>({5515}).result, GX_ENOTEXIST);
    EXPECT_EQ(demo.ask<msg::TrainCancel>({5589}).result, GX_ENOTEXIST);
    ASSERT_EQ(demo.ask<msg::TrainCancel>({5447}).result, Success);
    // The price is one gold for each full 120 seconds left: 10800 - 90 leaves 10710 seconds, and
    // 10710 / 120 gives 89.
    EXPECT_EQ(value(G_VALUE_MONEY), gold - (3 * 3600 - 90) / 120);
    EXPECT_EQ(drillPushes(demo).at(5447).millisecondsLeft, 0);
    EXPECT_EQ(train({5447}, 1).result, Success) << "the slot is free";

    command("set demo gold 10");
    EXPECT_EQ(demo.ask<msg::TrainCancel>({5455}).result, GX_EFAIL) << "short of gold";

    // A day outlasts both three-hour drills, the one 5455 still has and the one 5447 began anew.
    command("clock 1d");
    world().update();
    const auto ended = drillPushes(demo);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended.at(5455).millisecondsLeft, 0);
    EXPECT_EQ(ended.at(5447).millisecondsLeft, 0);
}

TEST_F(DrillTest, LevelUpItemsTakeOnlyWhatTheLordsLevelLeavesRoomFor) {
    const int64_t items = count(msg::ExpUp::Item);
    const int perItem = world().settings.section("army").integer("levelUpExperience");
    for (const int32_t count : {0, -1, 101})
        EXPECT_EQ(demo.ask<msg::ExpUp>({5455, count}).result, GX_EPARAM) << count;
    EXPECT_EQ(demo.ask<msg::ExpUp>({AtLordLevel, 1}).result, GX_EFAIL);
    EXPECT_EQ(demo.ask<msg::ExpUp>({5589, 1}).result, GX_ENOTEXIST);

    const auto before = *unit(5455);
    ASSERT_EQ(demo.ask<msg::ExpUp>({5455, 1}).result, Success);
    EXPECT_EQ(unit(5455)->exp, before.exp + perItem);
    EXPECT_EQ(count(msg::ExpUp::Item), items - 1);

    // 5455 stands at level 26, so this is what it still lacks to reach level 28, the lord's own.
    const int64_t toGo = needed(26) + needed(27) - before.exp - perItem;
    // Rounded up, as a part of an item cannot be used: at 250 an item, 1000 to go takes 4 and 1001
    // takes 5. The request offers 100, and the rest must stay in the bag.
    const int64_t used = (toGo + perItem - 1) / perItem;
    ASSERT_LE(used, items - 1);
    ASSERT_EQ(demo.ask<msg::ExpUp>({5455, 100}).result, Success);
    EXPECT_EQ(count(msg::ExpUp::Item), items - 1 - used);
    EXPECT_EQ(unit(5455)->level, 28);

    command(fmt::format("item demo 30007 -{}", count(msg::ExpUp::Item)));
    EXPECT_EQ(demo.ask<msg::ExpUp>({5487, 1}).result, GX_EFAIL) << "none left";
}

} // namespace
} // namespace velmora::server
