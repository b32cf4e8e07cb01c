/*
 * Walks the rows of the data tables and checks that the pictures, sounds and layouts they name
 * exist, and that the layouts have the clips asked for. The expect helpers of the fixture share
 * one set of names already seen, so a message gives the first row that named a file. gtest builds
 * a new fixture for each test, so the set starts empty every time.
 */
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/render/Images.h"
#include "main/Config/TableDataManager.h"
#include "main/Config/rows/TextCells.h"
#include "main/Logic/ActorSkillEntity.h"
#include "main/Utility/ArtResourceUtility.h"
#include "main/Utility/Utility.h"
#include "tests/support/FreshRun.h"

#include <fmt/format.h>

namespace velmora {
namespace {

using namespace engine;

/// Thousands of rows share a few hundred files, so each name is looked up, and missed, only once.
class TableArt : public test::FreshRun {
protected:
    void expectPicture(const std::string& name, int row) {
        if (!isNew(name)) return;
        EXPECT_TRUE(images().exists(name)) << name << ", named by row " << row;
    }

    void expectSound(const std::string& name, int row) {
        // Blank names are turned away before isNew, so they neither fail nor count as a name in
        // TearDown.
        if (!isFilled(name) || !isNew(name)) return;
        EXPECT_TRUE(files().exists("audio/" + name + ".mp3")) << name << ", named by row " << row;
    }

    // The clip "animation0" is the default; callers whose layouts are played by other names pass
    // their own list.
    void expectLayout(const std::string& name, int row, std::initializer_list<const char*> clips = {"animation0"}) {
        if (!isNew(name)) return;
        // ASSERT leaves just this helper, before the load of a missing file; the caller's loop
        // goes on with its next row.
        ASSERT_TRUE(files().exists(name)) << name << ", named by row " << row;
        const auto layout = layouts().load(name);
        for (const char* clip : clips)
            EXPECT_TRUE(layout->findClip(clip)) << name << " lacks " << clip;
    }

    // Both asks and records: true the first time a name comes, false from then on.
    bool isNew(const std::string& name) { return _seen.insert(name).second; }

    // With empty tables the loops would check nothing and pass; this turns that into a failure.
    void TearDown() override { EXPECT_FALSE(_seen.empty()) << "no row named anything"; }

private:
    std::set<std::string> _seen;
};

TEST_F(TableArt, EveryUnitHasItsHeadBodyFigureAndSounds) {
    for (const auto& unit : tables()._CharacterDataManager) {
        expectPicture(GetArmyIconName(unit), unit.id);
        // Soldiers have a folder of their own: a bodyImage of 12 means csb/quanshenxiang_xb/12.csb
        // for them and csb/quanshenxiang/12.csb for the others.
        expectLayout(fmt::format("csb/quanshenxiang{}/{}.csb", unit.isSoldier() ? "_xb" : "", unit.bodyImage), unit.id);
        expectLayout(GetArmyCSBName(unit), unit.id, {"Stand", "Walk", "Attack", "Skill", "Dead"});
        // An icon number of 0 means that the unit has no skill picture.
        if (unit.skillicon != 0) expectPicture(GetSkillPath(unit.skillicon), unit.id);
        expectSound(unit.hero, unit.id);
        expectSound(unit.die, unit.id);
    }
}

TEST_F(TableArt, EveryShooterHasAProjectileOfItsKindAndEveryImpactIsBaked) {
    for (const auto& unit : tables()._CharacterDataManager) {
        const auto& attack = tables()._SkillDataManager.at(unit.skill1);
        // A first skill without an effect file throws nothing, so there is no projectile to look
        // for.
        if (!isFilled(attack.effectFile)) continue;
        // A hero's projectile is a layout, any other unit's a Sprite. The cast gives null for a
        // null pointer or another kind of node, and the check then fails.
        if (unit.isHero())
            expectLayout(GetSkillCSBNameByTableData(attack, false), unit.id);
        else
            EXPECT_TRUE(dynamic_cast<Sprite*>(makeProjectile(attack, unit).get())) << "row " << unit.id;
    }
    const auto& flights = tables()._SkillAttackEffectDataManager;
    // The impact name already carries its extension, unlike the area and buff names in the next
    // test, which get ".csb" added.
    for (const int id : flights.keys())
        if (const auto& impact = flights.at(id)._EndAnimCSBName; isFilled(impact))
            expectLayout("csb/texiao/pugong/" + impact, id);
}

TEST_F(TableArt, EverySkillHasItsIconEffectSoundAimRingAndMarks) {
    for (const auto& skill : tables()._SkillDataManager) {
        expectSound(skill.audio, skill.id);
        // The order of the cases matters: a skill with an icon is checked by its effect layers
        // even if its effect file ends in "dd". Without an icon, that ending means a plain
        // picture, and another filled name means a layout.
        if (isFilled(skill.icon)) {
            expectPicture(GetSkillIcon(skill), skill.id);
            for (const auto& layer : skill.effectLayouts())
                expectLayout(layer, skill.id);
        } else if (skill.effectFile.ends_with("dd")) {
            expectPicture(skill.effectFile + ".png", skill.id);
        } else if (isFilled(skill.effectFile)) {
            expectLayout(GetSkillCSBNameByTableData(skill, false), skill.id);
        }
    }
    // The ring's clip depends on the shape: a circle plays jinengguangquan1, other shapes
    // jinengguangquan2.
    for (const auto& area : tables()._SkillPosDataManager)
        if (isFilled(area.csb))
            expectLayout(fmt::format("csb/texiao/ui/{}.csb", area.csb), area.id,
                         {area.type == SkillAreaShape::Circle ? "jinengguangquan1" : "jinengguangquan2"});
    for (const auto& buff : tables()._SkillBuffDataManager)
        if (isFilled(buff.attackeffect))
            expectLayout(fmt::format("csb/texiao/jineng/{}.csb", buff.attackeffect), buff.id);
}

TEST_F(TableArt, EveryIconIsBaked) {
    // Generic because the tables have different row types; a row needs just an icon and an id. A
    // blank icon is allowed here, while each item below must have its picture.
    const auto expectIcons = [this](const auto& rows) {
        for (const auto& row : rows)
            if (isFilled(row.icon)) expectPicture(row.icon + ".png", row.id);
    };
    for (const auto& item : tables()._PropDataManager) {
        expectPicture(GetPropPath(item.id), item.id);
        expectPicture(GetEquipQualityImage(item.quality), item.id);
    }
    expectIcons(tables()._TechnologyDataManager);
    expectIcons(tables()._ShopDataManager);
    expectIcons(tables()._eventDataManager);
    // This table is grouped: each element is itself a list of rows.
    for (const auto& day : tables()._sevenTargetConfig)
        expectIcons(day);
}

TEST_F(TableArt, EveryStageHasBothHalvesOfItsGround) {
    // A stage whose img is 3 needs UI_cj_dimian3_1.jpg and UI_cj_dimian3_2.jpg; stages that share
    // a ground are looked up once.
    for (const auto& stage : tables()._LevelDataManager)
        for (const int half : {1, 2})
            expectPicture(fmt::format("meishu/changjing/UI_cj_dimian{}_{}.jpg", stage.img, half), stage.id);
}

} // namespace
} // namespace velmora
