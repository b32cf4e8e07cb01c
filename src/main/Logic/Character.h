#pragma once

#include "main/Utility/Animation.h"

namespace velmora {

class GameLevel;
struct CharacterRow;

/// A troop object: a figure on the test field, with no unit of a fight behind it. Its client id is its table id.
class Character : public Animation {
public:
    static constexpr int Attacking = 1;

    Character(GameLevel& level, const CharacterRow& row);

    int GetClientGUID() const;
    void SetPosition(engine::Vec2 point) { setPosition(point); }
    /// `Attacking` plays a blow and sends a test shot at the target.
    void SetState(int state);

    const CharacterRow& _CharacterData;
    std::optional<int> _CharacterTargetClientID;

private:
    GameLevel& _level;
};

} // namespace velmora
