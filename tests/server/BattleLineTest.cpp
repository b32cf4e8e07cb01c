/*
 * Checks how many soldier lines and heroes a lord may have fighting at once, through the replies
 * to msg::HeroUse. The seeded lord starts with both kinds of place full, so one test has to free a
 * place before it can fill it, and the other empties the hero places at each level and counts who
 * gets in again.
 */
#include "protocol/messages/Army.h"
#include "protocol/messages/Units.h"
#include "tests/support/ServerRun.h"

namespace velmora {
namespace {

using namespace PacketState;

// The demo lord has five heroes and five soldier lines in the battle line.
constexpr int Fighting = 10156, Idle = 10102, SpareHero = 5642;
constexpr int Heroes[] = {5444, 5447, 5449, 5455, 5515};

class BattleLine : public test::ServerRun {};

TEST_F(BattleLine, ASixthLineMustWaitForAnotherToLeave) {
    auto lord = logIn();
    EXPECT_EQ(lord.ask<msg::HeroUse>({Idle, true}).result, GX_EMORE);
    EXPECT_TRUE(lord.pushes<msg::SoldierValueNotify>().empty());
    EXPECT_EQ(lord.ask<msg::HeroUse>({Fighting, true}).result, Success) << "he is counted once";
    EXPECT_EQ(lord.ask<msg::HeroUse>({10151, true}).result, GX_ENOTEXIST);

    EXPECT_EQ(lord.ask<msg::HeroUse>({Fighting, false}).result, Success);
    EXPECT_EQ(lord.ask<msg::HeroUse>({SpareHero, true}).result, GX_EMORE) << "a soldier's place is not a hero's";
    EXPECT_EQ(lord.ask<msg::HeroUse>({Idle, true}).result, Success);
    // These are the pushes of the last request alone, so the withdrawal of Fighting is not among
    // them.
    const auto pushes = lord.pushes<msg::SoldierValueNotify>();
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].armyId, Idle);
    ASSERT_EQ(pushes[0].entries.size(), 1u);
    EXPECT_EQ(pushes[0].entries[0].type, G_SOLIDER_USED);
    EXPECT_EQ(pushes[0].entries[0].value, 1);
}

TEST_F(BattleLine, TheLordsLevelLimitsHisHeroes) {
    auto lord = logIn();
    for (const auto& [level, limit] : {std::pair{7, 3}, {8, 4}, {14, 4}, {15, 5}}) {
        world().runCommand(fmt::format("set demo level {}", level));
        // No hero may be left fighting before the count. At level 8 this also withdraws the two
        // heroes whom level 7 refused, and that must succeed too.
        for (const int hero : Heroes)
            EXPECT_EQ(lord.ask<msg::HeroUse>({hero, false}).result, Success);
        int admitted = 0;
        for (const int hero : Heroes)
            admitted += lord.ask<msg::HeroUse>({hero, true}).result == Success;
        EXPECT_EQ(admitted, limit) << "at level " << level;
    }
}

} // namespace
} // namespace velmora
