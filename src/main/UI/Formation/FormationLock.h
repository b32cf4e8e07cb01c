#pragma once

#include <string>

namespace velmora {

/// Whether the lord's level has yet to open a formation, counted from 1.
bool isFormationLocked(int team);
/// What tells the lord at which level a formation opens.
std::string formationUnlockText(int team);

} // namespace velmora
