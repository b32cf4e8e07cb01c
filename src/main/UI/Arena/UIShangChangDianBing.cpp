/*
 * Shows the lord's arena standing and carries a challenge from a card to the battle screen. Open
 * only asks for the list; the standing, the leaders and the cards are drawn when
 * GameEvent_UIShaChang_RefreshPlayer arrives. A tapped card opens ChallengePanel, which leads to
 * askForChallenge for the attempt count and then to challenge for the request. Along that path an
 * opponent is known by his position in the shared list, which is read anew when the request is
 * sent.
 */
#include "main/Config/ArenaBands.h"
#include "main/Config/UITipConst.h"
#include "main/GameEvent/ArenaEvents.h"
#include "main/ServerData/GamePlayerDataManager.h"
#include "main/ServerData/ItemDataManager.h"
#include "main/UI/Arena/ChallengePanel.h"
#include "main/UI/Arena/FormationPick.h"
#include "main/UI/Arena/LordFigures.h"
#include "main/UI/Arena/UIBattlePvp.h"
#include "main/UI/Framework/Formatting.h"
#include "main/UI/Framework/Prelude.h"
#include "main/UI/Shops/UIBuyItem.h"
#include "main/UI/Toolkit/CurrencyBar.h"
#include "main/UI/Toolkit/Teams.h"
#include "protocol/messages/Arena.h"
#include "protocol/messages/Formation.h"

namespace velmora {
namespace {

constexpr size_t Places = 3, CardsPerRow = 5, MostCards = 10;
constexpr float CardGap = 20, RowPitch = 140, CardSeconds = 0.05f;
constexpr Vec2 FirstCard{30, -10};

// Refers to the shared list itself, so an entry needed later has to be copied out, as dealCards
// does.
const std::vector<ShaChangOtherPlayerInfo>& opponents() {
    return GetGamePlayerDataManager()._OtherShaChangPlayerTable;
}

} // namespace

/// The rank arena: the lord's standing, the first three, and the opponents whom he may challenge.
class UIShangChangDianBing : public UIBase {
public:
    UIShangChangDianBing() : UIBase("UIShaChangDianBing.csb") {
        onTap("_closeButton", [this] { closeUI(); });
        onTap("_warReport", [] { OpenUI(UIType_UIFightReport); });
        onTap("_rankButton", [] { OpenUI(UIType_ShaChangRank); });
        onTap("_shopButton", [] { OpenUI(UIType_RongYuShop); });
        onTap("_formationSelectButton", [this] { showPopup<FormationPick>([this](int team) { useFormation(team); }); });
    }

    void Open() {
        // The stored formation id counts from 0 and team numbers from 1, so id 0 is shown as team
        // 1. useFormation converts the other way.
        showFormation(GetPlayer()._formationID + 1);
        showQucickBuy(false, -50, 0);
        addUIAction("_mainBottomPanel", UIActionType::FromBelow);
        addEvent(GameEvent_UIShaChang_RefreshPlayer, [this] { refresh(); });
        addEvent(GameEvent_MyselfInfoChange, [this] { showOwnValues(); });
        request<msg::ArenaList>();
    }

private:
    void Close() override {
        showQucickBuy(true, -50, 0);
        _cards.removeChildren();
        // Matches the nodes that showTopThree fills, numbered from 1.
        for (size_t place = 1; place <= Places; ++place)
            bind(fmt::format("_node{}", place)).removeChildren();
        engine::images().release("meishu/ui/BackGround/UI_ShaChang.jpg");
    }

    void refresh() {
        const PlayerSelfData& player = GetPlayer();
        showOwnValues();
        setText("_myRankText", std::to_string(player._MyShaChangRank));
        setText("_levelText", formatText("lv.%d", player._Level));
        showHead(bind<Sprite>("_playerIconImage"), player._HeadId);

        const PvpRewardRow& award = tables()._PvpRewardDataManager.at(arenaRewardRow(player._MyShaChangRank));
        setText("_rewardMoneyText", _bigN(award.p3));
        setText("_rewardHonorText", _bigN(award.p1));
        showTopThree();
        dealCards();
    }

    void showOwnValues() {
        setText("_honorText", std::to_string(GetPlayer()._RongYuZhi));
        setText("_battleAmountText", std::to_string(GetPlayer()._CanTianZhanCount));
    }

