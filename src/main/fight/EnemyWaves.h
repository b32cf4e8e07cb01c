#pragma once

#include "main/Config/rows/CampaignRows.h"

#include <set>

namespace velmora {
class TableDataManager;
}

namespace velmora::fight {

/// When the enemies of a live stage enter: a new group every five seconds, its units one after the other. The last
/// group of the list never enters, and the stages are written with that in mind.
class EnemyWaves {
public:
    EnemyWaves(const TableDataManager& tables, std::vector<WaveEntry> groups);

    /// Lets stage time pass. Returns the group of which one unit enters now, if any.
    const WaveEntry* update(double seconds);

private:
    static constexpr double ENEMY_SOLDIERTIME = 5;

    const TableDataManager& _tables;
    std::vector<WaveEntry> _groups;
    /// A hero enters once, however often he is listed.
    std::set<int> _enteredHeroes;
    /// Counted from 1.
    int _group = 0;
    int _spawned = 0;
    double _groupTimer = ENEMY_SOLDIERTIME;
    double _spawnTimer = 0;
};

} // namespace velmora::fight
