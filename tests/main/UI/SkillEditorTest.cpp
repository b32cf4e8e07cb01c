/*
 * Plays the skill editor by journey steps and then looks at the tables, either the live ones or
 * those loaded anew from what leaving the editor wrote. The first test builds its own rig and
 * player, as it needs the written module afterwards; the others start from a fixture that has
 * already logged in and opened the editor. Their order is fixed: edit, leave, then load or look
 * for the message.
 */
#include "engine/base/Install.h"
#include "main/Config/TableDataManager.h"
#include "tests/support/PlayedRun.h"
#include "tests/support/TempFolder.h"
#include "tools/drive/Player.h"
#include "tools/drive/Rig.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

TEST(SkillEditor, AChangedArcIsInTheModuleThatLeavingWrites) {
    const test::TempFolder shots;
    // With the variable set, the pictures go to the folder it names; getenv gives null when it is
    // unset, and then they go to the temporary one.
    const char* kept = std::getenv("VELMORA_SHOTS");
    drive::Rig rig({});
    drive::Player player(rig, kept ? kept : shots.path());
    for (const auto& step : drive::parseJourney("skill-editor", R"(
            include common/login-demo.journey
            key F1
            tap _label[1]
            type TextField_MiddleFactor 2.75
            type TextField_MoveSpeed fast
            type TextField_MoveEndAnim nothing.csb
            tap 600,300
            wait 0.4
            shot skill-editor.png
            tap Button_Quit
            until-not @UIType_BattleUI_PVE_PVP
            tap _enterBattleButton
            until @UIType_CustomMap)"))
        player.play(step);

    // The rig's working folder, searched ahead of the installed modules, stands for the next start.
    TableDataManager next;
    // The working folder must come first, or the installed rows would hide the edit just written.
    next.load({std::filesystem::current_path(), engine::installRoot()});
    std::vector<int> changed;
    for (const int skill : next._SkillAttackEffectDataManager.keys()) {
        const auto& row = next._SkillAttackEffectDataManager.at(skill);
        // 2.75 is 11/4, which binary floating point holds exactly, so comparing with == is sound
        // here. The word typed as a speed and the animation that names no file must leave no trace
        // in any row.
        if (row._MiddleFactor == 2.75) changed.push_back(skill);
        EXPECT_NE(row._EndAnimCSBName, "nothing.csb");
        EXPECT_EQ(row._MoveSpeed, installedTables()._SkillAttackEffectDataManager.at(skill)._MoveSpeed);
    }
    EXPECT_EQ(changed.size(), 1u);
}

class SkillEditorRun : public test::PlayedRun {
protected:
    SkillEditorRun() {
        start();
        play("include common/login-demo.journey\nkey F1\nuntil @UIType_SkillEditor");
    }
};

TEST_F(SkillEditorRun, AnEditForAllOfAnArtChangesOnlyTheRowsThatExist) {
    // Three steps of one hero, with a row each but for the last.
    constexpr int Shooter = 5032, Twin = 5033, Rowless = 5034, TwinSkill = 90001, RowlessSkill = 90002;
    // Both steps get a skill of their own, but only 90001 gets a row, so 90002 is a skill that a
    // character names and the table lacks.
    for (const auto& [id, skill] : {std::pair{Twin, TwinSkill}, {Rowless, RowlessSkill}}) {
        CharacterRow row = tables()._CharacterDataManager.at(id);
        row.skill1 = skill;
        editableTables()._CharacterDataManager.set(id, row);
    }
    editableTables()._SkillAttackEffectDataManager.set(TwinSkill, {});
    const auto offsetOf = [](int skill) { return tables()._SkillAttackEffectDataManager.at(skill)._OffsetX; };

    play("tap ListView_CharacterList/\":5032\"\ntype TextField_InitOffsetX 41");
    EXPECT_EQ(offsetOf(tables()._CharacterDataManager.at(Shooter).skill1), 41);
    EXPECT_EQ(offsetOf(TwinSkill), 0);

    // With the box ticked the edit spreads to the hero's other steps: 90001 goes from 0 to 42,
    // while 90002 must not gain a row by it.
    play("tap CheckBox_WuJiangSelect\ntype TextField_InitOffsetX 42");
    EXPECT_EQ(offsetOf(TwinSkill), 42);
    EXPECT_FALSE(tables()._SkillAttackEffectDataManager.contains(RowlessSkill));
}

TEST_F(SkillEditorRun, AFailedWriteIsReportedAlsoOnLeaving) {
    // A plain file under the folder's name keeps the module from being written below it.
    engine::writeFileAtomically("src", "a file where the module's folder belongs");
    play("tap Button_Quit\nuntil-not @UIType_BattleUI_PVE_PVP\nuntil \"写入失败\"");
}

} // namespace
} // namespace velmora
