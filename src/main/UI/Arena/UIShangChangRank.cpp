/*
 * Shows the arena's ranking beneath the lord's own line. His line is filled from local data at
 * once, while the table waits for the reply to msg::ArenaRankingList, announced by
 * GameEvent_UIShaChangRank_RefreshRank.
 */
#include "main/UI/Arena/UIShangChangRank.h"

#include "main/GameEvent/ArenaEvents.h"
#include "main/UI/Framework/Prelude.h"
#include "main/Utility/Utility.h"
#include "protocol/messages/Arena.h"

namespace velmora {

REGISTER_SCREEN(UIType_ShaChangRank);

UIShangChangRank::UIShangChangRank() : UIBase("UIShaChangRank.csb") {
    onTap("_closeButton", [this] { closeUI(); });
    onTap("_rewardButton", [this] {
        closeUI(Closing::AtOnce);
        OpenUI(UIType_ShaChangRewardList);
    });
}

void UIShangChangRank::Open(const UIShangChangRankArgs& args) {
    const PlayerSelfData& player = GetPlayer();
    setText("_selfName", player._UserName);
    setText("_selfIndex", std::to_string(player._MyShaChangRank));
    setImage("_selfSide", GetPlayerBelongImage(player._Country));
    // Empties the table, so that rows from an earlier opening do not stand there until the reply
    // comes.
    _ranking.show({});
    // Registered before the request goes out, so the refresh cannot be missed.
    addEvent(GameEvent_UIShaChangRank_RefreshRank, [this] { _ranking.showFromTop(GetBattleData()._ShaChangRankData); });
    request<msg::ArenaRankingList>();
    if (args.animated) addUIAction("Panel_1", UIActionType::Pop);
}

void UIShangChangRank::fill(View& row, const ShaChangRankPlayerInfo& lord) {
    // Goes by rank, not by row: ranks 1, 3 and 5 get the stripe.
    row.setShown("_stripe", lord._Rank % 2 == 1);
    row.setText("_rankText", std::to_string(lord._Rank));
    row.setImage("_side", GetPlayerBelongImage(lord._Country));
    row.setText("_nameText", lord._Name);
    row.setText("_levelText", std::to_string(lord._Level));
    row.setText("_powerText", std::to_string(lord._BattleValue));
}

} // namespace velmora
