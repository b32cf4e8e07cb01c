// The campaign's difficulty, by headless play of the shipped tables. Data/source/curves.tsv and tuning.tsv set it.

#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/fight/AutoPlayer.h"
#include "main/fight/FormationRecord.h"
#include "main/fight/RecordFight.h"
#include "protocol/StateCodes.h"
#include "protocol/messages/Equipment.h"
#include "protocol/messages/Formation.h"
#include "protocol/messages/Items.h"
#include "protocol/messages/Player.h"
#include "protocol/messages/Stages.h"
#include "protocol/messages/Units.h"
#include "server/lord/Lord.h"
#include "tests/support/ServerRun.h"

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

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

bool sameArmy(const Army& one, const Army& other) {
    const auto sameUnit = [](const auto& a, const auto& b) {
        return a.first == b.first && a.second.stats == b.second.stats && a.second.skillAttack == b.second.skillAttack;
    };
    const auto sameTeam = [](const FormationTeam& a, const FormationTeam& b) {
        return a.heroId == b.heroId && a.hero == b.hero && a.soldierId == b.soldierId && a.soldier == b.soldier &&
               a.row == b.row && a.column == b.column;
    };
    return std::ranges::equal(one.battleLine, other.battleLine, sameUnit) &&
           std::ranges::equal(one.formation, other.formation, sameTeam);
}

/// The fights that the coming requests are likely to bring, fought ahead side by side: the stages he means to fight,
/// with the seeds of the server's next draws and the army he has now. A fight is taken from them only when its stage,
/// seed and army are the very ones in play, so each result is that of the fight he meets; any other is fought then.
/// A worker for each core takes them in the order in which they will be asked for, so the first to be needed is the
/// first done, and those that a lost fight or a changed army makes vain are never begun.
class FightsAhead {
public:
    /// More than a visit's orders pay for (about twenty fights), so that all of a visit's fights go at once where
    /// there are cores for them.
    static constexpr size_t MostAhead = 24;

    FightsAhead() {
        for (unsigned worker = 0; worker < std::max(std::thread::hardware_concurrency(), 1U); ++worker)
            _workers.emplace_back([this] { work(); });
    }
    /// A fight under way is let finish.
    ~FightsAhead() {
        {
            const std::scoped_lock lock(_mutex);
            _stopping = true;
            _ahead.clear();
        }
        _wake.notify_all();
    }
    FightsAhead(const FightsAhead&) = delete;
    FightsAhead& operator=(const FightsAhead&) = delete;

    /// `stages` are those of the next requests, in order, should each be won.
    void foresee(const Army& army, engine::Random draws, std::span<const int> stages) {
        const std::scoped_lock lock(_mutex);
        std::vector<std::shared_ptr<Fight>> kept;
        for (const int stage : stages.first(std::min(stages.size(), MostAhead))) {
            const int32_t seed = draws.between(1, INT32_MAX);
            if (const auto same = find(army, stage, seed); same != _ahead.end()) {
                kept.push_back(std::move(*same));
                _ahead.erase(same);
                continue;
            }
            kept.push_back(std::make_shared<Fight>(stage, seed, army));
        }
        _ahead = std::move(kept);
        _wake.notify_all();
    }

    bool wins(const Army& army, int stage, int32_t seed) {
        std::shared_ptr<Fight> fight;
        {
            const std::scoped_lock lock(_mutex);
            const auto same = find(army, stage, seed);
            if (same == _ahead.end()) {
                _ahead.clear();
            } else {
                fight = *same;
                _ahead.erase(_ahead.begin(), same + 1);
                // Not begun yet: fought here rather than waited for.
                if (std::exchange(fight->begun, true) == false) fight.reset();
            }
        }
        return fight ? fight->won.get() : army.wins(stage, seed);
    }

    /// What is under way is let run out apart, rather than waited for; the rest is never fought.
    void drop() {
        const std::scoped_lock lock(_mutex);
        _ahead.clear();
    }

private:
    struct Fight {
        Fight(int stage, int32_t seed, Army army) : stage(stage), seed(seed), army(std::move(army)) {}

        int stage = 0;
        int32_t seed = 0;
        Army army;
        bool begun = false; ///< under the lock
        std::promise<bool> outcome;
        std::future<bool> won = outcome.get_future();
    };

