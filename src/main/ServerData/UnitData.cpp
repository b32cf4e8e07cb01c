/*
 * Builds unit records from the army table and keeps level stats apart from equipment stats.
 * `setLevel` rewrites the former and `update` the latter, so either can be repeated without
 * touching the other.
 */
#include "main/ServerData/UnitData.h"

#include "main/Config/TableDataManager.h"
#include "main/ServerData/ItemDataManager.h"

#include <algorithm>

namespace velmora {
namespace {

/// Far above any real level; it keeps the arithmetic from overflowing on a wild one.
constexpr int32_t LevelLimit = 10'000;

} // namespace

// The skill lookups read `_CharacterData`, so it must stay declared before the skill pointers.
UnitData::UnitData(int32_t armyId)
    : _TableID(armyId), _CharacterData(&tables()._CharacterDataManager.at(armyId)),
      _CharacterSkillData1(tables()._SkillDataManager.find(_CharacterData->skill1)),
      _CharacterSkillData2(tables()._SkillDataManager.find(_CharacterData->skill2)) {}

void UnitData::setLevel(int32_t level) {
    // The clamp affects the stats alone: level 20000 gets the stats of 10000, while `_Level` keeps
    // 20000.
    const UnitStats stats = statsAtLevel(*_CharacterData, std::clamp(level, 0, LevelLimit));
    _Level = level;
    _Hp = stats.hp;
    _Attack = stats.attack;
    _AtkSpeed = stats.attackSpeed;
}

WuJiangData::WuJiangData(int32_t armyId) : UnitData(armyId), _MoveSpeed(_CharacterData->moveSpeed) {}

void WuJiangData::update() {
    // Summing starts from zero, so call this again after `_Equip` changes.
    UnitStats sum;
    for (const uint32_t serverId : _Equip)
        if (const ItemData* item = serverId ? GetItemDataManager().GetItem(serverId) : nullptr)
            sum += equipmentStats(tables(), item->_ItemTableID, item->_ItemEquipLevel);
    _EquipHp = sum.hp;
    _EquipAtk = sum.attack;
    _EquipAtkSpeed = sum.attackSpeed;
}

} // namespace velmora
