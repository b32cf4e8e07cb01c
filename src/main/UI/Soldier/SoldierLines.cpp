/*
 * Builds the list of soldier lines by swapping each base form for the owned step of its line and
 * sorting the result, and counts the lines in battle.
 */
#include "main/UI/Soldier/SoldierLines.h"

#include "main/Config/DataConstDefine.h"
#include "main/Config/TableDataManager.h"
#include "main/ServerData/CharacterServerDataManager.h"

namespace velmora {
namespace {

// The steps of a line share type1: if base 101 and owned 103 have the same type1, 103 is returned.
int32_t ownedStepOr(int32_t baseForm) {
    const int line = tables()._CharacterDataManager.at(baseForm).type1;
    for (const auto& [id, soldier] : GetCharacterServerDataManager()._OwnSolderList)
        if (soldier._CharacterData->type1 == line) return id;
    return baseForm;
}

// The id comes last to break ties, because std::ranges::sort does not keep the order of equal
// elements.
auto standingOf(int32_t armyId) {
    const SoldierData* owned = GetCharacterServerDataManager().GetSoldier(armyId);
    return owned ? std::tuple(true, owned->_CurrentState, owned->_Level, owned->_Exp, armyId)
                 : std::tuple(false, 0, 0, 0, armyId);
}

} // namespace

std::vector<int32_t> soldierLines() {
    std::vector<int32_t> lines;
    for (const int32_t id : tables()._SoliderData)
        if (isBaseSoldier(id)) lines.push_back(ownedStepOr(id));
    std::ranges::sort(lines, std::greater(), standingOf);
    return lines;
}

int battleSoldierCount() {
    return int(std::ranges::count_if(GetCharacterServerDataManager()._OwnSolderList,
                                     [](const auto& line) { return line.second.inBattleLine(); }));
}

} // namespace velmora
