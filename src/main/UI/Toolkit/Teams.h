#pragma once

// The lord's three teams, numbered from 1.

#include "engine/base/Lifetime.h"
#include "protocol/ArmyId.h"

#include <functional>
#include <optional>
#include <string>

namespace velmora {

class View;

/// What a team is picked for, which sets the picker's title.
enum class TeamPurpose { Command = 1, BossFlight, Convene, Convoy };

/// Asks for one of the teams that have a formation, and that `allowed` lets be picked when given. `picked` gets nothing
/// when the player cancels. The picker is a pop-up of `owner`, which goes when the owner closes, so that no answer
/// reaches a screen that has gone.
void drawTeam(View& owner, TeamPurpose purpose, std::function<void(std::optional<int> team)> picked,
              std::function<bool(int team)> allowed = {});
/// The same over the whole scene, for an answer that holds nothing of a screen. Returns the picker, which goes with the
/// first answer.
View& drawTeam(TeamPurpose purpose, std::function<void(std::optional<int> team)> picked,
               std::function<bool(int team)> allowed = {});

/// Offers one of the free refills that are left, in a tip that it returns: a pop-up of `owner`, which goes when the
/// owner closes, so that no answer reaches a screen that has gone.
View& drawTeamTip(View& owner, int freeRefills, std::function<void(bool accepted)> answered);

/// Runs `action` if any team has a formation, and otherwise offers the way to the formation screen.
void CheckRunForFormation(const std::function<void()>& action);

/// How many troops a team holds.
int getTeamCount(int team);

/// What stands before a lord's name to tell his teams apart, as "(帅)".
std::string teamTag(int team);
/// The tag of an army's team.
inline std::string checkUidTeam(ArmyId army) {
    return teamTag(army.team() + 1);
}

} // namespace velmora