    std::vector<std::shared_ptr<Fight>>::iterator find(const Army& army, int stage, int32_t seed) {
        return std::ranges::find_if(_ahead, [&](const std::shared_ptr<Fight>& ahead) {
            return ahead->stage == stage && ahead->seed == seed && sameArmy(ahead->army, army);
        });
    }

    void work() {
        for (;;) {
            std::shared_ptr<Fight> fight;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [&] {
                    const auto next = std::ranges::find(_ahead, false, [](const auto& ahead) { return ahead->begun; });
                    if (next != _ahead.end()) fight = *next;
                    return _stopping || fight;
                });
                if (_stopping) return;
                fight->begun = true;
            }
            try {
                fight->outcome.set_value(fight->army.wins(fight->stage, fight->seed));
            } catch (...) {
                fight->outcome.set_exception(std::current_exception());
            }
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    /// In the order in which they will be asked for.
    std::vector<std::shared_ptr<Fight>> _ahead;
    /// Last, so that they are joined before the rest goes.
    std::vector<std::jthread> _workers;
};

int advanced(int armyId, int steps) {
    for (; steps > 0; --steps)
        if (const ChangeRow* step = installedTables().nextStep(armyId); step && step->newid != 0) armyId = step->newid;
    return armyId;
}

/// As the soldier screen and the server allow: no step from the top quality, nor to one that research has not opened.
int advancedSoldier(int armyId, int steps, const ArmyBonuses& bonuses) {
    constexpr int TopQuality = 6;
    const auto& units = installedTables()._CharacterDataManager;
    for (; steps > 0 && units.at(armyId).quality < TopQuality; --steps) {
        const ChangeRow* step = installedTables().nextStep(armyId);
        if (!step || step->newid == 0 || units.at(step->newid).quality > bonuses.soldierStage()) break;
        armyId = step->newid;
    }
    return armyId;
}

/// The army of a lord who keeps up without excelling: the three starting heroes, joined by one more whenever a
/// formation has room, and the three kinds of footmen. All are of his level, and are reborn, advanced and equipped at a
/// steady pace, his soldiers as far as the research of their stage allows. He has no runes and researches nothing
/// else, which leaves a real player room to do better.
struct Block {
    int hero, soldier, row, column;
};
constexpr Block Blocks[] = {{5589, 10151, 6, 25}, {5542, 10076, 16, 25}, {5566, 10001, 11, 9}, {5563, 10076, 11, 25},
                            {5515, 10001, 6, 9},  {5487, 10151, 11, 17}, {5455, 10001, 16, 9}};

Army armyOfLevel(int level) {
    constexpr int LevelsPerRebirth = 30, LevelsPerAdvancement = 5, LevelsPerPiece = 10, LevelsPerGrade = 20;
    constexpr int FirstPiece = 25001, Series = 8, PiecesPerSeries = 9;

    const TableDataManager& tables = installedTables();
    ArmyBonuses bonuses{tables};
    for (const int valtype : {TechValType::FormationHeroes, TechValType::SoldierStage})
        for (const TechnologyRow* row : tables.technologyLevels(valtype))
            if (row->unval1 <= level) bonuses.technologyRows[row->valtype] = row->id;
    UnitStats equipment;
    for (int series = 0; series < std::min(level / LevelsPerPiece, Series); ++series)
        equipment += equipmentStats(tables, FirstPiece + series * PiecesPerSeries + level / LevelsPerGrade, level);

    Army army;
    for (const Block& block : std::span(Blocks).first(size_t(bonuses.heroLimit()))) {
        const int hero = advanced(block.hero, level / LevelsPerRebirth);
        const int soldier = advancedSoldier(block.soldier, level / LevelsPerAdvancement, bonuses);
        army.enlist(hero, level, equipment, bonuses);
        army.enlist(soldier, level, {}, bonuses);
        army.formation.push_back(
            {hero, army.battleLine[hero].stats, soldier, army.battleLine[soldier].stats, block.row, block.column});
    }
    return army;
}

/// Its newcomers start past the tutorial, with the army of such a newcomer; the tutorial's own battles, with its kit
/// and lent heroes, are held elsewhere.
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

