/*
 * Turns the lord's heroes and soldiers, as held in the character data, into the stat records that
 * the fight rules take: the whole army for a live stage, or one team's blocks for a formation
 * fight. Both functions fetch the army bonuses once per call and apply them to each unit.
 */
#include "main/Logic/OwnArmy.h"

#include "main/ServerData/CharacterServerDataManager.h"
#include "main/ServerData/Technology.h"

namespace velmora {

std::map<int, fight::OwnedUnit> ownLiveArmy() {
    const ArmyBonuses bonuses = armyBonuses();
    std::map<int, fight::OwnedUnit> army;
    const auto enlist = [&](const auto& units) {
        for (const auto& [id, unit] : units)
            army[id] = {liveStageStats(*unit._CharacterData, unit.baseStats(), unit.equipStats(), bonuses),
                        double(unit._Attack + unit._EquipAtk)};
    };
    // Both lists fill one map by id, so a soldier line with a hero's id would replace that hero.
    enlist(GetCharacterServerDataManager()._OwnLeaderList);
    enlist(GetCharacterServerDataManager()._OwnSolderList);
    return army;
}

std::vector<fight::FormationTeam> ownFormation(int team) {
    auto& army = GetCharacterServerDataManager();
    const ArmyBonuses bonuses = armyBonuses();
    const auto statsOf = [&](const UnitData& unit) {
        return formationStats(*unit._CharacterData, unit.baseStats(), unit.equipStats(), bonuses);
    };
    std::vector<fight::FormationTeam> formation;
    for (const auto& [heroId, block] : army.GetZhenXingData(team)) {
        const UnitData* hero = army.GetLeader(heroId);
        const UnitData* soldier = army.GetSoldier(block._SoldierTableID);
        // Without either half the whole block is left out, so the result can be empty.
        if (hero && soldier)
            formation.push_back({heroId, statsOf(*hero), soldier->_TableID, statsOf(*soldier), block._ZhenXingStartRow,
                                 block._ZhenXingStartCol});
    }
    return formation;
}

} // namespace velmora
