#pragma once

#include "main/Logic/Character.h"

#include <map>

namespace velmora {

/// A level's troop objects, by client id.
class CharacterManager {
public:
    explicit CharacterManager(GameLevel& level) : _level(level) {}

    /// Puts one into the units layer. An earlier one of that id stays on the field, but can no longer be looked up.
    Character& CreateSoldier(int tableId);
    void DestroySoldier(int clientId);
    Character* GetCharacterByClientID(int clientId) const;

private:
    GameLevel& _level;
    std::map<int, engine::Handle<Character>> _Soldiers;
};

} // namespace velmora
