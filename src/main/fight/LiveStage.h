#pragma once

#include "main/fight/Battle.h"
#include "main/fight/EnemyWaves.h"
#include "main/fight/LeaderSkillInfo.h"
#include "main/fight/LiveStageObserver.h"

#include <map>

namespace velmora::fight {

/// A hero or a soldier line that the player can deploy.
struct OwnedUnit {
    /// What `liveStageStats` gives.
    CombatStats stats;
    /// What a hero's skills start from: his attack with equipment, but without technology or war flag.
    double skillAttack = 0;
};

struct LiveStageSetup {
    /// The stage's position in the level table.
    int stageIndex = 0;
    /// By table id.
    std::map<int, OwnedUnit> army;
    int32_t seed = 0;
    /// Where the scene has the player's base, in pixels.
    int selfStartX = 200;
    int stepBound = PlayedStepBound;
};

/// A hero skill on its way. It lands when its effect has played.
struct SkillCast {
    int skillId = 0;
    Unit* caster = nullptr;
    double hurt = 0;
};

/// A campaign stage that is played in real time: the player marks units, which enter as the population allows, against
/// waves of enemies, until one side's two bases have fallen. A frame is `UpdatePVE` and then `UpdateFight`; they are
/// apart because a screen can pause either.
class LiveStage {
public:
    /// How far above the stage's own coordinates the scene draws it.
    static constexpr int gOffBottomY = 100;
    /// Where enemies enter, in pixels.
    static constexpr int EnemyStartX = 1568;
    /// The population that the player starts with.
    static constexpr int StartingPeople = 15;

    /// The tables and the observer must outlive the stage. Throws when there is no such stage.
    LiveStage(const TableDataManager& tables, LiveStageSetup setup, LiveStageObserver* observer = nullptr);

    /// One frame of the stage's rules: charging, deployment, waves, rounds and population.
    void UpdatePVE();
    /// One step of the fighting.
    void UpdateFight();
    /// A side has won when the other's bases have fallen. The stage never stops by itself before its step bound.
    StageResult result() const;

    /// The battle speed, from 1 to 3.
    void changeSpeed(int factor) { _battle.changeSpeed(factor); }

    /// Marks a hero or a soldier line for deployment. Units that the player does not own never enter.
    void SetSelected(int tableId, bool selected);
    bool isSelected(int tableId) const { return _selected.contains(tableId); }
    bool IsCanOutCharacter(int tableId) const;
    void SetCurrentRoundPeople(int people);
    int people() const { return _people; }
    int round() const { return _round; }

    /// Puts a unit on the field and sets it going. `level` counts for enemies only. Null when no unit could be made.
    Unit* addPveUnit(Side side, int tableId, int level, Tile tile);

    /// Null unless that hero of the player has been deployed. He may have died since.
    Unit* leader(int heroId) const;
    const LeaderSkillInfo* GetLeaderSkillInfo(int heroId) const;
    /// For the figure of a dying unit to call. Reports it, and returns true, if it is one of the player's heroes.
    bool setWarriorDead(const Unit& unit);

    /// Spends a living hero's charged stages, and has him stand casting for a second. Absent when none is charged.
    std::optional<SkillCast> castLeaderSkill(int heroId);
    /// Deals a cast's damage around a point in stage pixels, and returns it.
    int64_t landLeaderSkill(const SkillCast& cast, Point point);
    /// The living enemy who entered first, at whom automatic casts are aimed; null when there is none.
    const Unit* oldestEnemy() const;

    Battle& battle() { return _battle; }
    const Battle& battle() const { return _battle; }

private:
    static constexpr double ROUNDTIME = 10;

    struct Leader {
        Unit* unit;
        LeaderSkillInfo skills;
        int castingSteps = 0;
    };

    void chargeSkills(double seconds);
    void deploySelected(double seconds);
    bool canDeploy(int tableId) const;
    void deploy(const CharacterRow& row);
    void spawn(const WaveEntry& group);
    Tile entryTile(int leftmostX, int rightmostX);
    void grantPeople();
    LiveStageObserver& observer() { return _observer ? *_observer : _nobody; }

    const TableDataManager& _tables;
    LiveStageSetup _setup;
    LiveStageObserver* _observer;
    LiveStageObserver _nobody;
    Battle _battle;
    EnemyWaves _waves;
    /// For the places where units enter.
    engine::Random _random;
    std::set<int> _selected;
    std::map<int, Leader> _leaders;
    int _people = StartingPeople;
    int _round = 1;
    double _roundTimeLeft = ROUNDTIME;
    double _deployTimer = 0;
    int _tick = 0;
    int _grants = 0;
};

} // namespace velmora::fight
