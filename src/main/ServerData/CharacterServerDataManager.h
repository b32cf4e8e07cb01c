#pragma once

#include "engine/base/Service.h"
#include "main/ServerData/UnitData.h"

#include <map>
#include <optional>
#include <vector>

namespace velmora {

/// One block of a formation: a hero, the soldiers he leads, and the block's start tile (from 1; -1 until placed).
struct ZhenXingData {
    int32_t _WuJiangTableID = 0;
    int32_t _SoldierTableID = 0;
    int32_t _ZhenXingStartRow = 0;
    int32_t _ZhenXingStartCol = 0;

    bool operator==(const ZhenXingData&) const = default;
};

/// One team's blocks, under their heroes' army ids.
using ZhenXing = std::map<int32_t, ZhenXingData>;

/// The lord's heroes, soldier lines and formations. Teams are numbered 1 to 3. A reconnection replaces every record,
/// so a screen keeps army ids and looks the records up.
class CharacterServerDataManager {
public:
    using Formations = Numbered<ZhenXing, 1, TeamCount>;

    /// Forgets the army and every backup of it.
    void init();
    /// Forgets the heroes, the soldier lines and the formations only.
    void clearArmy();

    /// The hero or the soldier line of that id, if owned.
    UnitData* findUnit(int32_t armyId);

    SoldierData& CreateSoldier(int32_t armyId);
    /// A record of level 1 for showing a line that the lord does not own; it is not stored.
    static SoldierData NewSoldier(int32_t armyId);
    SoldierData* GetSoldier(int32_t armyId);
    void RemoveSoldier(int32_t armyId) { _OwnSolderList.erase(armyId); }
    /// The line that a hero leads when he is first placed in a formation.
    std::optional<int32_t> GetSoldierLess() const;

    WuJiangData& CreateLeader(int32_t armyId);
    WuJiangData* GetLeader(int32_t armyId);
    void RemoveLeader(int32_t armyId) { _OwnLeaderList.erase(armyId); }
    /// Rebuilds `_LeaderIDList`.
    void UpdateLeader();
    /// The best of the lord's own heroes, by quality and then by level: none that the tutorial lends him. Leaves
    /// `_LeaderIDList` in that order.
    std::optional<int32_t> GetLeaderId();
    int GetLeaderCount() const { return int(_OwnLeaderList.size()); }

    /// The empty slots that a free item would fit, for a hero in the battle line or in a formation.
    std::vector<int> GetWarriorEquipPos(int32_t heroId) const;
    /// Whether any hero has such a slot.
    bool CheckWarriorEquip() const;

    ZhenXing& GetZhenXingData(int team) { return _AllZhenXingTable[team]; }
    ZhenXingData* GetZhenXingData(int team, int32_t heroId);
    int GetCurrentZhenXingWuJiangCount(int team) const { return int(_AllZhenXingTable[team].size()); }
    /// Whether the hero stands in one of the formations.
    bool JudgeWarriorZhen(int32_t heroId) const;
    void DeleteZhenXingData(int team, int32_t heroId) { _AllZhenXingTable[team].erase(heroId); }

    void BackUpZhenXingData() { _AllZhenXingCopyTable = _AllZhenXingTable; }
    void RestoreZhenXingData() { _AllZhenXingTable = _AllZhenXingCopyTable; }
    const Formations& formationBackup() const { return _AllZhenXingCopyTable; }

    std::map<int32_t, WuJiangData> _OwnLeaderList;
    std::map<int32_t, SoldierData> _OwnSolderList;
    Formations _AllZhenXingTable;
    std::vector<int32_t> _LeaderIDList;
    int32_t _CurrentShaChangBattleAwardTableID = 0; ///< the reward of the arena challenge under way
    int32_t _selectSoldierId = 0;                   ///< the line that the soldier screen shows

private:
    Formations _AllZhenXingCopyTable;
};

inline CharacterServerDataManager& GetCharacterServerDataManager() {
    return engine::service<CharacterServerDataManager>();
}

} // namespace velmora
