#pragma once

#include "main/GameEvent/WarEvents.h"
#include "main/UI/Framework/Screen.h"

namespace velmora {

class Animation;

/// The banner of a duel of one of the lord's teams: both sides, a way to watch it in the city battle view, and its
/// result, after which it takes the lord back to the world map. It counts the duels announced and not yet over, also
/// between its showings.
class UIChallenge : public UIBase {
public:
    UIChallenge();
    void Open();

private:
    void Close() override;

    void touchEvent(int tag);
    void challengeBegin(const DuelSides& duel);
    void challengeEnd(int result);
    void showSide(std::string_view prefix, const DuelSide& side, std::string_view prefixText);
    void startEffects();
    void removeResult();

    DuelSides _bothData;
    int _tick = 0;
    Node* _resultMark = nullptr;
    Animation* _lightning = nullptr;
    Node* _burst = nullptr;
};

} // namespace velmora
