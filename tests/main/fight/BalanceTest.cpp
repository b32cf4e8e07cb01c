// The campaign's difficulty, by headless play of the shipped tables. Data/source/curves.tsv and tuning.tsv set it.

#include "main/Config/TableDataManager.h"
#include "main/fight/AutoPlayer.h"
#include "main/fight/FormationRecord.h"
#include "main/fight/RecordFight.h"
#include "protocol/StateCodes.h"
#include "protocol/messages/Stages.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"

namespace velmora::fight {
namespace {

constexpr int CampaignStages = 600;
/// The automatic battle marks no more soldier lines than this.
constexpr int MostLines = 3;

const LevelRow& stageRow(int stage) {
    return installedTables()._LevelDataManager.at(stage);
}

/// What a lord brings to a live stage and to a formation stage.
struct Army {
    void enlist(int id, int level, UnitStats equipment, const ArmyBonuses& bonuses) {
        const CharacterRow& row = installedTables()._CharacterDataManager.at(id);
        const UnitStats base = statsAtLevel(row, level);
        battleLine[id] = {liveStageStats(row, base, equipment, bonuses), double(base.attack + equipment.attack)};
    }

    bool wins(int stage, int32_t seed) const {
        const TableDataManager& tables = installedTables();
        if (stageRow(stage).pvp == 0)
            return playLiveStage(tables, {stage, battleLine, seed}).result == StageResult::AttackerWon;
        FightInfo record = formationStageRecord(tables, stage, formation);
        record.seed = seed;
        return CalculateFightInfo(tables, record).result == FightInfo::AttackerWon;
    }

    std::map<int, OwnedUnit> battleLine;
    std::vector<FormationTeam> formation;
};

int advanced(int armyId, int steps) {
    for (; steps > 0; --steps)
        if (const ChangeRow* step = installedTables().nextStep(armyId); step && step->newid != 0) armyId = step->newid;
    return armyId;
}

/// The army of a lord who keeps up without excelling: the three starting heroes, joined by one more whenever a
/// formation has room, and the three kinds of footmen. All are of his level, and are reborn, advanced and equipped at a
/// steady pace. He has no runes and researches nothing else, which leaves a real player room to do better.
Army armyOfLevel(int level) {
    struct Block {
        int hero, soldier, row, column;
    };
    constexpr Block Blocks[] = {{5589, 10151, 6, 25},  {5542, 10076, 16, 25}, {5566, 10001, 11, 9},
                                {5563, 10076, 11, 25}, {5515, 10001, 6, 9},   {5487, 10151, 11, 17},
                                {5455, 10001, 16, 9}};
    constexpr int LevelsPerRebirth = 30, LevelsPerAdvancement = 5, LevelsPerPiece = 10, LevelsPerGrade = 20;
    constexpr int FirstPiece = 25001, Series = 8, PiecesPerSeries = 9;

    const TableDataManager& tables = installedTables();
    ArmyBonuses bonuses{tables};
    for (const TechnologyRow* row : tables.technologyLevels(TechValType::FormationHeroes))
        if (row->unval1 <= level) bonuses.technologyRows[row->valtype] = row->id;
    UnitStats equipment;
    for (int series = 0; series < std::min(level / LevelsPerPiece, Series); ++series)
        equipment += equipmentStats(tables, FirstPiece + series * PiecesPerSeries + level / LevelsPerGrade, level);

    Army army;
    for (const Block& block : std::span(Blocks).first(size_t(bonuses.heroLimit()))) {
        const int hero = advanced(block.hero, level / LevelsPerRebirth);
        const int soldier = advanced(block.soldier, level / LevelsPerAdvancement);
        army.enlist(hero, level, equipment, bonuses);
        army.enlist(soldier, level, {}, bonuses);
        army.formation.push_back(
            {hero, army.battleLine[hero].stats, soldier, army.battleLine[soldier].stats, block.row, block.column});
    }
    return army;
}

class BalanceTest : public test::ServerRun {
protected:
    /// His battle line as the automatic battle sends it out, and his first formation. Seeded lords wear nothing.
    Army armyOf(const test::Visitor& visitor) {
        Army army;
        world().transact([&] {
            const server::Lord lord({world(), visitor.uid()});
            int lines = 0;
            for (const auto& [id, unit] : lord.state().units)
                if (unit.inBattleLine && (isHeroId(id) || ++lines <= MostLines))
                    army.enlist(id, unit.level, {}, lord.bonuses());
            for (const auto& [hero, soldier, row, column] : lord.state().formations[0].slots)
                army.formation.push_back(
                    {hero, lord.formationStats(hero), soldier, lord.formationStats(soldier), row, column});
        });
        return army;
    }

    /// Stage after stage with no time passing. The server refuses him when his level or his orders fall short.
    void expectMarch(test::Visitor lord, int firstStage, int lastStage) {
        for (int stage = firstStage; stage <= lastStage; ++stage) {
            SCOPED_TRACE(fmt::format("stage {}", stage));
            const auto entry = lord.ask<msg::Stage>({.stageId = stageRow(stage).id});
            ASSERT_EQ(entry.result, PacketState::Success) << surroundings.log.back();
            const Army army = armyOf(lord);
            for (const int32_t seed : {entry.seed, stage})
                EXPECT_TRUE(army.wins(stage, seed)) << "seed " << seed;
            ASSERT_EQ(lord.ask<msg::StageEnd>({.won = true}).result, PacketState::Success);
        }
    }
};

TEST_F(BalanceTest, ANewLordClearsTwelveStagesInOneSittingWithWhatHeStartsWith) {
    expectMarch(registerLord("newlord"), 1, 12);
}

TEST_F(BalanceTest, TheSeededLordFinishesHisChapter) {
    expectMarch(logIn("demo"), 26, 30);
}

TEST_F(BalanceTest, AnArmyThatNeverGrowsIsStoppedInTheSecondChapter) {
    const Army starters = armyOf(registerLord("newlord"));
    for (const int stage : {19, 20})
        EXPECT_FALSE(starters.wins(stage, 1)) << "stage " << stage;
}

TEST_F(BalanceTest, TheFirstBossBeatsAnySingleBlock) {
    const Army starters = armyOf(registerLord("newlord"));
    for (const FormationTeam& block : starters.formation)
        EXPECT_FALSE((Army{.battleLine = {}, .formation = {block}}.wins(10, 1))) << "hero " << block.heroId;
}

/// A chapter's two hardest stages are its last live one and its boss.
TEST(Balance, EveryChapterIsWonAtTheLevelThatOpensIt) {
    for (int boss = LevelsPerChapter; boss <= CampaignStages; boss += LevelsPerChapter)
        for (const int stage : {boss - 1, boss})
            EXPECT_TRUE(armyOfLevel(stageRow(stage).lvlock).wins(stage, stage)) << "stage " << stage;
}

TEST(Balance, AnArmyOfAThirdOfThatLevelLoses) {
    for (const int boss : {30, 60, 100, 200, 300, 450, CampaignStages})
        for (const int stage : {boss - 1, boss})
            EXPECT_FALSE(armyOfLevel(stageRow(stage).lvlock / 3).wins(stage, stage)) << "stage " << stage;
}

} // namespace
} // namespace velmora::fight
