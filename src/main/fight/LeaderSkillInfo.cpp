/*
 * Charges a hero's skill stages one after another, and tells which skill and damage factor the
 * highest charged stage gives. `charge` counts down to the next stage, and `reset` drops back to
 * stage 0, from which the first must be charged too. Stages count from 1, the lists behind them
 * from 0.
 */
#include "main/fight/LeaderSkillInfo.h"

#include "main/Config/TableDataManager.h"

#include <cmath>

namespace velmora::fight {

LeaderSkillInfo::LeaderSkillInfo(const TableDataManager& tables, const CharacterRow& hero)
    : _SkillInterval(hero.skillcd) {
    for (const int skillId : {hero.skill2, hero.skill3, hero.skill4}) {
        if (skillId == 0) continue;
        _SkillTableIDList.push_back(skillId);
        _SkillCDList.emplace_back();
        if (tables._SkillDataManager.contains(skillId)) _SkillCDList.back() = _SkillInterval;
    }
    // Kept even at 0, unlike the two below, so the list has at least one entry.
    _SKillHurtFactorList.push_back(hero.skill2damage);
    for (const int percent : {hero.skill3damage, hero.skill4damage}) {
        if (percent != 0) _SKillHurtFactorList.push_back(percent);
    }
    // Stage 1 is charged from the start, so the first countdown is for stage 2.
    _CurrentSkillLeft = countdownOf(2);
}

std::optional<int> LeaderSkillInfo::charge(double seconds) {
    if (!_CurrentSkillLeft) return std::nullopt;
    *_CurrentSkillLeft -= seconds;
    // Rounded up, so that 0 is left to the moment a stage completes: 3 of 12 seconds give 25.
    if (*_CurrentSkillLeft > 0) return int(std::ceil(*_CurrentSkillLeft / _SkillInterval * 100));
    ++_CurrentSkillStage;
    // The next countdown starts in full, and time beyond the end of this one is dropped. Past the
    // last stage it is absent, and `charge` then returns nothing.
    _CurrentSkillLeft = countdownOf(_CurrentSkillStage + 1);
    return 0;
}

void LeaderSkillInfo::reset() {
    _CurrentSkillStage = 0;
    _CurrentSkillLeft = countdownOf(1);
}

int LeaderSkillInfo::GetCanUseSkillTableID() const {
    return _CurrentSkillStage >= 1 && _CurrentSkillStage <= stageCount() ? _SkillTableIDList[_CurrentSkillStage - 1]
                                                                         : 0;
}

std::optional<int> LeaderSkillInfo::hurtFactor() const {
    if (_CurrentSkillStage < 1 || _CurrentSkillStage > std::ssize(_SKillHurtFactorList)) return std::nullopt;
    return _SKillHurtFactorList[_CurrentSkillStage - 1];
}

std::optional<double> LeaderSkillInfo::countdownOf(int stage) const {
    return stage <= stageCount() ? _SkillCDList[stage - 1] : std::nullopt;
}

} // namespace velmora::fight
