#pragma once

#include "main/GameEvent/EventBus.h"

namespace velmora {

enum LevelState : int {
    LevelState_Invalid = -1, ///< created, and no frame has run
    LevelState_WillStart = 0,
};

struct SideHpChange {
    bool isEnemy = false; ///< the defenders were hit
    double hpChange = 0;
};

struct BattleOutcome {
    int battleResult = 0; ///< 1 when the attacker won, else 0
    int round = 0;
};

struct BuildHpChange {
    int guid = 0;
    bool isEnemy = false;
    double Hp = 0; ///< of the side's two bases together
    double maxHp = 0;
};

struct SoldierHpChange {
    double percent = 0;
    int soldierId = 0; ///< the table id, which units of both sides may share
    bool isAttacker = false;
};

struct SkillCharge {
    int heroId = 0;
    int percent = 0; ///< of the countdown that is left
};

inline constexpr Event<LevelState> GameEvent_LevelStateChange{"LevelEvent_LevelStateChange"};
inline constexpr Event<SoldierHpChange> GameEvent_BattleSoldierHpChange{"BattleSoldierHpChange"};
inline constexpr Event<SideHpChange> GameEvent_UIBattle_HpChange{"GameEvent_UIBattle_HpChange"};

// Replays

inline constexpr Event<> UIBattle_FightStart{"UIBattle_FightStart"};
inline constexpr Event<BattleOutcome> GameEvent_UIBattle_BattleResult{"GameEvent_UIBattle_BattleResult"};
inline constexpr Event<> GameEvent_GuoZhan_NextBattle{"GameEvent_GuoZhan_NextBattle"};
inline constexpr Event<> GameEvent_MapFog{"GameEvent_MapFog"};
/// The replay of a fight against a fog camp has ended.
inline constexpr Event<> GameEvent_FogFightEnded{"GameEvent_FogFightEnded"};

// Live stages

inline constexpr Event<BuildHpChange> GameEvent_BuildHPChange{"LevelEvent_BuildHPChange"};
inline constexpr Event<int> GameEvent_UIBattle_PeopleChange{"UIEvent_UIBattle_PeopleChange"};
/// The whole seconds left in the round.
inline constexpr Event<int> GameEvent_UIBattle_RefreshRoundTimer{"UIEvent_UIBattle_RefreshRoundTimer"};
/// Both carry the new round, and come in this order.
inline constexpr Event<int> GameEvent_UIBattle_RefreshWave{"UIEvent_UIBattle_RefreshWave"};
inline constexpr Event<int> GameEvent_UIBattle_RefreshRound{"UIEvent_UIBattle_RefreshRound"};
/// Both carry the table id of one of the player's heroes.
inline constexpr Event<int> GameEvent_OutLeader{"LevelEvent_OutLeader"};
inline constexpr Event<int> GameEvent_LeaderDie{"LevelEvent_LeaderDie"};
/// In every frame in which a hero's skill charges.
inline constexpr Event<SkillCharge> GameEvent_UpdateSkillCD{"UpdateSkillCD"};

// The tutorial

/// The guid of a hero of the opening duel, who stands still until the tutorial moves him.
inline constexpr Event<int> GameEvent_GuidUnit{"setGuidUnit"};
/// The boss takes his other form, and then resumes the level and the stepping.
inline constexpr Event<> GameEvent_ChangeHero{"ChangeHero"};

} // namespace velmora
