/*
 * Offers one button per team and hands the chosen team number to a callback after closing. Titles
 * come from the text table through formationName.
 */
#include "main/UI/Arena/FormationPick.h"

#include "main/ServerData/CharacterServerDataManager.h"
#include "main/Utility/ChineseConvert.h"
#include "protocol/ArmyId.h"

namespace velmora {

std::string formationName(int team) {
    // Titles start at entry 14: team 1 reads UITitle_14, team 2 UITitle_15.
    return std::string(ChineseConvert(fmt::format("UITitle_{}", team + 13)));
}

FormationPick::FormationPick(std::function<void(int team)> picked)
    : Popup("ArenaFormations.csb", {.closesOnTapOutside = true}) {
    onTap("_closeButton", [this] { close(); });
    for (int team = 1; team <= TeamCount; ++team) {
        auto& button = bind<Button>(fmt::format("_formationTouchButton{}", team));
        button.setTitleText(formationName(team));
        button.setEnabled(!GetCharacterServerDataManager().GetZhenXingData(team).empty());
        button.setBright(button.enabled());
        // Each button keeps its own copy of the callback, so the constructor's parameter may end
        // first.
        onTap(button, [this, picked, team] {
            close();
            picked(team);
        });
    }
}

} // namespace velmora
