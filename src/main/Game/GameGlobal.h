/*
 * Gives short read-only access to the members of the one TableDataManager that tables() returns.
 * The accessors hold no state and do no lookup or check; each binds a const reference to a member.
 * Game::init calls loadTables before the rest of the main flow, and code that reads a table
 * belongs after that. Callers should bind the result with auto&, since plain auto would copy the
 * whole table.
 */
#pragma once

#include "main/Config/TableDataManager.h"

/// The static tables by their accessors. Those that depend on the edition or take an argument are members of
/// `TableDataManager`; each model and system has its accessor in its own header.
namespace velmora::GameGlobal {

// The way to the manager itself, for the members that have no accessor below.
inline const TableDataManager& GetDataTableManager() {
    return tables();
}

// clang-format off
inline const auto& GetExchangeDataManager() { return tables()._ExchangeDataManager; }
inline const auto& GetDialogDataManager() { return tables()._dialogDataManager; }
inline const auto& GetExpDataManager() { return tables()._SoldierExpDataManager; }
inline const auto& GetCustomDataManager() { return tables()._LevelDataManager; }
// The same table as GetPVPDataManager returns, so the two are interchangeable.
inline const auto& GetCustomPVPDataManager() { return tables()._PVPDataManager; }
inline const auto& GetPVPDataManager() { return tables()._PVPDataManager; }
inline const auto& GetRecruitWealthCostDataManager() { return tables()._RecruitWealthCostDataManager; }
// The converter nests these rows by id and then by lv, so one piece of equipment is a group of
// levels.
inline const auto& GetEquipDataManager() { return tables()._EquipDataManager; }
// Nested like the equipment, but by type and then by lv.
inline const auto& GetEquipCostDataManager() { return tables()._EquipCostDataManager; }
inline const auto& GetSoldierRelationDataManager() { return tables()._SoldierRelationDataManager; }
// The converter derives this from the character table: the ids of the units whose type is
// CharacterType_Leader.
inline const auto& GetWarriorIDList() { return tables()._WarriorData; }
// Holds only soldiers whose open is 1, so a soldier found in the character table may be absent
// here.
inline const auto& GetSoliderIDList() { return tables()._SoliderData; }
inline const auto& GetRechargeDataManager() { return tables()._RechargeDataManager; }
// A file saved by the editor, if there is one at conversion, takes the place of the sheet's rows.
inline const auto& GetPVPLevelConfigDataManager() { return tables()._PVPLevelConfigDataManager; }
inline const auto& GetVipDataManager() { return tables()._VipDataManager; }
inline const auto& GetPropDataManager() { return tables()._PropDataManager; }
inline const auto& GetSkillDataManager() { return tables()._SkillDataManager; }
inline const auto& GetSkillPosDataManager() { return tables()._SkillPosDataManager; }
inline const auto& GetSkillBuffTableDataManager() { return tables()._SkillBuffDataManager; }
inline const auto& GetWorldMapTableDataManager() { return tables()._WorldMapDataManager; }
inline const auto& GetChangeDataManager() { return tables()._ChangeDataManager; }
// Comes from army.txt, whose short columns are renamed in conversion, such as att to attack.
inline const auto& GetCharacterDataManager() { return tables()._CharacterDataManager; }
inline const auto& GetTaskDataManager() { return tables()._TaskDataManager; }
inline const auto& GetFeatDataManager() { return tables()._FeatDataManager; }
inline const auto& GetShopDataManager() { return tables()._ShopDataManager; }
inline const auto& GetRandomNameDataManager() { return tables()._RandomNameDataManager; }
inline const auto& GetEventDataManager() { return tables()._eventDataManager; }
// This accessor, getSevenDayConfig and getRecruitGoldDataManager start with a small letter, unlike
// the others, which matters when searching for callers.
inline const auto& getOnlineGiftConfig() { return tables()._onlineGift; }
inline const auto& getSevenDayConfig() { return tables()._sevenDayConfig; }
inline const auto& GetSensitveWordConfig() { return tables()._sensitiveWordConfig; }
inline const auto& getRecruitGoldDataManager() { return tables()._RecruitGoldDataManager; }
inline const auto& GetRecastDataManager() { return tables()._RecastDataManager; }
inline const auto& GetTalkDataConfig() { return tables()._talkDataConfig; }
inline const auto& GetSevenTargetConfig() { return tables()._sevenTargetConfig; }
inline const auto& GetClearanceRewardConfig() { return tables()._clearanceRewardConfig; }
inline const auto& GetNpcDataManager() { return tables()._NpcDataManager; }
inline const auto& GetTechnologyDataManager() { return tables()._TechnologyDataManager; }
inline const auto& GetPveRewardDataManager() { return tables()._PvpRewardDataManager; }
inline const auto& GetDailyTaskDataManager() { return tables()._dailyTaskDataManager; }
inline const auto& GetDailyRewardDataManager() { return tables()._dailyRewardDataManager; }
// clang-format on

} // namespace velmora::GameGlobal
