/*
 * Plays a test figure's attack at half speed and has the level send the shot.
 */
#include "main/Logic/Character.h"

#include "main/Config/rows/ArmyRows.h"
#include "main/Logic/GameLevel.h"
#include "main/Utility/ArtResourceUtility.h"

namespace velmora {

Character::Character(GameLevel& level, const CharacterRow& row)
    : Animation(GetArmyCSBName(row)), _CharacterData(row), _level(level) {}

int Character::GetClientGUID() const {
    return _CharacterData.id;
}

void Character::SetState(int state) {
    if (state != Attacking) return;
    setTimeSpeed(0.5f);
    play("Attack");
    // Without a target the blow is still played; the level ignores ids it cannot find.
    if (_CharacterTargetClientID) _level.AddSkill(_CharacterData.skill1, GetClientGUID(), *_CharacterTargetClientID);
}

} // namespace velmora
