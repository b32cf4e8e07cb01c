/*
 * Checks how tutorial heroes enter the lord's army for a stage and leave it again. The fixture
 * fills a table of five rows, and each test lends by row number, looks at the shared army, then
 * gives back one row or clears them all. A hero the lord owns himself must come through a loan
 * unchanged, and a lent one must never count as his.
 */
#include "main/Guide/GuideLending.h"

#include "main/ServerData/CharacterServerDataManager.h"
#include "tests/support/ModelFixture.h"

#include <fmt/ranges.h>

namespace velmora::guide {
namespace {

class LendingTest : public test::ModelFixture {
protected:
    LendingTest() {
        std::vector<GuideFightRow> rows;
        // Rows are numbered from 1 in this order, so lend(2) brings hero 5707 at level 99 and
        // lend(5) brings 5731 at level 96.
        for (const auto& [hero, level] : {std::pair{5761, 100}, {5707, 99}, {5734, 98}, {5729, 97}, {5731, 96}}) {
            defineUnit(hero);
            rows.push_back({.heroid = hero, .herolv = level});
        }
        editableTables()._GuideFightDataManager.set(1, rows);
    }

    static CharacterServerDataManager& army() { return GetCharacterServerDataManager(); }
    Lending lending;
};

TEST_F(LendingTest, TheLordsOwnHeroIsKeptAsideWhileLentAndComesBack) {
    WuJiangData& own = army().CreateLeader(5707);
    own.setLevel(7);
    own._Exp = 33;
    const int ownHp = own._Hp;

    lending.lend(2);
    // A second loan must not put the lent hero aside in place of the lord's own, or giveBack would
    // return one of level 99.
    lending.lend(2); // the stage was loaded again
    EXPECT_EQ(army().GetLeaderCount(), 1);
    EXPECT_EQ(army().GetLeader(5707)->_Level, 99);
    // The test units gain 10 for each level after the first: 100 + 98 * 10 = 1080 at level 99.
    EXPECT_EQ(army().GetLeader(5707)->_Hp, 100 + 98 * 10);
    EXPECT_TRUE(army().GetLeader(5707)->inBattleLine());

    lending.giveBack(2);
    ASSERT_NE(army().GetLeader(5707), nullptr) << "his own hero stays in his lists";
    EXPECT_EQ(army().GetLeader(5707)->_Level, 7);
    EXPECT_EQ(army().GetLeader(5707)->_Exp, 33);
    EXPECT_EQ(army().GetLeader(5707)->_Hp, ownHp);
}

TEST_F(LendingTest, LentHeroesGoAgainAndOnlyOnce) {
    for (int row = 1; row <= 5; ++row)
        lending.lend(row);
    lending.lend(9); // no such row
    EXPECT_EQ(army().GetLeaderCount(), 5);
    lending.clearFightHero();
    EXPECT_EQ(army().GetLeaderCount(), 0);

    army().CreateLeader(5761).setLevel(3);
    lending.giveBack(1);
    EXPECT_EQ(army().GetLeader(5761)->_Level, 3) << "a hero that is not lent is not taken";
}

/// The lord's head goes to his best hero, which a lent one never is: the server refuses a hero the lord does not own.
TEST_F(LendingTest, TheBestHeroIsTheLordsOwnNeverALentOne) {
    defineUnit(5589, 1);
    // his own heroes, the row lent, the hero named the best
    for (const auto& [own, row, best] : {std::tuple{std::vector<int>{5589}, 2, std::optional<int32_t>{5589}},
                                         {std::vector<int>{}, 2, std::nullopt},
                                         {std::vector<int>{5589, 5707}, 2, std::optional<int32_t>{5707}}}) {
        SCOPED_TRACE(fmt::format("own {}, row {}", fmt::join(own, " "), row));
        army()._OwnLeaderList.clear();
        // His own heroes stay at level 1, so the lent 5707 at level 99 would win if loans counted.
        // In the last case 5707 is named because he owns that hero as well.
        for (const int hero : own)
            army().CreateLeader(hero).setLevel(1);
        lending.lend(row);
        EXPECT_EQ(army().GetLeaderId(), best);
        lending.giveBack(row);
        EXPECT_FALSE(army().GetLeader(5707) && army().GetLeader(5707)->_Lent) << "no lent mark stays behind";
    }
}

} // namespace
} // namespace velmora::guide