/// A lord of VIP 0 who comes back every twelve hours and does what the day offers: the tavern's free turn and its
/// heroes, his strongest heroes in the battle line, every drill slot, his level-up items and advancement; then the
/// frontier stage while he wins it, and his other orders on the stages behind him. He fights by the client's rules
/// with the army the server holds.
class DailyLoop : public BalanceTest {
protected:
    static constexpr int LastOfSecondChapter = 20, LastOfThirdChapter = 30;

    int stagesCleared() {
        int stages = 0;
        world().transact([&] { stages = server::Lord({world(), _uid}).stagesCleared(); });
        return stages;
    }
    std::vector<int32_t> ownUnits() {
        std::vector<int32_t> ids;
        world().transact([&] {
            for (const auto& [id, unit] : server::Lord({world(), _uid}).state().units)
                ids.push_back(id);
        });
        return ids;
    }

    server::LordState state() {
        server::LordState copy;
        world().transact([&] { copy = world().record<server::LordState>(_uid); });
        return copy;
    }
    /// What read finds in his state, without a copy of it. The state is read as saved, not watched for changes to push
    /// as a handler's is: it does not change.
    template <class Read>
    auto inState(Read read) {
        std::invoke_result_t<Read, const server::LordState&> found{};
        world().transact([&] { found = read(std::as_const(world().record<server::LordState>(_uid))); });
        return found;
    }

    void visit(test::Visitor lord) {
        _uid = lord.uid();
        // The tavern: its free turn, then every hero on offer while there is room.
        lord.ask<msg::Recruit>({1});
        for (int slot = G_VALUE_RECRUIT_INDEX1; slot <= G_VALUE_RECRUIT_INDEX5; ++slot) {
            int32_t hero = 0;
            world().transact([&] { hero = server::Lord({world(), _uid}).value(PlayerValueType(slot)); });
            if (hero != 0) lord.ask<msg::HeroEmploy>({hero, true});
        }
        fieldTheStrongest(lord);
        // Drill, those in the battle line first, for as much experience as his copper buys; then level-up items and
        // advancement. The server refuses what cannot be done.
        auto units = ownUnits();
        if (_wholeLoop) {
            const auto fighting = fighters();
            std::erase_if(units, [&](int32_t id) { return isHeroId(id) && !fighting.contains(id); });
        }
        const auto inLine = inState([](const server::LordState& own) {
            std::set<int32_t> ids;
            for (const auto& [id, unit] : own.units)
                if (unit.inBattleLine) ids.insert(id);
            return ids;
        });
        std::stable_partition(units.begin(), units.end(), [&](int32_t id) { return inLine.contains(id); });
        for (const int32_t id : units)
            if (lord.ask<msg::Train>({{{id, 2}}}).result != PacketState::Success) lord.ask<msg::Train>({{{id, 1}}});
        for (const int32_t id : units) {
            lord.ask<msg::ExpUp>({id, msg::ExpUp::MostAtOnce});
            if (!isHeroId(id)) lord.ask<msg::SoldierUp>({id});
        }
        // Then, in the whole loop, what copper is left goes to his equipment, research and runes.
        if (_wholeLoop) {
            arrangeFormation(lord);
            research(lord);
            forge(lord);
            dress(lord);
            recast(lord);
            strengthen(lord);
            setRunes(lord);
        }
        // The frontier, while he wins it.
        for (;;) {
            const int stage = stagesCleared() + 1;
            if (stage > CampaignStages) break;
            foresee(lord, [&](int ahead) { return stage + ahead; });
            const auto entry = lord.ask<msg::Stage>({.stageId = stageRow(stage).id});
            if (entry.result != PacketState::Success) break;
            const bool won = _fightsAhead.wins(armyOf(lord), stage, entry.seed);
            lord.ask<msg::StageEnd>({.won = won});
            if (!won) break;
        }
        // The orders left, on the last stage behind him: he may not sweep below VIP 1, so he fights it again.
        for (int stage = stagesCleared(); stage > 0;) {
            foresee(lord, [&](int) { return stage; });
            const auto entry = lord.ask<msg::Stage>({.stageId = stageRow(stage).id});
            if (entry.result != PacketState::Success) break;
            const bool won = _fightsAhead.wins(armyOf(lord), stage, entry.seed);
            lord.ask<msg::StageEnd>({.won = won});
            if (!won) break;
        }
        _fightsAhead.drop();
    }

