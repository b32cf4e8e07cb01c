/*
 * Puts the player's card and an opponent's card side by side and runs a callback when the
 * challenge button is tapped. The player's details come from GetPlayer and the opponent's from the
 * argument, which is read during construction alone and need not outlive it.
 */
#include "main/UI/Arena/ChallengePanel.h"

#include "main/ServerData/GamePlayerDataManager.h"
#include "main/UI/Arena/LordFigures.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Toolkit/Effects.h"
#include "main/Utility/Utility.h"

namespace velmora {

ChallengePanel::ChallengePanel(const ShaChangOtherPlayerInfo& opponent, Callback challenged)
    : Popup("ChallengeUI.csb") {
    const PlayerSelfData& player = GetPlayer();
    showDuellist("_own", player._UserName, player._VIPLevel, player._Level, player._HeadId);
    showDuellist("_opponent", opponent._Name, opponent._VIPLevel, opponent._Level, opponent._HeadId);
    onTap("_closeButton", [this] { close(); });
    // The handler owns the callback, so the caller's copy may go away while the panel is open.
    onTap("Button_1", [this, challenged = std::move(challenged)] {
        close();
        challenged();
    });

    Node& clash = bind("_clash");
    CreateAnimation(clash, "csb/texiao/ui/T_u_VSshandian.csb", "animation0", {.loop = true});
    // A second tap on the opponent's card must not dismiss the panel while it is still appearing.
    after(0.1f, [this, &clash] {
        playAniAndRemove(clash, {}, "T_u_VSbaodian.csb", 0, "animation0", [this] { closeOnTapOutside(); });
    });
}

// Both cards use the same child names, so the side alone decides which one is filled.
void ChallengePanel::showDuellist(std::string_view side, std::string_view name, int vip, int level, int headId) const {
    Node& card = bind(side);
    card.get<Text>("name").setString(name);
    card.get<Sprite>("vip").setImage(GetVipImage(vip));
    card.get<Text>("level").setString(formatText("lv.%d", level));
    showHead(card.get<Sprite>("head"), headId);
}

} // namespace velmora
