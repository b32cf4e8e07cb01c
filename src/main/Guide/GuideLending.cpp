/*
 * Puts the tutorial's heroes among the lord's records and takes them out again, by row of one
 * table group. `Lending` remembers who is lent and holds the lord's own record of such a hero
 * until the return. `LentBattle` calls it through the shared `lending()`, with flags that let
 * repeated calls act once.
 */
#include "main/Guide/GuideLending.h"

#include "engine/base/Service.h"
#include "main/Config/TableDataManager.h"
#include "main/Guide/Chapters.h"
#include "main/ServerData/CharacterServerDataManager.h"

namespace velmora::guide {
namespace {

constexpr int LentGroup = 1;
constexpr int FirstBattleRows = 5;

// Row 4 reads index 3; a missing group or a row out of range gives null, and the callers then do
// nothing.
const GuideFightRow* rowOf(int row) {
    const auto& groups = installedTables()._GuideFightDataManager;
    if (!groups.contains(LentGroup)) return nullptr;
    const auto& rows = groups.at(LentGroup);
    return row >= 1 && row <= int(rows.size()) ? &rows[size_t(row - 1)] : nullptr;
}

} // namespace

void Lending::lend(int row) {
    const GuideFightRow* lent = rowOf(row);
    if (!lent) return;
    CharacterServerDataManager& army = GetCharacterServerDataManager();
    // Only before the first loan: on a second, the record found is the lent one and would
    // overwrite the lord's own.
    if (!_lent.contains(lent->heroid))
        if (const WuJiangData* own = army.GetLeader(lent->heroid)) _owned.insert_or_assign(lent->heroid, *own);
    _lent.insert(lent->heroid);

    WuJiangData& hero = army.CreateLeader(lent->heroid);
    hero._Lent = !_owned.contains(lent->heroid);
    hero.setLevel(lent->herolv);
    hero._CurrentState = 1;
    army.UpdateLeader();
}

void Lending::giveBack(int row) {
    const GuideFightRow* lent = rowOf(row);
    // The erase is also the test, so a second return cannot remove the lord's restored hero.
    if (!lent || !_lent.erase(lent->heroid)) return;
    CharacterServerDataManager& army = GetCharacterServerDataManager();
    army.RemoveLeader(lent->heroid);
    if (auto own = _owned.extract(lent->heroid)) army.CreateLeader(own.key()) = std::move(own.mapped());
    army.UpdateLeader();
}

void Lending::initFight() {
    for (int row = 1; row <= FirstBattleRows; ++row)
        lend(row);
}

void Lending::clearFightHero() {
    for (int row = 1; row <= FirstBattleRows; ++row)
        giveBack(row);
}

Lending& lending() {
    return engine::service<Lending>();
}

void LentBattle::lend() {
    lending().lend(_row);
    _returned = false;
    _replaying = false;
}

void LentBattle::giveBack() {
    if (!std::exchange(_returned, true)) lending().giveBack(_row);
}

void LentBattle::resume() {
    if (!std::exchange(_resumed, true)) setBattlePause(false);
}

void LentBattle::replay() {
    reset();
    _replaying = true;
}

void LentBattle::reset() {
    _resumed = false;
    _returned = false;
}

} // namespace velmora::guide