    /// Fights ahead the stages that the next requests would bring, the ahead-th of them `stageAt(ahead)`, as far as
    /// his orders and his level let the server open them, should he win every one.
    void foresee(test::Visitor& lord, const std::function<int(int)>& stageAt) {
        const auto [orders, level] = inState([](const server::LordState& own) {
            return std::pair(own.value(G_VALUE_MORDERS), own.value(G_VALUE_LEVEL));
        });
        std::vector<int> stages;
        for (int ahead = 0, left = orders; ahead < int(FightsAhead::MostAhead); ++ahead) {
            const int stage = stageAt(ahead);
            if (stage < 1 || stage > CampaignStages) break;
            const LevelRow& row = stageRow(stage);
            if (row.lvlock > level || row.tili > left) break;
            stages.push_back(stage);
            left -= row.tili;
        }
        _fightsAhead.foresee(armyOf(lord), world().rng, stages);
    }

    bool fielded(int32_t id) {
        bool inLine = false;
        world().transact([&] { inLine = server::Lord({world(), _uid}).unit(id).inBattleLine; });
        return inLine;
    }

    /// As many of his strongest heroes as the battle line holds.
    void fieldTheStrongest(test::Visitor& lord) {
        constexpr int FourthHeroLevel = 8, FifthHeroLevel = 15;
        std::vector<std::pair<double, int32_t>> heroes;
        int room = 3;
        world().transact([&] {
            const server::Lord own({world(), _uid});
            room = own.level() >= FifthHeroLevel ? 5 : own.level() >= FourthHeroLevel ? 4 : 3;
            for (const auto& [id, unit] : own.state().units)
                if (isHeroId(id)) heroes.emplace_back(server::unitPower(id, own.formationStats(id)), id);
        });
        std::ranges::sort(heroes, std::greater{});
        for (size_t rank = 0; rank < heroes.size(); ++rank)
            if (rank >= size_t(room) && fielded(heroes[rank].second))
                lord.ask<msg::HeroUse>({heroes[rank].second, false});
        for (size_t rank = 0; rank < std::min(heroes.size(), size_t(room)); ++rank)
            if (!fielded(heroes[rank].second)) lord.ask<msg::HeroUse>({heroes[rank].second, true});
    }

    /// (quality, level) of a piece, for the better of two.
    static std::pair<int, int> worth(const server::Item& item) {
        return {installedTables()._PropDataManager.at(item.tableId).quality, item.level};
    }
    static const PropRow* pieceRow(const server::Item& item) {
        const PropRow* row = installedTables()._PropDataManager.find(item.tableId);
        return row && row->isEquipment() ? row : nullptr;
    }

    /// The best free piece for a slot, if it beats what is there.
    static std::optional<uint32_t> betterPiece(const server::LordState& own, int slot, uint32_t wornId) {
        std::optional<uint32_t> best;
        std::pair<int, int> bar{-1, -1};
        if (const auto worn = own.items.find(wornId); wornId != 0 && worn != own.items.end()) bar = worth(worn->second);
        for (const auto& [id, item] : own.items) {
            const PropRow* row = pieceRow(item);
            if (!row || item.used || row->subtype != slot + 1 || worth(item) <= bar) continue;
            bar = worth(item);
            best = id;
        }
        return best;
    }

    /// His strongest heroes, as many as a formation holds, each with one of his strongest soldier lines, in the
    /// places of the model army.
    void arrangeFormation(test::Visitor& lord) {
        std::vector<std::pair<double, int32_t>> heroes, soldiers;
        size_t room = 0;
        world().transact([&] {
            const server::Lord own({world(), _uid});
            room = size_t(own.bonuses().heroLimit());
            for (const auto& [id, unit] : own.state().units)
                (isHeroId(id) ? heroes : soldiers).emplace_back(server::unitPower(id, own.formationStats(id)), id);
        });
        std::ranges::sort(heroes, std::greater{});
        std::ranges::sort(soldiers, std::greater{});
        if (heroes.empty() || soldiers.empty()) return;
        msg::FormationBlock block{.teamIndex = 0, .slots = {}};
        for (size_t rank = 0; rank < std::min({room, heroes.size(), std::size(Blocks)}); ++rank)
            block.slots.push_back({heroes[rank].second,
                                   soldiers[rank % std::min<size_t>(soldiers.size(), MostLines)].second,
                                   Blocks[rank].row, Blocks[rank].column});
        lord.ask<msg::FormationSave>({{block}});
    }

