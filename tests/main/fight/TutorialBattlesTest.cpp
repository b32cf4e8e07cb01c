// The campaign's battles that the tutorial leads a new lord into, played headless with the army he has then.

#include "main/fight/AutoPlayer.h"
#include "main/fight/FormationRecord.h"
#include "main/fight/RecordFight.h"
#include "tests/server/TutorialRun.h"

namespace velmora::fight {
namespace {

/// The first battle is the prologue's stage, fought on the first stage's request.
constexpr int FirstBattle = 601;
/// The automatic battle marks no more soldier lines than this.
constexpr int MostLines = 3;

class TutorialBattles : public test::TutorialRun {
protected:
    struct Played {
        int stage;
        bool won;
        double seconds;
    };

    void fight(int stage, int32_t seed, const std::vector<Lent>& lent) override {
        _played.push_back(play(stage == 1 ? FirstBattle : stage, seed, lent));
        if (stage == ChangingStage) _changerAtDialog = changerOnTheField(seed, lent);
    }

    /// Whether the enemy whose figure the tutorial changes at the stage's round-4 dialog is alive when it comes.
    bool changerOnTheField(int32_t seed, const std::vector<Lent>& lent) {
        LiveStage live(installedTables(), {ChangingStage, army(lent), seed});
        for (const auto& [id, unit] : army(lent))
            live.SetSelected(id, true);
        while (live.round() < DialogRound && live.result() == StageResult::Running) {
            live.UpdatePVE();
            live.UpdateFight();
        }
        return std::ranges::any_of(live.battle().stage().units(), [](const Unit& unit) {
            return unit.side == Side::Defender && unit.values.tableId == Changer && unit.alive();
        });
    }

    /// The units that the automatic battle sends out: his battle line and the heroes lent to him.
    std::map<int, OwnedUnit> army(const std::vector<Lent>& lent) {
        const TableDataManager& tables = installedTables();
        std::map<int, OwnedUnit> army;
        const int32_t uid = lord().uid();
        world().transact([&] {
            const server::Lord lord({world(), uid});
            const ArmyBonuses bonuses = lord.bonuses();
            const auto enlist = [&](int32_t id, int level) {
                const CharacterRow& row = tables._CharacterDataManager.at(id);
                const UnitStats base = statsAtLevel(row, level);
                army[id] = {liveStageStats(row, base, {}, bonuses), double(base.attack)};
            };
            int lines = 0;
            for (const auto& [id, unit] : lord.state().units)
                if (unit.inBattleLine && (isHeroId(id) || ++lines <= MostLines)) enlist(id, unit.level);
            // The tutorial lends its heroes to the client alone.
            for (const auto& [id, level] : lent)
                enlist(id, level);
        });
        return army;
    }

    /// A battle, as the automatic battle plays it with the lord's army and the heroes lent to him.
    Played play(int battle, int32_t seed, const std::vector<Lent>& lent) {
        const TableDataManager& tables = installedTables();
        std::vector<FormationTeam> formation;
        const int32_t uid = lord().uid();
        world().transact([&] {
            const server::Lord lord({world(), uid});
            for (const auto& [hero, soldier, row, column] : lord.state().formations[0].slots)
                formation.push_back(
                    {hero, lord.formationStats(hero), soldier, lord.formationStats(soldier), row, column});
        });
        if (tables._LevelDataManager.at(battle).pvp != 0) {
            FightInfo record = formationStageRecord(tables, battle, formation);
            record.seed = seed;
            const FightInfo played = CalculateFightInfo(tables, record);
            return {battle, played.result == FightInfo::AttackerWon, played.time / 1000.0};
        }
        const PlayedStage played = playLiveStage(tables, {battle, army(lent), seed});
        return {battle, played.result == StageResult::AttackerWon, played.seconds};
    }

    static constexpr int ChangingStage = 3, DialogRound = 4, Changer = 9001;

    std::vector<Played> _played;
    bool _changerAtDialog = false;
};

TEST_F(TutorialBattles, ANewLordWinsEveryStageThatTheTutorialSendsHimTo) {
    playUpTo(FinishedStep);
    ASSERT_EQ(_played.size(), 12u);
    for (const auto& [stage, won, seconds] : _played)
        EXPECT_TRUE(won) << "stage " << stage << " after " << seconds << " s";
    EXPECT_TRUE(_changerAtDialog) << "the third stage's round-4 dialog changes a figure on the field";
}

/// Whichever hero the tutorial's recruit brings leads the formation to its first victory: he ranks above the hero of
/// the gift on the formation screen.
TEST_F(TutorialBattles, TheFirstFormationStageFallsToAnyHeroTheTutorialRecruitMayBring) {
    playUpTo(17);
    const TableDataManager& tables = installedTables();
    const LevelRow& stage = tables._LevelDataManager.at(10);
    ASSERT_NE(stage.pvp, 0);
    const auto built = state().formations[0];
    ASSERT_EQ(built.slots.size(), 1u);
    std::set<int> laterForms;
    for (const ChangeRow& step : tables._ChangeDataManager)
        laterForms.insert(step.newid);
    int tried = 0;
    for (const CharacterRow& row : tables._CharacterDataManager) {
        if (!row.isHero() || row.type1 == CharacterRow::NoFamily || laterForms.contains(row.id) || row.quality < 4)
            continue;
        ++tried;
        ASSERT_GT(row.quality, unitRow(GiftHero).quality);
        std::vector<FormationTeam> formation;
        const int32_t uid = lord().uid();
        world().transact([&] {
            server::Lord lord({world(), uid});
            const bool added = !lord.owns(row.id);
            // In place of the recruited hero, wearing what he wears.
            if (added) lord.addUnit(row.id) = {.level = 1, .inBattleLine = true};
            lord.unit(row.id).equipment = lord.unit(_recruited).equipment;
            const int32_t hero = row.id;
            const int32_t soldier = built.slots[0].soldierId;
            formation.push_back({hero, lord.formationStats(hero), soldier, lord.formationStats(soldier),
                                 built.slots[0].row, built.slots[0].column});
            if (added) lord.removeUnit(row.id);
        });
        FightInfo record = formationStageRecord(tables, stage.index, formation);
        record.seed = row.id;
        const FightInfo out = CalculateFightInfo(tables, record);
        EXPECT_EQ(out.result, FightInfo::AttackerWon) << formation[0].heroId;
    }
    EXPECT_GT(tried, 10);
}

/// The first battle must not end before the chapter's last step in it: the lent heroes' skill, cast on the field. With
/// every unit marked from the start it ends sooner than when the chapter sends them in one by one, and no longer runs
/// unpaused than the chapter's pre-delays and the steps that end by themselves while it runs.
TEST_F(TutorialBattles, TheFirstBattleOutlastsItsChapter) {
    constexpr int LastStepInBattle = 16;
    constexpr double GivenPreDelay = 10;
    double running = 0;
    for (const GuideStepRecord& row : installedTables()._GuideDataManager[1]) {
        if (row.id > LastStepInBattle) continue;
        running += row.delaytime;
        if (row.autoend == 1 && row.pausebattle == 0) running += row.endtime;
    }
    running = std::max(running, GivenPreDelay);
    const std::vector<Lent> lent{{5761, 100}, {5707, 99}, {5734, 98}, {5729, 97}, {5731, 96}};
    for (const int32_t seed : {1, 2, 3, 4}) {
        const Played played = play(FirstBattle, seed, lent);
        EXPECT_TRUE(played.won) << seed;
        EXPECT_GT(played.seconds, running) << seed;
    }
}

} // namespace
} // namespace velmora::fight
