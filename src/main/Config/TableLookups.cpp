/*
 * Answers the questions about the tables that a plain lookup by key cannot: filters, first
 * matches, lookups by key and level, clamped ranks and random draws. The small templates scan a
 * table in its own order and hand out pointers into it, so a result holds only while the tables
 * stay loaded and unchanged. Queries that use `find` turn a missing row into null, an empty result
 * or a neutral value; those that use `at` count on the row being there.
 */
#include "main/Config/TableDataManager.h"

#include "engine/base/Random.h"

namespace velmora {
namespace {

template <class Row>
std::vector<const Row*> rowsWhere(const Table<Row>& table, auto matches) {
    std::vector<const Row*> rows;
    for (const Row& row : table)
        if (matches(row)) rows.push_back(&row);
    return rows;
}

template <class Row>
const Row* firstWhere(const Table<Row>& table, auto matches) {
    const auto found = std::ranges::find_if(table, matches);
    return found == table.end() ? nullptr : &*found;
}

// Null stands for two misses, an unknown key and a known key without that level, and callers
// cannot tell them apart.
template <class Row>
const Row* rowAtLevel(const LevelledTable<Row>& table, int key, int level) {
    const auto* levels = table.find(key);
    return levels ? levels->find(level) : nullptr;
}

/// A filter ends at the first gap in its ids.
void forEachWord(const Table<SensitiveWordRow>& filter, auto use) {
    // Ids 1, 2 and 4 give rows 1 and 2 only. A row with empty words is skipped without ending the
    // walk, because an empty word would match at every position of a text.
    for (int id = 1; const auto* row = filter.find(id); ++id)
        if (!row->words.empty()) use(*row);
}

} // namespace

std::vector<const CharacterRow*> TableDataManager::family(int armyId) const {
    const auto& member = _CharacterDataManager.at(armyId);
    // Without this, all units marked `NoFamily` would count as relatives of each other.
    if (member.type1 == CharacterRow::NoFamily) return {};
    return rowsWhere(_CharacterDataManager, [&](const CharacterRow& row) {
        // The thresholds apply to the unit asked about as well, so a hero whose `intelligent` is 2
        // is missing from his own family.
        return row.type1 == member.type1 && row.type == member.type &&
               (member.isHero() ? row.intelligent > 2 : row.quality > 1);
    });
}

std::vector<const CharacterRow*> TableDataManager::codex(CharacterType type) const {
    auto rows = rowsWhere(_CharacterDataManager, [&](const CharacterRow& row) {
        if (row.type != type || row.type1 == CharacterRow::NoFamily) return false;
        // The conditional binds more loosely than `&&`: the quality range and `nametype` are asked
        // of soldiers only, and heroes need just `intelligent` from 4 up.
        return row.isHero() ? row.intelligent > 3 : row.quality >= 2 && row.quality <= 6 && row.nametype == 0;
    });
    // The sort is stable, so rows of equal `intelligent` keep the order of the table.
    std::ranges::stable_sort(rows, std::greater(), &CharacterRow::intelligent);
    return rows;
}

const ChangeRow* TableDataManager::nextStep(int armyId) const {
    const auto* step = _ChangeDataManager.find(armyId);
    // A row whose `newid` is 0 ends the chain and gives null, just like a unit without a row.
    return step && step->id == armyId && step->newid != 0 ? step : nullptr;
}

double TableDataManager::counterMultiplier(int attackerType, int defenderType) const {
    const auto* row = _SoldierRelationDataManager.find(attackerType);
    // An unknown attacker or a defender outside the range fights at the neutral factor 1. The
    // check also has to come before the index: types count from 1 and the array from 0, so type 2
    // reads `against[1]`.
    if (!row || defenderType < SoldierType_Qiang || defenderType > SoldierType_Gong) return 1;
    return row->against[defenderType - 1];
}

std::vector<const LevelRow*> TableDataManager::GetTypeCustomDataManager(int chapter) const {
    return rowsWhere(_LevelDataManager, [&](const LevelRow& row) { return row.levelStage == chapter; });
}

const ClearanceRewardRow* TableDataManager::stageBox(int levelId) const {
    return firstWhere(_clearanceRewardConfig, [&](const ClearanceRewardRow& row) { return row.id == levelId; });
}

int TableDataManager::populationGain(int step) const {
    // Steps beyond the table repeat its last row: with 10 rows, step 14 reads row 10. This relies
    // on ids that run from 1 without gaps.
    return _PVERoundDataManager.at(std::min(step, _PVERoundDataManager.size())).peo;
}

std::vector<ItemAmount> TableDataManager::rewardItems(int rewardId) const {
    std::vector<ItemAmount> items;
    if (const auto* bundle = GetCustomRewardDataManager().find(rewardId))
        for (const auto& entry : *bundle)
            if (entry.p1 != 0) items.push_back({entry.p1, entry.s1});
    return items;
}

const EquipRow* TableDataManager::equipStats(int itemId, int level) const {
    // Level 0 reads the row of level 1, so an item that was never strengthened still has its
    // stats.
    return rowAtLevel(_EquipDataManager, itemId, std::max(level, 1));
}

const EquipCostRow* TableDataManager::equipCost(int subtype, int level) const {
    return rowAtLevel(_EquipCostDataManager, subtype, level);
}

int TableDataManager::sellPrice(int itemId, int level) const {
    const auto& item = _PropDataManager.at(itemId);
    // A piece at level 5 adds the price in cost row 4. Returning early at level 1 keeps row 0 from
    // being asked for.
    if (!item.isEquipment() || level <= 1) return item.sell;
    return item.sell + _EquipCostDataManager.at(item.subtype).at(level - 1).price;
}

int TableDataManager::energyPrice(int done, int count) const {
    int total = 0;
    // With 2 purchases done and 3 wanted, this adds the prices of rows 3, 4 and 5.
    for (int purchase = done + 1; purchase <= done + count; ++purchase)
        total += _BuyEnergyDataManager.at(purchase).price;
    return total;
}

std::vector<const ShopRow*> TableDataManager::GetStoreListByType(int kind) const {
    return rowsWhere(_ShopDataManager, [&](const ShopRow& row) { return row.type1 == kind; });
}

const ShopRow* TableDataManager::findGoods(int kind, int goodsId) const {
    for (const ShopRow& row : _ShopDataManager)
        if (row.type1 == kind && row.id2 == goodsId) return &row;
    return nullptr;
}

std::optional<int> TableDataManager::GetItemPrice(int itemId) const {
    // An item on sale in several shops gets the price of its first row, whatever that row's
    // `type1`.
    const auto* good = firstWhere(_ShopDataManager, [&](const ShopRow& row) { return row.id2 == itemId; });
    return good ? std::optional(good->price1) : std::nullopt;
}

std::vector<const TechnologyRow*> TableDataManager::technologyLevels(int valtype) const {
    return rowsWhere(_TechnologyDataManager, [&](const TechnologyRow& row) { return row.valtype == valtype; });
}

const FeatBand* TableDataManager::featBand(int lordLevel) const {
    return firstWhere(_FeatConfig,
                      [&](const FeatBand& band) { return band.min <= lordLevel && lordLevel <= band.max; });
}

const ExploitRankRow& TableDataManager::featRankReward(int rank) const {
    constexpr int everyoneElse = 21;
    // Ranks 1 to 20 have a row each. Everything else, rank 0 and negative ranks included, shares
    // row 21.
    return _exploitrankConfig.at(rank >= 1 && rank < everyoneElse ? rank : everyoneElse);
}

const EventAwardRow* TableDataManager::worldBossAward(int rank) const {
    constexpr int rowBeforeFirstRank = 17;
    constexpr int lastOwnRank = 31;
    // Rank 1 reads row 18 and rank 31 row 48, which all lower places share.
    return rank < 1 ? nullptr : &_EventawardDataManager.at(rowBeforeFirstRank + std::min(rank, lastOwnRank));
}

const ConvoyRow& TableDataManager::convoyRoute(int side, int kind) const {
    constexpr int kindCount = 3;
    // Side 0 takes rows 1 to 3 and side 1 rows 4 to 6, so `kind` must stay within 0 to 2 or it
    // reads another side's route.
    return _convoyDataManager.at(kindCount * side + kind + 1);
}

std::vector<int> TableDataManager::fogZoneOrder(int country) const {
    std::vector<std::pair<int, int>> zones; // level and zone
    for (const FogMapRow& zone : _fogMapDataManager)
        if (const auto* fog = _fogDataManager.find(zone.fogIds.at(size_t(country))); fog && !fog->empty())
            zones.emplace_back(fog->front().lv, zone.id);
    // Pairs compare by level first and then by zone id: zones 2 and 1 at level 5 and zone 7 at
    // level 3 come out as 7, 1, 2.
    std::ranges::sort(zones);
    std::vector<int> order;
    for (const auto& [level, zone] : zones)
        order.push_back(zone);
    return order;
}

std::string TableDataManager::GetTipDataManager(const std::string& key) const {
    const auto* text = _TipDataManager.find(key);
    return text ? *text : "";
}

const std::string& TableDataManager::randomLoadingTip(engine::Random& random) const {
    constexpr int lastDrawnTip = 23;
    return _LoadingTipsManager.at(random.between(1, lastDrawnTip)).Des;
}

std::array<std::string, 3> TableDataManager::randomNameParts(engine::Random& random) const {
    constexpr int prefixes = 159, familyNames = 224, givenNames = 664;
    const auto draw = [&](int rows) -> const RandomNameRow& {
        return _RandomNameDataManager.at(random.between(1, rows));
    };
    // A braced list is evaluated from left to right, so the three draws use up the random numbers
    // in a fixed order.
    return {draw(prefixes).prefix, draw(familyNames).firstname, draw(givenNames).lastname};
}

bool TableDataManager::hasSensitiveWord(std::string_view name) const {
    bool found = false;
    forEachWord(_sensitiveWordConfig, [&](const SensitiveWordRow& row) { found |= name.find(row.words) != name.npos; });
    return found;
}

std::string TableDataManager::filterSensitiveWords(std::string text) const {
    forEachWord(editionSensitiveWords(), [&](const SensitiveWordRow& row) {
        // The search resumes behind the inserted text. Otherwise a replacement that contains its
        // own word would be replaced again without end.
        for (size_t at = text.find(row.words); at != text.npos; at = text.find(row.words, at + row.replace.size()))
            text.replace(at, row.words.size(), row.replace);
    });
    return text;
}

} // namespace velmora