    /// The heroes who fight: in the battle line, or in the first formation.
    std::set<int32_t> fighters() {
        return inState([](const server::LordState& own) { return fightersIn(own); });
    }
    static std::set<int32_t> fightersIn(const server::LordState& own) {
        std::set<int32_t> ids;
        for (const auto& [id, unit] : own.units)
            if (isHeroId(id) && unit.inBattleLine) ids.insert(id);
        for (const auto& slot : own.formations[0].slots)
            ids.insert(slot.heroId);
        return ids;
    }

    /// The next level of every technology that his level opens, those that count most in a fight first: the
    /// formation's room, the soldiers' stage, their classes, then the heroes' kinds and the lines he lacks. What runs
    /// goes on running.
    void research(test::Visitor& lord) {
        const TableDataManager& tables = installedTables();
        const server::LordState own = state();
        const auto rank = [](int valtype) {
            if (valtype == TechValType::FormationHeroes) return 0;
            if (valtype == TechValType::SoldierStage) return 1;
            return valtype >= TechValType::FirstSoldierClass && valtype <= TechValType::LastSoldierClass ? 2 : 3;
        };
        std::set<std::pair<int, int>> valtypes;
        // What counts in a fight, and what brings copper.
        for (const TechnologyRow& row : tables._TechnologyDataManager)
            if (row.valtype != TechValType::CitySupplies && row.valtype < TechValType::HeroDrill)
                valtypes.emplace(rank(row.valtype), row.valtype);
        for (const auto& [order, valtype] : valtypes) {
            const auto levels = tables.technologyLevels(valtype);
            const auto reached = own.technologyRows.find(valtype);
            size_t next = 0;
            if (reached != own.technologyRows.end())
                next = size_t(std::ranges::find(levels, reached->second, &TechnologyRow::id) - levels.begin()) + 1;
            if (next >= levels.size() || _researching[valtype] == levels[next]->id) continue;
            if (lord.ask<msg::TechResearch>({levels[next]->id}).result == PacketState::Success)
                _researching[valtype] = levels[next]->id;
        }
    }

    /// Every refresh that is free or that he has an order for, and every offer that someone in the line would wear.
    void forge(test::Visitor& lord) {
        for (const auto kind : {msg::ForgeRefresh_High, msg::ForgeRefresh_Middle, msg::ForgeRefresh_Low}) {
            if (lord.ask<msg::ForgeRefresh>({kind}).result != PacketState::Success) continue;
            const auto offers = lord.pushes<msg::ForgeNotify>();
            if (offers.empty()) continue;
            for (const auto& [slot, itemId, bought] : offers.back().entries) {
                const PropRow* row = installedTables()._PropDataManager.find(itemId);
                if (bought || !row || !row->isEquipment() || !wanted(*row)) continue;
                lord.ask<msg::ForgeBuy>({slot});
            }
        }
    }

    bool wanted(const PropRow& offer) {
        return inState([&](const server::LordState& own) {
            for (const int32_t id : fightersIn(own)) {
                const server::Unit& unit = own.units.at(id);
                const uint32_t worn = unit.equipment[size_t(offer.subtype - 2)];
                const auto found = own.items.find(worn);
                if (worn == 0 || found == own.items.end() || worth(found->second).first < offer.quality) return true;
            }
            return false;
        });
    }

    /// Those in the line take the best free pieces; those out of it give theirs back.
    void dress(test::Visitor& lord) {
        const auto fighting = fighters();
        for (const auto& [id, unit] : state().units)
            if (isHeroId(id) && !fighting.contains(id)) {
                std::vector<int32_t> worn;
                for (const uint32_t piece : unit.equipment)
                    if (piece != 0) worn.push_back(int32_t(piece));
                if (!worn.empty()) lord.ask<msg::FullEquip>({id, worn});
            }
        // A piece fits one slot only, so what he puts on in one slot leaves the others' choice as it was.
        for (const int32_t id : fighting) {
            const auto better = inState([&](const server::LordState& own) {
                std::array<std::optional<uint32_t>, EquipSlotCount> pieces;
                for (int slot = 0; slot < EquipSlotCount; ++slot)
                    pieces[size_t(slot)] = betterPiece(own, slot, own.units.at(id).equipment[size_t(slot)]);
                return pieces;
            });
            for (const auto& piece : better)
                if (piece) lord.ask<msg::EquipUse>({id, int32_t(*piece)});
        }
    }

