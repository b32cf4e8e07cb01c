#pragma once

#include "main/Config/Table.h"
#include "main/Config/TableList.h"
#include "main/Config/rows/ArmyRows.h"
#include "main/Config/rows/CampaignRows.h"
#include "main/Config/rows/GuideRows.h"
#include "main/Config/rows/ItemRows.h"
#include "main/Config/rows/RewardRows.h"
#include "main/Config/rows/ShopRows.h"
#include "main/Config/rows/SkillRows.h"
#include "main/Config/rows/TextRows.h"
#include "main/Config/rows/WorldRows.h"

#include <filesystem>

namespace velmora {

namespace engine {
class Random;
}

/// Folders that hold a `src/main/Config/`. A module is taken from the first that has it.
using SearchRoots = std::vector<std::filesystem::path>;

/// Every static table of the game, and the lookups that need more than a key. Copies are cheap.
class TableDataManager {
public:
    static constexpr int GuideChapterCount = 23;

#define VELMORA_FIELD(Type, field, ...) Type field{#field};
    VELMORA_TABLES(VELMORA_FIELD)
#undef VELMORA_FIELD

    /// The tutorial's steps, by chapter.
    std::array<Table<GuideStepRecord>, GuideChapterCount> _GuideDataManager;

    /// From a simplified text to its traditional form. Empty outside the "tw" edition.
    NamedTable<std::string> _TWDataManager{"_TWDataManager"};
    /// The map's entries keyed by a number, which no text finds: the technology screen's level values.
    Table<std::string, double> _TWNumbers{"_TWDataManager"};

    /// Loads the modules of the load list. Throws `engine::Error` naming the first module that is missing or broken;
    /// those before it stay loaded.
    void load(const SearchRoots& roots);

    /// Adds the "tw" edition's text map and market tables, which the edition accessors answer with from then on.
    void loadTw(const SearchRoots& roots);

    /// Loads only the head of the text map, for the screen that runs before the other tables are loaded.
    void loadTextMap(const SearchRoots& roots);

    // The market tables of the running edition.

    const GroupTable<RewardEntry>& GetCustomRewardDataManager() const {
        return _tw ? _TWCustomRewardDataManager : _CustomRewardDataManager;
    }
    const NamedTable<ParameterRow>& GetParameterDataManager() const {
        return _tw ? _TWParameterDataManager : _ParameterDataManager;
    }
    const auto& editionRecharge() const {
        return _tw ? _RechargeDataTWManager : _RechargeDataManager;
    }
    const auto& editionCumulativeCharge() const {
        return _tw ? _cumulativechargeTWConfig : _cumulativechargeConfig;
    }
    const auto& editionHolidayTopUp() const {
        return _tw ? _holidayTopUpTWConfig : _holidayTopUpConfig;
    }
    const auto& editionSevenDayRecharge() const {
        return _tw ? _sevenDayRechargeTWConfig : _sevenDayRechargeConfig;
    }
    const auto& editionTurnTable() const {
        return _tw ? _turnTableTWConfig : _turnTableConfig;
    }
    const auto& editionSensitiveWords() const {
        return _tw ? _sensitiveWordTWConfig : _sensitiveWordConfig;
    }

    // Army

    /// The versions of a hero, or the steps of a soldier line, that a card can page through.
    std::vector<const CharacterRow*> family(int armyId) const;
    /// The codex's heroes or soldiers, the most apt first.
    std::vector<const CharacterRow*> codex(CharacterType type) const;
    /// The step that advances or rebirths a unit; null at the end of its chain.
    const ChangeRow* nextStep(int armyId) const;
    /// The multiplier of an ordinary hit; 1 when either is no `SoldierType`.
    double counterMultiplier(int attackerType, int defenderType) const;

    // Campaign

    /// A chapter's levels in order.
    std::vector<const LevelRow*> GetTypeCustomDataManager(int chapter) const;
    /// Null for a stage without a box.
    const ClearanceRewardRow* stageBox(int levelId) const;
    /// The population gained at a step of a stage battle; steps beyond the table repeat its last.
    int populationGain(int step) const;

    // Items and prices

    /// A reward bundle's contents in display order; nothing for an id without a bundle.
    std::vector<ItemAmount> rewardItems(int rewardId) const;
    /// What a piece of equipment adds at a level, 0 counting as 1. Null when it has no such level.
    const EquipRow* equipStats(int itemId, int level) const;
    /// Null when that kind of equipment has no such level.
    const EquipCostRow* equipCost(int subtype, int level) const;
    /// The copper that an item sells for, with what its strengthening adds.
    int sellPrice(int itemId, int level) const;
    /// The gold that `count` purchases of energy cost after `done` purchases today.
    int energyPrice(int done, int count) const;
    /// The rows of a `ShopKind` in key order.
    std::vector<const ShopRow*> GetStoreListByType(int kind) const;
    /// The first row of a `ShopKind` that sells an item or a hero, or null.
    const ShopRow* findGoods(int kind, int goodsId) const;
    /// The gold price of the first shop row that sells an item.
    std::optional<int> GetItemPrice(int itemId) const;
    /// The levels of a `TechValType`, from the first.
    std::vector<const TechnologyRow*> technologyLevels(int valtype) const;

    // Country war

    /// Null for a level outside every band.
    const FeatBand* featBand(int lordLevel) const;
    /// Rank 0 stands for an unranked lord.
    const ExploitRankRow& featRankReward(int rank) const;
    /// Null for rank 0: no damage dealt.
    const EventAwardRow* worldBossAward(int rank) const;
    /// Side and kind count from 0, as in messages.
    const ConvoyRow& convoyRoute(int side, int kind) const;
    /// A country's fog zones (keys of `_fogMapDataManager`) in the order they open to attack: by the level of their
    /// fog, the first open from the start.
    std::vector<int> fogZoneOrder(int country) const;

    // Texts

    /// A value of the running edition's parameter table.
    double parameter(const std::string& name) const {
        return GetParameterDataManager().at(name).value;
    }
    /// The UI text of a key in UITipConst.h; empty for a key without one.
    std::string GetTipDataManager(const std::string& key) const;
    const std::string& randomLoadingTip(engine::Random& random) const;
    /// A place, a family name and a given name, still to be translated and joined.
    std::array<std::string, 3> randomNameParts(engine::Random& random) const;
    /// Whether a name holds a word of the default edition's filter.
    bool hasSensitiveWord(std::string_view name) const;
    /// A chat text with the words of the running edition's filter replaced.
    std::string filterSensitiveWords(std::string text) const;

private:
    bool _tw = false;
};

/// The default edition's tables as the build installed them, loaded once for the whole process.
const TableDataManager& installedTables();

/// The tables of this run of the client: the installed ones until `loadTables` is called.
const TableDataManager& tables();

/// The same tables, for the developer editors and for tests. Changes end with the run.
TableDataManager& editableTables();

/// Loads this run's tables through the search roots, so that a downloaded module replaces the installed one. Only the
/// first call that succeeds does anything.
void loadTables(const SearchRoots& roots, bool withTw);

} // namespace velmora
