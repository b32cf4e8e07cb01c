#include "engine/Engine.h"
#include "engine/Files.h"
#include "main/Config/TableDataManager.h"
#include "main/Config/TextCells.h"
#include "main/UI/Toolkit/GameFonts.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"
#include "tests/support/FreshRun.h"

namespace velmora {
namespace {

using namespace engine;

/// Whatever a table row names is baked. Each name is checked once.
class TableArt : public test::FreshRun {
protected:
    TableArt() { defineGameFonts(); }

    void expectPicture(const std::string& name) { EXPECT_TRUE(images().exists(name)) << name; }
    void expectSound(const std::string& name) {
        EXPECT_TRUE(!isFilled(name) || files().exists("audio/" + name + ".mp3")) << name;
    }
    void expectClips(const std::string& file, std::initializer_list<std::string_view> clips) {
        if (!_seen.insert(file).second) return;
        guarded([&] {
            const auto layout = layouts().load(file);
            for (const auto clip : clips)
                EXPECT_GT(layout->clip(clip).seconds(), 0) << file << ' ' << clip;
        });
    }

private:
    std::set<std::string> _seen;
};

TEST_F(TableArt, Units) {
    for (const CharacterRow& unit : tables()._CharacterDataManager) {
        expectPicture(GetArmyIconName(unit));
        expectClips(GetArmyCSBName(unit), {"Stand", "Walk", "Attack", "Skill", "Dead"});
        expectClips(unit.isHero() ? GetWarriorCsbPath(unit.bodyImage) : GetSoldierCsbPath(unit.bodyImage),
                    {"animation0"});
        if (unit.skillicon != 0) expectPicture(GetSkillPath(unit.skillicon));
        expectSound(unit.die);
        expectSound(unit.hero);
    }
}

TEST_F(TableArt, Skills) {
    for (const SkillRow& skill : tables()._SkillDataManager) {
        expectSound(skill.audio);
        if (isFilled(skill.icon)) {
            expectPicture(GetSkillIcon(skill));
            expectClips(GetSkillCSBNameByTableData(skill, true), {"animation0"});
        } else if (skill.effectFile.ends_with("dd")) {
            expectPicture(skill.effectFile + ".png");
        } else if (isFilled(skill.effectFile)) {
            expectClips(GetSkillCSBNameByTableData(skill, false), {"animation0"});
        }
    }
    for (const SkillBuffRow& buff : tables()._SkillBuffDataManager)
        expectClips("csb/texiao/jineng/" + buff.attackeffect + ".csb", {"animation0"});
    for (const SkillAttackEffectRow& shot : tables()._SkillAttackEffectDataManager)
        if (isFilled(shot._EndAnimCSBName)) expectClips("csb/texiao/pugong/" + shot._EndAnimCSBName, {"animation0"});
}

TEST_F(TableArt, ItemsTechnologiesAndBattlefields) {
    for (const PropRow& item : tables()._PropDataManager)
        expectPicture(GetPropPath(item.id));
    for (const auto& technology : tables()._TechnologyDataManager)
        expectPicture(technology.icon + ".png");
    for (const LevelRow& stage : tables()._LevelDataManager)
        for (const int half : {1, 2})
            expectPicture(fmt::format("meishu/changjing/UI_cj_dimian{}_{}.jpg", stage.img, half));
}

} // namespace
} // namespace velmora