    /// Each rare worn piece that has its material free and its copper.
    void recast(test::Visitor& lord) {
        const server::LordState own = state();
        for (const auto& [id, unit] : own.units)
            for (const uint32_t piece : unit.equipment) {
                const auto worn = own.items.find(piece);
                if (piece == 0 || worn == own.items.end()) continue;
                const RecastRow* row = installedTables()._RecastDataManager.find(worn->second.tableId);
                if (!row) continue;
                std::vector<int32_t> materials;
                for (const auto& [materialId, item] : own.items)
                    if (!item.used && materialId != piece && item.tableId == row->recastcost &&
                        int(materials.size()) < row->costnumber)
                        materials.push_back(int32_t(materialId));
                if (int(materials.size()) == row->costnumber) lord.ask<msg::WarriorRecast>({int32_t(piece), materials});
            }
    }

    /// With what copper is left, the lowest worn piece of those who fight, one level at a time, up to his level. He
    /// reads his state once and follows it by what the server pushes, as his client does.
    void strengthen(test::Visitor& lord) {
        constexpr int MostSteps = 400;
        std::vector<uint32_t> worn; ///< in the order in which he looks them over
        std::map<uint32_t, int32_t> levels;
        int32_t lordLevel = 0;
        world().transact([&] {
            const server::LordState& own = server::Lord({world(), _uid}).state();
            lordLevel = own.value(G_VALUE_LEVEL);
            for (const int32_t id : fightersIn(own))
                for (const uint32_t piece : own.units.at(id).equipment)
                    if (const auto found = own.items.find(piece); piece != 0 && found != own.items.end()) {
                        worn.push_back(piece);
                        levels[piece] = found->second.level;
                    }
        });
        for (int step = 0; step < MostSteps; ++step) {
            std::optional<std::pair<int, uint32_t>> lowest;
            for (const uint32_t piece : worn)
                if (const auto found = levels.find(piece);
                    found != levels.end() && found->second < lordLevel && (!lowest || found->second < lowest->first))
                    lowest = std::pair(found->second, piece);
            if (!lowest || lord.ask<msg::WarriorStreng>({int32_t(lowest->second), 1}).result != PacketState::Success)
                return;
            for (const auto& push : lord.pushes<msg::ItemNotify>())
                for (const auto& entry : push.entries)
                    if (entry.count == 0)
                        levels.erase(entry.serverId);
                    else if (levels.contains(entry.serverId))
                        levels[entry.serverId] = int32_t(entry.level);
            for (const auto& push : lord.pushes<msg::ValueNotify>())
                for (const auto& entry : push.entries)
                    if (entry.type == G_VALUE_LEVEL) lordLevel = entry.value;
        }
    }

    /// Merges every three runes of a kind, and fills each empty slot of the war flag with the best that fits.
    void setRunes(test::Visitor& lord) {
        constexpr int WarFlagLevel = 30, RunesPerMerge = 3;
        if (state().value(G_VALUE_LEVEL) < WarFlagLevel) return;
        for (const auto& [id, item] : state().items) {
            const PropRow* row = installedTables()._PropDataManager.find(item.tableId);
            if (row && row->isRune() && !item.used && item.count >= RunesPerMerge)
                lord.ask<msg::ZhanqiMergeRune>({int32_t(id), item.count});
        }
        for (uint8_t slot = 0; slot < RuneSlotCount; ++slot) {
            const server::LordState own = state();
            if (own.runes[slot] != 0) continue;
            std::vector<std::pair<int, uint32_t>> runes;
            for (const auto& [id, item] : own.items)
                if (const PropRow* row = installedTables()._PropDataManager.find(item.tableId);
                    row && row->isRune() && !item.used)
                    runes.emplace_back(row->id2, id);
            std::ranges::sort(runes, std::greater{});
            for (const auto& [level, id] : runes)
                if (lord.ask<msg::ZhanqiMountRune>({slot, int32_t(id)}).result == PacketState::Success) break;
        }
    }

