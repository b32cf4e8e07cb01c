#pragma once

#include "main/Config/UnitStats.h"
#include "main/ServerData/Numbered.h"
#include "protocol/StateCodes.h"

namespace velmora {

struct SkillRow;

/// What a hero and a soldier line have in common.
struct UnitData {
    /// A record of level 0. Throws for an id that the army table lacks.
    explicit UnitData(int32_t armyId);

    /// Also sets the stats that follow from the level.
    void setLevel(int32_t level);

    UnitStats baseStats() const { return {_Hp, _Attack, _AtkSpeed}; }
    UnitStats equipStats() const { return {_EquipHp, _EquipAtk, _EquipAtkSpeed}; }
    bool inBattleLine() const { return _CurrentState == 1; }

    int32_t _TableID;
    const CharacterRow* _CharacterData;   ///< never null
    const SkillRow* _CharacterSkillData1; ///< the normal attack
    const SkillRow* _CharacterSkillData2; ///< the hero skill, if any
    int32_t _Level = 0;
    int32_t _Exp = 0;
    int _Hp = 0;
    int _Attack = 0;
    int _AtkSpeed = 0;
    int _EquipHp = 0;
    int _EquipAtk = 0;
    int _EquipAtkSpeed = 0;
    int _TrainType = 0;        ///< the kind of the running drill, 1 to 3; 0 for none
    int64_t _TimeEnd = 0;      ///< when that drill ends
    int32_t _CurrentState = 0; ///< 1 while picked to fight in campaign battles
};

struct SoldierData : UnitData {
    using UnitData::UnitData;

    int _Type = 0; ///< the soldier type; filled only in the display records of `NewSoldier`
};

/// A hero.
struct WuJiangData : UnitData {
    explicit WuJiangData(int32_t armyId);

    /// Adds up the stats of the items worn. One that the item model lacks adds nothing.
    void update();

    int _MoveSpeed;
    /// The server ids of the items worn, 0 for none. Slot s takes the items of subtype s + 1.
    Numbered<uint32_t, 1, EquipSlotCount> _Equip;
    /// Lent by the tutorial for a battle, and none of the lord's: the server knows nothing of him.
    bool _Lent = false;
};

} // namespace velmora
