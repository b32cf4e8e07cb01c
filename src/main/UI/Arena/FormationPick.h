#pragma once

#include "main/UI/Framework/Screen.h"

namespace velmora {

/// The title of a team's formation, as on the buttons that choose it.
std::string formationName(int team);

/// Chooses the team that defends the lord in the arena. A team without a formation cannot be chosen.
class FormationPick : public Popup {
public:
    explicit FormationPick(std::function<void(int team)> picked);
};

} // namespace velmora