    FightsAhead _fightsAhead;
    bool _wholeLoop = false;
    std::map<int, int> _researching; ///< the row last started, by valtype
    int32_t _uid = 0;
};

TEST_F(DailyLoop, ANewLordClearsTheSecondChapterOnHisFirstDayAndTheThirdWithinAWeek) {
    constexpr int VisitsADay = 2, Days = 7;
    registerPastTutorial("newlord");
    for (int number = 1; number <= VisitsADay * Days; ++number) {
        visit(logIn("newlord"));
        if (number == VisitsADay) {
            EXPECT_GE(stagesCleared(), LastOfSecondChapter) << "after the first day";
        }
        world().runCommand("clock 12h");
    }
    EXPECT_GE(stagesCleared(), LastOfThirdChapter) << "after a week";
}

/// With the forge, his equipment, research and runes as well, by the same two visits a day. It prints the day on which
/// each chapter fell. Half a year of live stages takes minutes even when optimised, so the sanitized run of `./test`
/// leaves it out.
TEST_F(DailyLoop, TheWholeLoopClearsTheTenthChapterInTwoWeeksAndTheLastInHalfAYear) {
    constexpr int VisitsADay = 2, MostDays = 180, TenthChapterDays = 14, EarliestLastDay = 45;
    _wholeLoop = true;
    registerPastTutorial("newlord");
    std::map<int, int> dayOfChapter;
    for (int number = 0; number < VisitsADay * MostDays && stagesCleared() < CampaignStages; ++number) {
        visit(logIn("newlord"));
        const int day = number / VisitsADay + 1;
        const int chapters = stagesCleared() / LevelsPerChapter;
        for (int chapter = 1; chapter <= chapters; ++chapter)
            if (dayOfChapter.try_emplace(chapter, day).second)
                std::cout << fmt::format("chapter {} fell on day {}", chapter, day) << std::endl;
        world().runCommand("clock 12h");
    }
    const int lastChapter = CampaignStages / LevelsPerChapter;
    ASSERT_TRUE(dayOfChapter.contains(10)) << "the tenth chapter never fell";
    EXPECT_LE(dayOfChapter.at(10), TenthChapterDays);
    ASSERT_TRUE(dayOfChapter.contains(lastChapter)) << "the campaign was not cleared in " << MostDays << " days";
    EXPECT_GE(dayOfChapter.at(lastChapter), EarliestLastDay);
}

TEST_F(BalanceTest, ANewLordClearsTwelveStagesInOneSittingWithWhatHeStartsWith) {
    expectMarch(registerPastTutorial("newlord"), 1, 12);
}

TEST_F(BalanceTest, TheSeededLordFinishesHisChapter) {
    expectMarch(logIn("demo"), 26, 30);
}

TEST_F(BalanceTest, AnArmyThatNeverGrowsIsStoppedInTheSecondChapter) {
    const Army starters = armyOf(registerPastTutorial("newlord"));
    for (const int stage : {19, 20})
        EXPECT_FALSE(starters.wins(stage, 1)) << "stage " << stage;
}

/// The tutorial's formation lesson comes just before it and leaves one block of shields, which the boss's bows cannot
/// stand; the troop still matters, since the same bows beat a block of spears.
TEST_F(BalanceTest, TheFirstBossFallsToASingleBlockOfShieldsButBeatsOneOfSpears) {
    const Army starters = armyOf(registerPastTutorial("newlord"));
    for (const FormationTeam& block : starters.formation) {
        const int troop = installedTables()._CharacterDataManager.at(block.soldierId).soldierType;
        if (troop == SoldierType_Dun) {
            EXPECT_TRUE((Army{.battleLine = {}, .formation = {block}}.wins(10, 1))) << "hero " << block.heroId;
        }
        if (troop == SoldierType_Qiang) {
            EXPECT_FALSE((Army{.battleLine = {}, .formation = {block}}.wins(10, 1))) << "hero " << block.heroId;
        }
    }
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
