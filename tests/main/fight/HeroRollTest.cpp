/*
 * Checks how a side picks the hero who casts and the hero who is aimed at, by feeding the roll
 * prepared numbers in place of random ones. A case passes when both the hero and the count of
 * numbers used are right, since one draw more or less would shift the random sequence of a fight.
 */
#include "main/fight/HeroRoll.h"

#include <gtest/gtest.h>

namespace velmora::fight {
namespace {

/// Three heroes with chances of 10.5, 20 and 30 percent: their weights are 10.5, 30.5 and 60.5, and a roll succeeds up
/// to 100 * (1 - 0.895 * 0.8 * 0.7) = 49.88.
class HeroRollTest : public testing::Test {
protected:
    HeroRollTest() {
        side.add(heroes[0], 1050);
        side.add(heroes[1], 2000);
        side.add(heroes[2], 3000);
    }

    /// The id of the hero picked, or 0. The pick must use up exactly these numbers.
    int picked(std::deque<int> numbers, const std::function<Unit*(const HeroRoll::Draw&)>& pick) {
        // Drawing too many numbers makes at() throw, drawing too few leaves the queue filled;
        // either fails the test.
        const Unit* hero = pick([&] {
            const int number = numbers.at(0);
            numbers.pop_front();
            return number;
        });
        EXPECT_TRUE(numbers.empty());
        return hero ? hero->id : 0;
    }
    int caster(std::deque<int> numbers, bool atOnce = false) {
        return picked(numbers, [&](const auto& draw) { return side.isRandomPushSkill(draw, atOnce); });
    }
    int target(std::deque<int> numbers) {
        return picked(numbers, [&](const auto& draw) { return side.randWarriorTarget(draw); });
    }

    Unit heroes[3] = {{.id = 1}, {.id = 2}, {.id = 3}};
    HeroRoll side;
};

TEST_F(HeroRollTest, TheCasterIsPickedByWeightWithAFractionalModulus) {
    // The first number is taken modulo 100 and must not exceed the chance: 150 gives 50 and fails,
    // 149 gives 49 and passes.
    EXPECT_EQ(caster({150}), 0);
    EXPECT_EQ(caster({149, 10}), 1);
    EXPECT_EQ(caster({0, 11}), 2);
    EXPECT_EQ(caster({0, 71}), 1);  // 71 - 60.5 = 10.5
    EXPECT_EQ(caster({0, 120}), 3); // 59.5
    // With atOnce one number is enough and the weights are not used: 99 - 60.5 = 38.5 would mean
    // the third hero.
    EXPECT_EQ(caster({99}, true), 1);
}

TEST_F(HeroRollTest, AHeroWhoHasCastKeepsHisWeightAndWastesPicks) {
    EXPECT_EQ(caster({0, 5}), 1);
    side.markSpent(heroes[0]);
    EXPECT_EQ(caster({0, 5}), 0);
    EXPECT_EQ(caster({0, 20}), 2);
    // The second hero's upper bound has dropped from 30.5 to 20, yet 5 still falls to the spent
    // hero.
    EXPECT_EQ(caster({0, 21}), 3);
    EXPECT_EQ(caster({45}), 0); // the chance is down to 44
}

TEST_F(HeroRollTest, ASideWithoutLivingHeroesStillDrawsOnAZero) {
    for (Unit& hero : heroes)
        hero.state = FIGHT_STATE_DEATH;
    EXPECT_EQ(caster({1}), 0);
    // 100 modulo 100 is 0, which does not exceed a chance of 0, so a second number is drawn for
    // nobody.
    EXPECT_EQ(caster({100, 7}), 0);
}

TEST_F(HeroRollTest, TheLastHeroIsNeverATarget) {
    EXPECT_EQ(target({1}), 1);
    EXPECT_EQ(target({3, 5}), 2);
    heroes[0].state = FIGHT_STATE_DEATH;
    EXPECT_EQ(target({0, 1, 3}), 0);
}

} // namespace
} // namespace velmora::fight
