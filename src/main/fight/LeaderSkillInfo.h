#pragma once

#include <optional>
#include <vector>

namespace velmora {
struct CharacterRow;
class TableDataManager;
} // namespace velmora

namespace velmora::fight {

/// The skill stages that a deployed hero of the player charges in a live stage. The first is charged as he enters.
class LeaderSkillInfo {
public:
    LeaderSkillInfo(const TableDataManager& tables, const CharacterRow& hero);

    /// Lets stage time pass. While a countdown runs, returns the percent of it that is left.
    std::optional<int> charge(double seconds);

    /// Spends every charged stage, and starts on the first again.
    void reset();

    int stageCount() const { return int(_SkillTableIDList.size()); }
    int chargedStages() const { return _CurrentSkillStage; }
    /// How far the next stage has come; 100 when there is none.
    double chargePercent() const { return 100 - 100 * _CurrentSkillLeft.value_or(0) / _SkillInterval; }
    /// The skill of the highest charged stage, or 0.
    int GetCanUseSkillTableID() const;
    /// That stage's damage, in percent of the hero's attack.
    std::optional<int> hurtFactor() const;

private:
    std::optional<double> countdownOf(int stage) const;

    std::vector<int> _SkillTableIDList;
    /// Absent for a skill that the skill table lacks: charging stops before it.
    std::vector<std::optional<double>> _SkillCDList;
    std::vector<int> _SKillHurtFactorList;
    int _CurrentSkillStage = 1;
    double _SkillInterval;
    /// Absent while no countdown runs.
    std::optional<double> _CurrentSkillLeft;
};

} // namespace velmora::fight
