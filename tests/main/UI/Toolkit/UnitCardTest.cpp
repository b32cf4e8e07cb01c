/*
 * Tests the card that presents a hero or a soldier, and the star column drawn on portraits. The
 * card is opened by unit id and options, then driven by taps on its buttons, and its texts are
 * compared with rows of the character table. Soldiers are reached by adding offsets to an id, so
 * those tests depend on how the table is numbered. The last test opens a card for every unit in
 * the codex to check its art.
 */
#include "main/UI/Toolkit/UnitCard.h"

#include "main/UI/Framework/Prelude.h"
#include "main/UI/Toolkit/ArmyStars.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

using namespace testing;

constexpr int Hero = 5449, OtherHero = 5444, Soldier = 10006;

struct UnitCardTest : test::ScreenRun {
    static const CharacterRow& unit(int id) { return tables()._CharacterDataManager.at(id); }
};

TEST(ArmyStars, ShortRowsAreCentred) {
    using enum Star;
    // The arguments are the lit stars and all stars, set into five places. Only a row that is
    // fully lit is centred: 2 of 2 starts at the second place, while 1 of 2 and 3 of 4 start at
    // the first.
    EXPECT_THAT(starPlaces(1, 1), ElementsAre(None, None, Lit, None, None));
    EXPECT_THAT(starPlaces(2, 2), ElementsAre(None, Lit, Lit, None, None));
    EXPECT_THAT(starPlaces(1, 2), ElementsAre(Lit, Unlit, None, None, None));
    EXPECT_THAT(starPlaces(3, 4), ElementsAre(Lit, Lit, Lit, Unlit, None));
    EXPECT_THAT(starPlaces(starsOf(11), 5), Each(Lit));
}

TEST_F(UnitCardTest, AStarColumnIsReplacedAndShowsNoMoreStarsThanTheAptitude) {
    Node& portrait = engine::director().scene().add();
    // A copy, so that changing quality and aptitude leaves the shared table as it is.
    CharacterRow row = unit(Hero);
    for (const auto& [quality, aptitude, stars] : {std::tuple(4, 5, 4), {2, 2, 1}, {5, 3, 2}}) {
        row.quality = quality;
        row.intelligent = aptitude;
        createArmyStar(portrait, {}, row);
        // The portrait is used three times over; a single child means that the earlier column was
        // taken away.
        ASSERT_THAT(portrait.children(), SizeIs(1));
        EXPECT_THAT(portrait.children().front()->children(), SizeIs(stars)) << quality;
    }
}

TEST_F(UnitCardTest, PresentsANewHeroAndExplainsHisSkillWhileItIsHeld) {
    const UnitCard* card = playSyntheticWarriorEffect(Hero, {.title = true, .description = "x"});
    // The entrance lasts between half a second and a second; _startPlay turns true once it has got
    // that far.
    run(0.5);
    EXPECT_FALSE(card->_startPlay);
    run(0.5);
    EXPECT_TRUE(card->_startPlay);
    EXPECT_FALSE(shown("_descFrame"));
    shot("card-hero");

    const Vec2 icon = node("_skillIcon").worldBounds().center();
    engine::input().touchDown(icon);
    run(0.1);
    // skill2damage is a percentage of the attack: an attack of 200 with 150 would show 300.
    EXPECT_EQ(textOf("_skillInfoHurt"), std::to_string(unit(Hero).attack * unit(Hero).skill2damage / 100));
    shot("card-skill");
    engine::input().touchUp(icon);
    EXPECT_FALSE(shown("_skillInfoHurt"));

    tap("_quaSpriteL1");
    EXPECT_TRUE(shows("该武将没有此品阶"));
}

TEST_F(UnitCardTest, StepsThroughASoldiersLine) {
    playSyntheticWarriorEffect(Soldier, {.description = "通关后解锁"});
    settle();
    tap("_typeButton2");
    EXPECT_EQ(textOf("_hpText"), std::to_string(unit(Soldier + 2).hp));
    shot("card-soldier");
    tap("_quaSpriteL5");
    // The step chosen before is kept when the quality changes: step 2 adds 2 to the id, and
    // quality 5 lies 15 further on, which makes 17.
    EXPECT_EQ(textOf("_hpText"), std::to_string(unit(Soldier + 17).hp)) << "the step stays";
    EXPECT_FALSE(shown("_typeButton1"));
}

TEST_F(UnitCardTest, TheCodexStopsAtItsEnds) {
    playSyntheticWarriorEffect(Hero, {.codex = {OtherHero, Hero}});
    settle();
    // The codex holds OtherHero and then Hero, and the card opens at Hero, the last. Next
    // therefore stays where it is, the first step back reaches OtherHero, and the second one stays
    // there.
    for (const auto& [button, id] :
         {std::pair{"_nextRoleButton", Hero}, {"_forwardRoleButton", OtherHero}, {"_forwardRoleButton", OtherHero}}) {
        tap(button);
        EXPECT_EQ(textOf("_warriorName"), unit(id).name);
    }
    // An id without a row in the table opens no card and gives null.
    EXPECT_EQ(playSyntheticWarriorEffect(1234567), nullptr);
}

// The card leaves out a figure that is missing, so nothing else would notice.
TEST_F(UnitCardTest, EveryUnitOfTheCodexHasItsArt) {
    for (const CharacterType type : {CharacterType_Leader, CharacterType_Soldier})
        for (const CharacterRow* row : tables().codex(type)) {
            UnitCard* card = playSyntheticWarriorEffect(row->id);
            // Checks that do not stop the test, each with the unit's id, so one run lists all
            // units whose art is missing.
            EXPECT_THAT(card->bind("_warriorNode").children(), SizeIs(1)) << row->id;
            EXPECT_THAT(card->bind("_warriorAniNode").children(), Not(IsEmpty())) << row->id;
            card->close();
            engine::director().step();
        }
}

} // namespace
} // namespace velmora
