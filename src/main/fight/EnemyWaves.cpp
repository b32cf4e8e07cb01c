#include "main/fight/EnemyWaves.h"

#include "main/Config/TableDataManager.h"

namespace velmora::fight {
namespace {

/// Seconds between two units of a group, unless it is too large to enter in time at that rate.
constexpr double LongestSpacing = 0.2;

} // namespace

EnemyWaves::EnemyWaves(const TableDataManager& tables, std::vector<WaveEntry> groups)
    : _tables(tables), _groups(std::move(groups)) {}

const WaveEntry* EnemyWaves::update(double seconds) {
    _groupTimer += seconds;
    if (_groupTimer >= ENEMY_SOLDIERTIME) {
        _groupTimer = 0;
        _spawned = 0;
        _group = std::min(_group + 1, int(_groups.size()));
    }
    if (_group >= std::ssize(_groups)) return nullptr;

    const WaveEntry& group = _groups[_group - 1];
    _spawnTimer += seconds;
    if (_spawned >= group.count || _spawnTimer < std::min(ENEMY_SOLDIERTIME / group.count, LongestSpacing))
        return nullptr;
    _spawnTimer = 0;
    const CharacterRow* row = _tables._CharacterDataManager.find(group.armyId);
    if (!row || (row->isHero() && !_enteredHeroes.insert(row->id).second)) return nullptr;
    ++_spawned;
    return &group;
}

} // namespace velmora::fight
