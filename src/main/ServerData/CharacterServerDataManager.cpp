/*
 * Stores the lord's heroes and soldier lines by army id, along with the formations that refer to
 * them by those ids. Lookups answer with a pointer into the maps, null for an unknown id, and
 * findUnit picks the map by the kind of id. The equipment queries combine a hero's own slots with
 * his place in the formations and the free items of the item model.
 */
#include "main/ServerData/CharacterServerDataManager.h"

#include "engine/base/Lookup.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/ItemDataManager.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr int DefaultSoldierClass = 20;

std::vector<int32_t> idsOf(const auto& units) {
    std::vector<int32_t> ids;
    for (const auto& [id, unit] : units)
        ids.push_back(id);
    return ids;
}

} // namespace

void CharacterServerDataManager::init() {
    clearArmy();
    // The backup must come after clearArmy: copying the emptied formations is what clears it. In
    // the other order RestoreZhenXingData could bring the former teams back.
    _CurrentShaChangBattleAwardTableID = 0;
    BackUpZhenXingData();
}

void CharacterServerDataManager::clearArmy() {
    _OwnLeaderList.clear();
    _OwnSolderList.clear();
    _AllZhenXingTable = {};
}

UnitData* CharacterServerDataManager::findUnit(int32_t armyId) {
    if (isHeroId(armyId)) return GetLeader(armyId);
    return GetSoldier(armyId);
}

SoldierData& CharacterServerDataManager::CreateSoldier(int32_t armyId) {
    // An id that is already stored gets a fresh record in the same map node, so pointers to it
    // stay valid but see the reset values.
    return _OwnSolderList.insert_or_assign(armyId, SoldierData(armyId)).first->second;
}

SoldierData CharacterServerDataManager::NewSoldier(int32_t armyId) {
    SoldierData soldier(armyId);
    soldier.setLevel(1);
    soldier._Type = soldier._CharacterData->soldierType;
    return soldier;
}

SoldierData* CharacterServerDataManager::GetSoldier(int32_t armyId) {
    return engine::findIn(_OwnSolderList, armyId);
}

std::optional<int32_t> CharacterServerDataManager::GetSoldierLess() const {
    // The map is walked in ascending order, so the lowest matching id wins.
    for (const auto& [id, soldier] : _OwnSolderList)
        if (soldier._CharacterData->people == 1 && soldier._CharacterData->type1 == DefaultSoldierClass) return id;
    return std::nullopt;
}

WuJiangData& CharacterServerDataManager::CreateLeader(int32_t armyId) {
    return _OwnLeaderList.insert_or_assign(armyId, WuJiangData(armyId)).first->second;
}

WuJiangData* CharacterServerDataManager::GetLeader(int32_t armyId) {
    return engine::findIn(_OwnLeaderList, armyId);
}

void CharacterServerDataManager::UpdateLeader() {
    _LeaderIDList = idsOf(_OwnLeaderList);
}

std::optional<int32_t> CharacterServerDataManager::GetLeaderId() {
    // The rebuild drops ids of removed heroes, for which at() below would throw, and puts the rest
    // in ascending order.
    UpdateLeader();
    std::ranges::stable_sort(_LeaderIDList, std::greater{}, [this](int32_t id) {
        const WuJiangData& hero = _OwnLeaderList.at(id);
        // Quality decides before level: quality 5 at level 1 precedes quality 4 at level 60. Equal
        // heroes keep ascending ids, as the sort is stable.
        return std::pair(hero._CharacterData->quality, hero._Level);
    });
    // A lent hero is none of the lord's to name to the server.
    const auto best = std::ranges::find_if(_LeaderIDList, [this](int32_t id) { return !_OwnLeaderList.at(id)._Lent; });
    if (best == _LeaderIDList.end()) return std::nullopt;
    return *best;
}

std::vector<int> CharacterServerDataManager::GetWarriorEquipPos(int32_t heroId) const {
    const WuJiangData* hero = engine::findIn(_OwnLeaderList, heroId);
    if (!hero || !(hero->inBattleLine() || JudgeWarriorZhen(heroId))) return {};

    std::vector<int> slots;
    // The item model numbers positions one higher than the hero's slots, so slot 1 asks for
    // position 2.
    for (int slot = 1; slot <= EquipSlotCount; ++slot)
        if (hero->_Equip[slot] == 0 && GetItemDataManager().GetEquipByPos(slot + 1) > 0) slots.push_back(slot);
    return slots;
}

bool CharacterServerDataManager::CheckWarriorEquip() const {
    return std::ranges::any_of(_OwnLeaderList,
                               [this](const auto& hero) { return !GetWarriorEquipPos(hero.first).empty(); });
}

ZhenXingData* CharacterServerDataManager::GetZhenXingData(int team, int32_t heroId) {
    // `team` must be 1 to TeamCount; a hero who is not in that team gives null.
    return engine::findIn(_AllZhenXingTable[team], heroId);
}

bool CharacterServerDataManager::JudgeWarriorZhen(int32_t heroId) const {
    return std::ranges::any_of(_AllZhenXingTable, [&](const ZhenXing& team) { return team.contains(heroId); });
}

} // namespace velmora