    void showTopThree() {
        // The shared list itself is sorted, by rank, with equal ranks kept in their order. With
        // fewer than three leaders the remaining places are not touched.
        auto& top = GetGamePlayerDataManager()._ShaChangTop5Info;
        std::ranges::stable_sort(top, {}, &ShaChangOtherPlayerInfo::_Rank);
        for (size_t i = 0; i < std::min(top.size(), Places); ++i) {
            showLordName(bind(fmt::format("_name{}", i + 1)), top[i]._Name, top[i]._VIPLevel);
            showStandingFigure(bind(fmt::format("_node{}", i + 1)), top[i]._HeadId);
        }
    }

    /// One card a moment, the last first, so that no frame has to build them all.
    void dealCards() {
        // Cards of an earlier deal may still be due. They are cancelled before the panel is
        // emptied, or they would be added among the new ones.
        _cards.stopActions();
        _cards.removeChildren();
        // At most ten cards. With ten, position 9 comes at once and position 0 after 9 × 0.05 =
        // 0.45 seconds. Each callback carries a copy of its opponent, since the list may change
        // before then.
        const size_t count = std::min(opponents().size(), MostCards);
        for (size_t i = 0; i < count; ++i)
            _cards.after(float(count - 1 - i) * CardSeconds,
                         whileOpen().bind([this, i, opponent = opponents()[i]] { addCard(i, opponent); }));
    }

    void addCard(size_t position, const ShaChangOtherPlayerInfo& opponent) {
        auto& card = _cards.add<View>("UIShaChangPlayer.csb");
        // Position 7 goes to column 2 of row 1: x is 30 plus two card widths and two gaps, y is
        // -10 + 140 = 130.
        card.setPosition(FirstCard + Vec2{float(position % CardsPerRow) * (card.size().width + CardGap),
                                          float(position / CardsPerRow) * RowPitch});
        card.setText("_rankText", fmt::format(" {}", opponent._Rank));
        showLordName(card.bind("_nameNode"), opponent._Name, opponent._VIPLevel);
        showStandingFigure(card.bind("_bodyImage"), opponent._HeadId);
        // The panel shows the opponent as he was when the card was dealt, but the challenge goes
        // by position and so meets whoever is listed there by then.
        card.onTap("_card", [this, position, opponent] {
            showPopup<ChallengePanel>(opponent, [this, position] { askForChallenge(position); });
        });
    }

    void showFormation(int team) { bind<Button>("_formationSelectButton").setTitleText(formationName(team)); }

    void useFormation(int team) {
        // Team numbers count from 1 and the message from 0. The button's text changes only once
        // the server has accepted the choice.
        request<msg::FormationUse>({FormationUseKind::Arena, uint8_t(team - 1)},
                                   onSuccess([this, team] { showFormation(team); }));
    }

    void askForChallenge(size_t position) {
        constexpr int Order = msg::ArenaChallenge::ChallengeOrder;
        const auto send = [this, position] { challenge(position); };
        // A free attempt goes through the formation check. Without one, an owned challenge order
        // is offered for confirmation and then goes straight to challenge; with neither, the buy
        // dialog opens for the order.
        if (GetPlayer()._CanTianZhanCount > 0)
            CheckRunForFormation(send);
        else if (GetItemDataManager().GetItemCount(Order) > 0)
            confirm(tables().GetTipDataManager(UI_scdb_01), send);
        else
            OpenUI(UIType_BuyItem, {.goods = {.id = Order}});
    }

    void challenge(size_t position) {
        // A challenge is spent once the server has it, and its fight could not start beside another.
        if (position >= opponents().size() || uiSystem().fightIsOpen()) return;
        // Read at the moment of sending. The reply handler keeps only the position, because the
        // list may be replaced while the answer is on its way.
        const ShaChangOtherPlayerInfo& opponent = opponents()[position];
        request<msg::ArenaChallenge>({opponent._WuJiangTableID, opponent._Rank}, [this, position](const auto& reply) {
            // Either way the list is out of date. After a success it is drawn anew behind the fight.
            request<msg::ArenaList>();
            // The list has only just been asked for, so the player's rank here is still the one
            // from before the fight. The arena is hidden only if the battle screen did open.
            if (reply.result == PacketState::Success) {
                if (OpenUI(UIType_BattleUI_PVP, {.rankBefore = GetPlayer()._MyShaChangRank, .record = reply.record}))
                    setVisible(false);
            } else {
                // Any result other than success leads here. Agreeing tries the same position again
                // from a deferred call, with the opponent listed there by then, and a further
                // failure asks again.
                confirm("您挑战排位的玩家已发生变化，是否继续挑战！",
                        [this, position] { after(0, [=, this] { challenge(position); }); });
            }
        });
    }

    Node& _cards = bind("_cards");
};

REGISTER_SCREEN(UIType_ShaChangDianBing);

} // namespace velmora
