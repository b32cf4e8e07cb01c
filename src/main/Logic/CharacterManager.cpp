/*
 * Adds test figures to the level's units layer and keeps the latest handle for each id.
 */
#include "main/Logic/CharacterManager.h"

#include "main/Config/TableDataManager.h"
#include "main/Logic/GameLevel.h"

namespace velmora {

Character& CharacterManager::CreateSoldier(int tableId) {
    auto& character = _level._LevelSoldierNode->add<Character>(_level, tables()._CharacterDataManager.at(tableId));
    _Soldiers[character.GetClientGUID()] = character;
    return character;
}

void CharacterManager::DestroySoldier(int clientId) {
    // The map entry stays behind, until the next CreateSoldier with this id overwrites its handle.
    if (Character* character = GetCharacterByClientID(clientId)) character->remove();
}

Character* CharacterManager::GetCharacterByClientID(int clientId) const {
    const auto found = _Soldiers.find(clientId);
    return found == _Soldiers.end() ? nullptr : found->second.get();
}

} // namespace velmora
