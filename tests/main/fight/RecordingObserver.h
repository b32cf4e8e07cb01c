/*
 * Stores what a fight reports to its observer, so that a test can run the fight first and compare
 * afterwards. Reports go into lists in the order they arrive, apart from unit states, where a
 * later report replaces the earlier one. Nothing is cleared here, so an observer that serves two
 * fights holds the reports of both.
 */
#pragma once

#include "main/fight/LiveStageObserver.h"

#include <map>
#include <tuple>
#include <vector>

namespace velmora::test {

/// Keeps what a fight tells.
struct RecordingObserver : fight::LiveStageObserver {
    struct Cast {
        int casterId;
        int64_t damage;
    };

    void unitUpdated(fight::Unit& unit) override { shownStates[unit.id] = unit.state; }
    void sideHurt(fight::Side side, double hpChange) override { hurts[side].push_back(hpChange); }
    void baseHurt(int guid, double hp, double maxHp) override { baseHurts.emplace_back(guid, hp, maxHp); }
    void skillBegun(const fight::Unit& caster) override { poses.push_back(caster.id); }
    void skillFired(int, fight::Unit& caster, fight::Point, int64_t damage) override {
        casts.push_back({caster.id, damage});
    }
    void peopleChanged(int people) override { populations.push_back(people); }
    void roundTimerChanged(int seconds) override { countdown.push_back(seconds); }
    // Keeps table ids, not unit ids: two units of the same kind on one side show up as the same
    // number twice.
    void unitDeployed(fight::Unit& unit) override { deployed[unit.side].push_back(unit.values.tableId); }
    void leaderDied(int heroId) override { deadLeaders.push_back(heroId); }

    std::map<int, fight::FightState> shownStates;
    fight::BySide<std::vector<double>> hurts;
    std::vector<std::tuple<int, double, double>> baseHurts;
    std::vector<int> poses;
    std::vector<Cast> casts;
    std::vector<int> populations;
    std::vector<int> countdown;
    fight::BySide<std::vector<int>> deployed;
    std::vector<int> deadLeaders;
};

} // namespace velmora::test
