#include "engine/base/Install.h"
#include "main/Config/TableDataManager.h"
#include "tests/support/TempFolder.h"
#include "tools/drive/Player.h"
#include "tools/drive/Rig.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

TEST(SkillEditor, AChangedArcIsInTheModuleThatLeavingWrites) {
    const test::TempFolder shots;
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
    next.load({std::filesystem::current_path(), engine::installRoot()});
    std::vector<int> changed;
    for (const int skill : next._SkillAttackEffectDataManager.keys()) {
        const auto& row = next._SkillAttackEffectDataManager.at(skill);
        if (row._MiddleFactor == 2.75) changed.push_back(skill);
        EXPECT_NE(row._EndAnimCSBName, "nothing.csb");
        EXPECT_EQ(row._MoveSpeed, installedTables()._SkillAttackEffectDataManager.at(skill)._MoveSpeed);
    }
    EXPECT_EQ(changed.size(), 1u);
}

} // namespace
} // namespace velmora
