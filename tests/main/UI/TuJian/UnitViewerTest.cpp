/*
 * Holds a finger on the unit viewer's skill icon and checks that the skill panel is up only while
 * the touch lasts, through a small move too. It then steps from the first listed unit to the
 * second and checks that the panel has followed. The expected names are read from the character
 * table by id.
 */
#include "main/Config/TableDataManager.h"
#include "main/UI/TuJian/UITuJian.h"
#include "tests/support/ScreenRun.h"

namespace velmora {
namespace {

class UnitViewer : public test::ScreenRun {
protected:
    UnitViewer() { logIn(); }

    static std::string skillOf(int32_t id) { return tables()._CharacterDataManager.at(id).skillname; }
};

TEST_F(UnitViewer, TheSkillPanelShowsWhileTheFingerIsOnTheIcon) {
    // With equal names, the check after stepping on could not tell the second unit's skill from
    // the first's.
    ASSERT_NE(skillOf(5449), skillOf(5444));
    open(UIType_UITuJianRole, {.index = 1, .list = {5449, 5444}, .tab = UITuJian::WARRIORTAB, .isBack = true});
    EXPECT_EQ(shown("_skillInfo"), nullptr);

    // Measured once and used again after stepping on, so the icon has to keep its place from unit
    // to unit.
    const engine::Vec2 icon = node("_skillImage").worldBounds().center();
    engine::input().touchDown(icon);
    run(0.1);
    ASSERT_NE(shown("_skillInfo"), nullptr);
    EXPECT_EQ(textOf("_skillInfoName"), skillOf(5449));
    shot("viewer-skill");
    engine::input().touchMove(icon + engine::Vec2{3, 0});
    run(0.1);
    EXPECT_NE(shown("_skillInfo"), nullptr) << "a small move keeps it";
    engine::input().touchUp(icon);
    run(0.1);
    EXPECT_EQ(shown("_skillInfo"), nullptr);

    // Stepping on shows the next unit's skill, not the first one's.
    tap("_nextRoleButton");
    settle();
    engine::input().touchDown(icon);
    run(0.1);
    EXPECT_EQ(textOf("_skillInfoName"), skillOf(5444));
    engine::input().touchUp(icon);
    run(0.1);
    EXPECT_EQ(shown("_skillInfo"), nullptr);
}

} // namespace
} // namespace velmora
