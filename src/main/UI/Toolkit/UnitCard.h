#pragma once

#include "main/UI/Framework/Popup.h"

namespace velmora {

struct CharacterRow;

struct UnitCardOptions {
    /// Presents a unit that the lord has just obtained.
    bool title = false;
    /// Shown under the card, except with a title or a codex.
    std::string description = {};
    /// The army ids to step through, among them the unit's own.
    std::vector<int> codex = {};
};

/// A hero or a soldier at full size, with the other qualities and steps of its family. `_confirmButton` closes it.
class UnitCard : public Popup {
public:
    UnitCard(const CharacterRow& unit, UnitCardOptions options);

    /// Whether the title's entrance has ended. The tutorial waits for it.
    bool _startPlay = false;

private:
    void show(const CharacterRow& unit);
    void showFacts();
    void showSkill();
    void showStars();
    void showFigures();
    void showChoices();
    const CharacterRow* relative(int quality, int nametype) const;
    void chooseQuality(int quality);
    void stepCodex(int step);

    const CharacterRow* _unit;
    std::vector<int> _codex;
    int _codexIndex = 0;
};

/// Shows the card. Null for an id that the army table lacks.
UnitCard* playSyntheticWarriorEffect(int armyId, UnitCardOptions options = {});

} // namespace velmora
